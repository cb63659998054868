// The trend list families on hand-made values: a stock of 220 days whose
// newest days are set directly (as the trend step leaves them) so that no
// family holds, and each case changes what its family needs.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "flags/trend_step.h"
#include "shared/price_windows.h"
#include "stock_fixture.h"

// The list and record file of every trend family, in the order they run.
inline const std::array<std::pair<const char*, const char*>, 38> kTrendFamilyFiles{{
    {"PBHIGH.TXT", "PBHIGH.RES"},     {"strong.TXT", "strong.res"},     {"BUY-1.TXT", "BUY-1.res"},
    {"BUY-1a.TXT", "BUY-1a.res"},     {"BUY-2.txt", "BUY-2.res"},       {"BUY-3.txt", "BUY-3.res"},
    {"BUY-7.txt", "BUY-7.res"},       {"HIGHAI.txt", "HIGHAI.res"},     {"STOCHBUY.txt", "STOCHBUY.res"},
    {"STOCHSL.txt", "STOCHSL.res"},   {"BEARISH8.txt", "BEARISH8.res"}, {"BEARISH9.txt", "BEARISH9.res"},
    {"BEAR1.txt", "BEAR1.res"},       {"BEAR2.txt", "BEAR2.res"},       {"BEAR3.txt", "BEAR3.res"},
    {"BEAR4.txt", "BEAR4.res"},       {"BEAR5.txt", "BEAR5.res"},       {"AMDBEAR.txt", "AMDBEAR.res"},
    {"UP30.txt", "UP30.res"},         {"DowN30.txt", "DowN30.res"},     {"UP200.txt", "UP200.res"},
    {"Down200.txt", "DowN200.res"},   {"pback30r.txt", "pback30r.res"}, {"pback30f.txt", "pback30f.res"},
    {"itrspos.txt", "itrspos.res"},   {"itrsneg.txt", "itrsneg.res"},   {"itrsa30.txt", "itrsa30.res"},
    {"itrsb30.txt", "itrsb30.res"},   {"ptrateup.txt", "ptrateup.res"}, {"ptratedn.txt", "ptratedn.res"},
    {"ip21pnc.txt", "ip21pnc.res"},   {"ip21nnc.txt", "ip21nnc.res"},   {"ATFALL50.txt", "ATFALL50.res"},
    {"ATRISE50.txt", "ATRISE50.res"}, {"clatlows.txt", "clatlows.res"}, {"clathigh.txt", "clathigh.res"},
    {"upgap.txt", "upgap.res"},       {"downgap.txt", "downgap.res"},
}};

class TrendListsTest : public StockTest {
public:
    using Files = std::set<std::string>;
    static constexpr int N = 220;

    struct Case {
        const char* what;
        std::function<void()> change;
        Files files;
    };

    // The neutral stock: close 100 inside yesterday's and today's bar 99..101,
    // every average flat at 100 (IP21's Kovi line at .1), the positions at
    // .5, AI/200 100, IP21 .05, ITRS .05 and the own %D at 50.
    void Fresh(int n = N) {
        ResetStock(n);
        TrendMa50.clearAll();
        TrendStochPctD.clearAll();
        LowsAndHighsWriter prices;
        for (int d = n - 2; d <= n; ++d) {
            S.Close[d] = 100;
            prices.High[d] = 101;
            prices.Low[d] = 99;
            S.Ma21[d] = S.Ma30Wk[d] = S.Ma200[d] = 100;
            TrendMa50[d] = 100;
            S.KoviLine[d] = 0.1;
            S.Itrs[d] = 0.05;
            TrendStochPctD[d] = 50;
        }
        S.PricePct = S.ObvPct = S.IpaPct = 0.5;
        S.Ai200 = 100;
        S.Ip21[n] = 0.05;
        S.DayChange = 0;
        S.LaMa = 1;
    }

    // Today's bar, with yesterday's the same, so that no gap appears.
    static void Bar(double high, double low, double close) {
        const int n = S.DayCount;
        LowsAndHighsWriter prices;
        prices.High[n] = prices.High[n - 1] = high;
        prices.Low[n] = prices.Low[n - 1] = low;
        S.Close[n] = close;
    }
    // Yesterday's and today's value of a series.
    static void TwoDays(DaySeries& s, double yesterday, double today) {
        s[S.DayCount - 1] = yesterday;
        s[S.DayCount] = today;
    }
    static void ThreeDays(DaySeries& s, double dayBefore, double yesterday, double today) {
        s[S.DayCount - 2] = dayBefore;
        TwoDays(s, yesterday, today);
    }

protected:
    void SetUp() override {
        StockTest::SetUp();
        Fresh();
    }

    // Runs each case on a fresh stock and compares the files written.
    void RunCases(const std::vector<Case>& cases, void (*writeLists)()) {
        for (const Case& c : cases) {
            ClearFolder();
            Fresh();
            c.change();
            writeLists();
            EXPECT_EQ(FolderFiles(), c.files) << c.what;
        }
    }
};
