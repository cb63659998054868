// The key-value file "scMMDDYY.val": its record, its header, its name, the
// 20-day stochastic it leaves in the shared arrays and the values it rounds
// in place.  The worked stock is described in key_values_fixture.h.
#include "key_values_fixture.h"
#include "shared/price_windows.h"

namespace {
const char* const kFile = "c/ZAREL/X/sc042106.val";
}

TEST_F(KeyValuesTest, RecordWorkedByHand) {
    WriteKeyValues();
    EXPECT_EQ(GetFile(kFile), kHeader + KeyRecord());
}

// The folder's first stock replaces what an earlier run left (under any
// spelling of the name) and heads the file; it need not be the first of the
// master list, since stocks passed over do not count.  Later stocks append
// their records directly.
TEST_F(KeyValuesTest, HeaderAtTheFirstStockOnly) {
    PutFile("c/ZAREL/X/SC042106.VAL", "04\r\n20\r\n06\r\nOLD\r\n");
    S.StockIndex = 2;
    WriteKeyValues();
    S.FirstPipelineStock = false;
    S.StockIndex = 3;
    S.Symbol = "BETA";
    WriteKeyValues();
    EXPECT_FALSE(HasFile("c/ZAREL/X/SC042106.VAL"));
    EXPECT_EQ(GetFile(kFile), kHeader + KeyRecord() + KeyRecord("BETA"));
}

// A stock whose history ends on another day appends to the file of its own
// day as it finds it: neither deleted nor headed.
TEST_F(KeyValuesTest, AnotherNewestDayAppendsToItsOwnFile) {
    PutFile("c/ZAREL/X/sc042006.val", "04\r\n20\r\n06\r\nOLD\r\n");
    WriteKeyValues();
    S.FirstPipelineStock = false;
    S.Symbol = "BETA";
    SetNewestDate(4, 20, 2006);
    WriteKeyValues();
    EXPECT_EQ(GetFile(kFile), kHeader + KeyRecord());
    EXPECT_EQ(GetFile("c/ZAREL/X/sc042006.val"), "04\r\n20\r\n06\r\nOLD\r\n" + KeyRecord("BETA"));
}

TEST_F(KeyValuesTest, FileNameAndHeaderFollowTheNewestDay) {
    struct Case {
        double month, day, year;
        const char* file;
        const char* header;
    };
    const Case cases[] = {
        {4, 21, 2006, "sc042106.val", "04\r\n21\r\n06\r\n"},
        {1, 5, 2010, "sc010510.val", "01\r\n05\r\n10\r\n"},
        {12, 31, 1999, "sc123199.val", "12\r\n31\r\n99\r\n"},
        {10, 9, 2000, "sc100900.val", "10\r\n09\r\n00\r\n"},
        {11, 1, 2009, "sc110109.val", "11\r\n01\r\n09\r\n"},
    };
    for (const Case& c : cases) {
        SetNewestDate(c.month, c.day, c.year);
        WriteKeyValues();
        WriteMoreKeyValues();
        EXPECT_EQ(GetFile(std::string("c/ZAREL/X/") + c.file), c.header + KeyRecord()) << c.file;
        EXPECT_EQ(GetFile("c/ZAREL/X/morekeyv.res").substr(0, 12), c.header) << c.file;
    }
}

// Line 4: the OBV position, the integer percent of the newest value in the
// range of the last 100 days (days 101..200).
TEST_F(KeyValuesTest, PositionInTheLast100Days) {
    struct Case {
        const char* what;
        void (*fill)(int d);
        const char* line;
    };
    const Case cases[] = {
        // A flat range gives 0, not 50 or 100.
        {"flat", [](int d) { S.Obv[d] = 5000; }, " 0 "},
        {"at the top", [](int d) { S.Obv[d] = d; }, " 100 "},
        {"at the bottom", [](int d) { S.Obv[d] = -d; }, " 0 "},
        // 0 everywhere, 800 on day 150, 100 today, 10000 on day 100 (outside):
        // 100 / 800 = 0.125 -> 12.5 + 0.5 -> 13.
        {"an eighth",
         [](int d) { S.Obv[d] = d == 150 ? 800 : d == kN ? 100 : d == 100 ? 10000 : 0; },
         " 13 "},
        // Every value above the low start value 99999999: the start value stays
        // the low, so (2.5E8 - 99999999) / (3E8 - 99999999) = 0.75 -> 75.
        {"above the start value", [](int d) { S.Obv[d] = d == kN ? 2.5e8 : 3e8; }, " 75 "},
    };
    for (const Case& c : cases) {
        for (int d = 1; d <= kN; ++d) c.fill(d);
        WriteKeyValues();
        EXPECT_EQ(LineOf(GetFile(kFile), 3 + 4), c.line) << c.what;
    }
}

TEST_F(KeyValuesTest, EmptyAi200PrintsAnEmptyLine) {
    S.Ai200.clear();
    WriteKeyValues();
    EXPECT_EQ(LineOf(GetFile(kFile), 3 + 6), "");
    EXPECT_EQ(LineOf(GetFile(kFile), 3 + 7), " .063 ");
}

// The 20-day stochastic fills the shared arrays for days 20..N and empties
// the rest of days 1..270.  Days 18 and 19 hold no window and count as 0:
//   day 20: 100 * (40 + 140 + 140) / (100 + 0 + 0) = 320;
//   day 21: 100 * (40 + 40 + 140) / (100 + 100 + 0) = 110;
//   day 22: 100 * 120 / 300 = 40.
TEST_F(KeyValuesTest, TwentyDayStochasticInTheSharedArrays) {
    for (int d = 1; d <= 270; ++d) {
        S.StochPctD[d] = 7;
        S.StochLowestLow[d] = 7;
        S.StochHighestHigh[d] = 7;
    }
    WriteKeyValues();
    for (DaySeries* s : {&S.StochPctD, &S.StochLowestLow, &S.StochHighestHigh}) {
        EXPECT_TRUE((*s)[19].empty());
        EXPECT_TRUE((*s)[kN + 1].empty());
        EXPECT_TRUE((*s)[270].empty());
    }
    EXPECT_EQ(S.StochPctD[20], 320);
    EXPECT_EQ(S.StochPctD[21], 110);
    EXPECT_EQ(S.StochPctD[22], 40);
    EXPECT_EQ(S.StochLowestLow[20], 100);
    EXPECT_EQ(S.StochHighestHigh[20], 200);
    EXPECT_EQ(S.StochHighestHigh[198], 300);
    EXPECT_EQ(S.StochHighestHigh[kN], 600);
}

// Bars without any range give a window sum of 0: the %D is stored as 0.
TEST_F(KeyValuesTest, StochasticWithoutRangeIsZero) {
    LowsAndHighsWriter prices;
    for (int d = 1; d <= kN; ++d) prices.High[d] = S.Low[d];
    WriteKeyValues();
    EXPECT_FALSE(S.StochPctD[kN].empty());
    EXPECT_EQ(S.StochPctD[kN], 0);
    EXPECT_EQ(LineOf(GetFile(kFile), 3 + 8), " 0 ");
    EXPECT_EQ(LineOf(GetFile(kFile), 3 + 9), " 0 ");
}
