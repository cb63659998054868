// The stock "ABC" of 220 days for the list steps that run after the trend
// step: each case sets the series it needs directly, and every case starts
// from fresh shared values and an empty folder.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "list_fixture.h"
#include "shared/price_windows.h"

class ListStepTest : public ListTest {
protected:
    using Files = std::set<std::string>;
    static constexpr int N = 220;

    void SetUp() override {
        ListTest::SetUp();
        Fresh();
    }
    void Fresh() { FreshStock(N); }

    // Close, high and low of days 1..N.
    static void Prices(double close, double high, double low) {
        LowsAndHighsWriter prices;
        for (int d = 1; d <= N; ++d) S.Close[d] = close, prices.High[d] = high, prices.Low[d] = low;
    }
    // The newest day's values that a flag record prints.
    static void RecordValues() {
        S.Close[N] = 12.5;
        S.DayChange = -0.125;
        S.PricePct = 0.95, S.ObvPct = 1, S.IpaPct = 0;
        S.Ip21[N] = 0.25;
        S.LaMa = 1.02;
    }
    // The flag record of those values (AI/200 Empty, no stochastic lines).
    static constexpr const char* kRecord = "ABC\r\n 12.5 \r\n-.125 \r\n .95 \r\n 1 \r\n 0 \r\n\r\n .25 \r\n 1.02 \r\n\r\n\r\n";
};
