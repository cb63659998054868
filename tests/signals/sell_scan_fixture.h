// A stock for the sell scan tests: a quiet history on which no sell scan
// fires, to be bent on chosen days, and the hits the scans hand over.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shared/price_windows.h"
#include "signal_stock_fixture.h"
#include "signals/scans.h"
#include "signals/scan_frame.h"

using Hits = std::vector<std::pair<std::string, int>>;

// One day's bar.
inline void SetBar(int d, double low, double high, double close) {
    LowsAndHighsWriter prices;
    prices.Low[d] = low;
    prices.High[d] = high;
    S.Close[d] = close;
}

// Days 1..n: close 100 in a bar 99..101 on volume 1000; the averages all
// 100; IP21 and ITRS .2; the accumulation line, its oscillator and OBV 0.
inline void LoadQuietHistory(int n = 200) {
    S.DayCount = n;
    LowsAndHighsWriter prices;
    for (int d = 1; d <= n; ++d) {
        S.Volume[d] = 1000;
        S.Open[d] = S.Close[d] = 100;
        prices.High[d] = 101;
        prices.Low[d] = 99;
        S.Ma21[d] = S.Ma50[d] = S.Ma30Wk[d] = S.Ma200[d] = 100;
        S.Ip21[d] = 0.2;
        S.ItrsCopy[d] = 0.2;
        S.Ipa[d] = S.IpaOsc[d] = S.Obv[d] = 0;
        S.DateMonth[d] = 4;
        S.DateDay[d] = 21;
        S.DateYear[d] = 2006;
    }
}

// One hand-worked case: the scan, how the quiet history is bent for it, and
// the hits it must hand over.
struct ScanCase {
    const char* what;
    SignalScanCall scan;
    std::function<void()> bend;
    Hits expected;
};

class SellScanTest : public SignalStockTest {
protected:
    void SetUp() override {
        SignalStockTest::SetUp();
        Hooks.signalHit = [this](const std::string& label, int day) { hits.emplace_back(label, day); };
    }
    void TearDown() override {
        Hooks.signalHit = nullptr;
        SignalStockTest::TearDown();
    }

    // Runs each case on a fresh quiet history of 200 days (a bend may load
    // another length).
    void ExpectCases(const std::vector<ScanCase>& cases) {
        for (const ScanCase& c : cases) {
            hits.clear();
            LoadQuietHistory(200);
            c.bend();
            c.scan();
            EXPECT_EQ(hits, c.expected) << c.what;
        }
    }

    std::string List(const std::string& label) { return Folder(label + ".txt"); }
    std::string RecentList(const std::string& label) { return Folder("hist" + label + ".txt"); }
    std::string Records() { return Folder("ALLSIG.RES"); }

    Hits hits;  // label and day of every hit handed over, in order
};
