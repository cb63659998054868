// Fixture for the signal scan tests: a stock folder on the test drive and a
// quiet 200-day history that the cases change day by day.
#pragma once

#include <string>
#include <vector>

#include "crlf_lines.h"
#include "platform/files.h"
#include "test_support.h"

// The newest day of the quiet stock.
constexpr int kScanToday = 200;

// One day's bar (the open equals the close).
inline void SetBar(int d, double close, double high, double low, double volume) {
    S.Open[d] = close;
    S.Close[d] = close;
    S.High[d] = high;
    S.Low[d] = low;
    S.Volume[d] = volume;
}

// Fresh shared data and a history that no buy scan of the single tests
// picks up: close 10 in a 9.5..10.5 range on 1000 shares every day, the
// four averages flat at 10.2 (above the close), IP21, ITRS, the
// accumulation line and its oscillator at 0; the settings of a symbol of
// three characters, and a look-back of 1 (the window is days 199 and 200).
inline void QuietStock(double close = 10) {
    constexpr int n = kScanToday;
    ResetSharedData();
    S.StockFolder = "C:\\ZAREL";
    S.Symbol = "ABC";
    S.SignalLookback = 1;
    S.SymbolBandUp = 0.08;
    S.SymbolBandDown = -0.08;
    S.DayCount = n;
    for (int d = 1; d <= n; ++d) {
        SetBar(d, close, close + 0.5, close - 0.5, 1000);
        for (DaySeries* s : {&S.Ma21, &S.Ma50, &S.Ma30Wk, &S.Ma200}) (*s)[d] = close + 0.2;
        for (DaySeries* s : {&S.Ip21, &S.ItrsCopy, &S.Ipa, &S.IpaOsc}) (*s)[d] = 0;
    }
    S.DateMonth[n] = 4;
    S.DateDay[n] = 21;
    S.DateYear[n] = 2006;
}

class ScanTest : public DriveTest {
protected:
    static constexpr int N = kScanToday;

    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/ZAREL");
        MakeDir("c/halvoran");
        QuietStock();
    }

    // Lines of today's list and of the recent-hit list of a label (0 when missing).
    int ListLines(const std::string& label) { return CountLines("c/ZAREL/" + label + ".txt"); }
    int HistLines(const std::string& label) { return CountLines("c/ZAREL/hist" + label + ".txt"); }
    // The labels of the records in "ALLSIG.RES", in file order.
    std::vector<std::string> RecordLabels() {
        std::vector<std::string> labels;
        const std::vector<std::string> lines = Lines(GetFile("c/ZAREL/ALLSIG.RES"));
        EXPECT_EQ(lines.size() % 9, 0u) << "ALLSIG.RES holds nine-line records";
        for (size_t i = 1; i < lines.size(); i += 9) labels.push_back(lines[i]);
        return labels;
    }
    // Deletes the lists of the given labels and "ALLSIG.RES" between cases.
    static void DeleteSignalOutputs(const std::vector<std::string>& labels) {
        for (const std::string& label : labels) {
            DeleteFile("C:\\ZAREL\\" + label + ".txt");
            DeleteFile("C:\\ZAREL\\hist" + label + ".txt");
        }
        DeleteFile("C:\\ZAREL\\ALLSIG.RES");
    }

private:
    int CountLines(const std::string& rel) {
        const std::string bytes = GetFile(rel);
        int lines = 0;
        for (size_t p = bytes.find("ABC\r\n"); p != std::string::npos; p = bytes.find("ABC\r\n", p + 5)) ++lines;
        EXPECT_EQ(static_cast<size_t>(lines) * 5, bytes.size()) << rel << " holds a line other than ABC";
        return lines;
    }
};
