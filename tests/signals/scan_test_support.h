// Fixture for the signal scan tests: the signal stock with a quiet 200-day
// history that the cases change day by day.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"
#include "shared/price_windows.h"
#include "signal_stock_fixture.h"

// The newest day of the quiet stock.
constexpr int kScanToday = 200;

// One day's bar (the open equals the close).
inline void SetBar(int d, double close, double high, double low, double volume) {
    LowsAndHighsWriter prices;
    S.Open[d] = close;
    S.Close[d] = close;
    prices.High[d] = high;
    prices.Low[d] = low;
    S.Volume[d] = volume;
}

// Fresh shared data and a history that no buy scan of the single tests
// picks up: close 10 in a 9.5..10.5 range on 1000 shares every day, the
// four averages flat at 10.2 (above the close), IP21, ITRS, the
// accumulation line and its oscillator at 0; the signal settings (the
// window is days 199 and 200).  The folder keeps what earlier cases wrote.
inline void QuietStock(double close = 10) {
    constexpr int n = kScanToday;
    FreshStockTest::ResetStock(n);
    SignalStockTest::SignalSettings();
    for (int d = 1; d <= n; ++d) {
        SetBar(d, close, close + 0.5, close - 0.5, 1000);
        for (DaySeries* s : {&S.Ma21, &S.Ma50, &S.Ma30Wk, &S.Ma200}) (*s)[d] = close + 0.2;
        for (DaySeries* s : {&S.Ip21, &S.ItrsCopy, &S.Ipa, &S.IpaOsc}) (*s)[d] = 0;
    }
    S.DateMonth[n] = 4;
    S.DateDay[n] = 21;
    S.DateYear[n] = 2006;
}

class ScanTest : public SignalStockTest {
protected:
    static constexpr int N = kScanToday;

    void SetUp() override {
        SignalStockTest::SetUp();
        QuietStock();
    }

    // Lines of today's list and of the recent-hit list of a label (0 when missing).
    int ListLines(const std::string& label) { return SymbolLines(label + ".txt"); }
    int HistLines(const std::string& label) { return SymbolLines("hist" + label + ".txt"); }
    // Deletes the lists of the given labels and "ALLSIG.RES" between cases.
    static void DeleteSignalOutputs(const std::vector<std::string>& labels) {
        for (const std::string& label : labels) {
            DeleteFile("C:\\ZAREL\\" + label + ".txt");
            DeleteFile("C:\\ZAREL\\hist" + label + ".txt");
        }
        DeleteFile("C:\\ZAREL\\ALLSIG.RES");
    }
};
