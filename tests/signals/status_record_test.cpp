#include <string>
#include <vector>

#include "signals/signals.h"
#include "test_support.h"

namespace {

class StatusRecordTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/ZAREL");
        NewStock("SYM", 200);
    }
    void NewStock(const std::string& symbol, int n) {
        S.StockFolder = "C:\\ZAREL";
        S.Symbol = symbol;
        S.DayCount = n;
        S.Open.clearAll();
        S.Close.clearAll();
    }
    // The lines of "zarel99.res" (without their CR LF).
    std::vector<std::string> RecordLines() {
        const std::string bytes = GetFile("c/ZAREL/zarel99.res");
        std::vector<std::string> lines;
        for (size_t pos = 0; pos < bytes.size();) {
            const size_t end = bytes.find("\r\n", pos);
            lines.push_back(bytes.substr(pos, end - pos));
            pos = end + 2;
        }
        return lines;
    }
    std::vector<std::string> WriteAndRead() {
        DeleteFile("C:\\ZAREL\\zarel99.res");
        WriteStatusRecord();
        return RecordLines();
    }
};

TEST_F(StatusRecordTest, FlatAndRisingStocksFollowEachOther) {
    // Flat: no up day; both MACD lines stay 0 (no word); the gap line is 10
    // from day 1 on and the intraday line 0, so both averages are flat: "??".
    for (int d = 1; d <= 200; ++d) S.Close[d] = S.Open[d] = 10;
    WriteStatusRecord();
    // Rising by 1 a day, opening at the previous close: every move is up.  The
    // MACD line rises every day (its step is (1-slow)^(d-1) - (1-fast)^(d-1) > 0),
    // so its signal line, an average of earlier values, stays below it: "Buy".
    // The gap line stays at Open[1] = 10 ("?"); the intraday line is d, above
    // yesterday's average (N - 11) and rising, and it was above it yesterday: "U".
    NewStock("RISE", 200);
    for (int d = 1; d <= 200; ++d) {
        S.Close[d] = 10 + d;
        S.Open[d] = 10 + d - 1;
    }
    WriteStatusRecord();
    EXPECT_EQ(GetFile("c/ZAREL/zarel99.res"),
              "SYM\r\n 0\r\n\r\n??\r\n"
              "RISE\r\n 100\r\nBuy\r\n?U\r\n");
}

TEST_F(StatusRecordTest, UpDayPercentage) {
    struct Case {
        int n, ups;
        const char* text;
    } cases[] = {
        {201, 105, " 52.5"},  // 105 / 200
        {201, 133, " 66.5"},
        {209, 13, " 6.3"},  // 13 / 208 = .0625: 62.5 + .5 -> 63
        {251, 1, " .4"},    // 1 / 250
        {200, 0, " 0"},
        {200, 199, " 100"},
        {200, 1, " .5"},  // 1 / 199 = .005025..: 5.025 + .5 -> 5
        {270, 268, " 99.6"},  // 268 / 269 = .99628..: 996.28 + .5 -> 996
    };
    for (const auto& c : cases) {
        NewStock("SYM", c.n);
        // The first `ups` moves rise by 1, the others fall by 1.
        S.Close[1] = 1000;
        for (int d = 2; d <= c.n; ++d) S.Close[d] = S.Close[d - 1] + (d - 1 <= c.ups ? 1 : -1);
        EXPECT_EQ(WriteAndRead().at(1), c.text) << c.n << " " << c.ups;
    }
    // An unchanged close is not an up day.
    NewStock("SYM", 201);
    for (int d = 1; d <= 201; ++d) S.Close[d] = d <= 101 ? 5 + d : 106;  // 100 ups, 100 unchanged
    EXPECT_EQ(WriteAndRead().at(1), " 50");
}

TEST_F(StatusRecordTest, GapAndIntradayLineStatus) {
    // Both lines are 0 up to day N - 2; x[N-1] and x[N] are set per case, so
    // a[N-1] = x[N-1] / 21 and a[N] = (x[N-1] + x[N]) / 21, all exact.
    struct Case {
        double gapYesterday, gapToday, intraYesterday, intraToday;
        const char* code;
    } cases[] = {
        {-21, 42, -21, -42, "U!D"},  // gap: -21 < -1, 42 > -1, a -1 -> 1;  intraday: -42 < -1, a -1 -> -3
        {21, 42, 21, -42, "UD!"},    // gap: 21 >= 1, a 1 -> 3;  intraday: 21 > 1, -42 < 1, a 1 -> -1
        {21, -42, -21, 42, "D!U!"},
        {-21, -42, 21, 42, "DU"},
        {-21, -1, 0, 0, "??"},    // gap ends on yesterday's average -1 (a falls to -22/21); intraday flat
        {21, 1, -21, -21, "?D"},  // gap ends on yesterday's average 1 (a rises to 22/21)
        {-21, 0, 0, 0, "??"},     // gap 0 above yesterday's average -1, but the average stays -1
    };
    for (const auto& c : cases) {
        NewStock("SYM", 200);
        const int n = 200;
        // Open[d] = Close[d-1] + the gap line's step; Close[d] = Open[d] + the intraday line's step.
        for (int d = 1; d <= n; ++d) {
            const double gapStep = d == n - 1 ? c.gapYesterday : d == n ? c.gapToday - c.gapYesterday : 0;
            const double intraStep =
                d == n - 1 ? c.intraYesterday : d == n ? c.intraToday - c.intraYesterday : 0;
            S.Open[d] = S.Close[d - 1] + gapStep;
            S.Close[d] = S.Open[d] + intraStep;
        }
        EXPECT_EQ(WriteAndRead().at(3), c.code) << c.code;
    }
}

TEST_F(StatusRecordTest, MacdStatusWord) {
    // Closes of 10 up to the last days, so both sides' MACD and signal lines
    // are exactly 0 there.  A move makes M = F - L share the move's sign (the
    // fast average follows further) and G = .2 M + .8 G[N-1] lies between.
    struct Case {
        const char* what;
        double yesterday, today;
        const char* parameters;  // nullptr: no parameter file
        const char* word;
    } cases[] = {
        {"flat", 10, 10, nullptr, ""},
        {"drop today: yesterday equal counts as a crossing", 10, 9, nullptr, "Sell!"},
        {"drop yesterday", 9, 9, nullptr, "Sell"},
        {"rise today", 10, 11, nullptr, "Buy!"},
        {"rise yesterday", 11, 11, nullptr, "Buy"},
        // The buy side's fast and slow factors swapped: a drop puts its MACD
        // above its signal line, and the buy word replaces "Sell!".
        {"both sides", 10, 9, "0.22,0.11,0.075,0.15,9,9\r\n", "Buy!"},
        // Sell signal period 1: the signal line is the MACD line, never below it.
        {"sell period 1", 10, 9, "0.22,0.11,0.15,0.075,1,9\r\n", ""},
    };
    for (const auto& c : cases) {
        NewStock("SYM", 200);
        for (int d = 1; d <= 200; ++d) S.Close[d] = S.Open[d] = 10;
        S.Close[199] = c.yesterday;
        S.Close[200] = c.today;
        DeleteFile("c:\\stocks\\macdparm.par");
        if (c.parameters) PutFile("c/stocks/macdparm.par", c.parameters);
        const auto lines = WriteAndRead();
        ASSERT_EQ(lines.size(), 4u) << c.what;
        EXPECT_EQ(lines[2], c.word) << c.what;
    }
}

}  // namespace
