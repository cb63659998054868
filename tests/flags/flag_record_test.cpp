/*
 * Checks the bytes that flag lists and flag records append for the fixture's stock "ABC". Each
 * case sets today's values, appends through the list, record or row-table calls, and reads back
 * what landed under c/ZAREL/X.
 */
#include "flags/flag_record.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "fresh_stock.h"

namespace {
// The record of the stock set up below, with two empty St20 lines.
const char* const kRecordABC = "ABC\r\n 12.5 \r\n-.125 \r\n 0 \r\n 100 \r\n 37 \r\n 190 \r\n .25 \r\n 1.03 \r\n\r\n\r\n";

class FlagRecordTest : public FreshStockTest {
protected:
    // The folder named here with a backslash is where every case expects its files, as c/ZAREL/X.
    FlagRecordTest() : FreshStockTest("ZAREL\\X") {}
    // Day 200 is today's entry for Close and Ip21, and these values print as kRecordABC; for
    // example, -0.125 prints as "-.125 ".
    void SetUp() override {
        FreshStockTest::SetUp();
        S.Close[200] = 12.5;
        S.DayChange = -0.125;
        S.PricePct = 0;
        S.ObvPct = 100;
        S.IpaPct = 37;
        S.Ai200 = 190;
        S.Ip21[200] = 0.25;
        S.LaMa = 1.03;
    }
};
}  // namespace

TEST_F(FlagRecordTest, ListLineThenElevenLineRecord) {
    AppendToFlagList("NCSELL.TXT");
    AppendFlagRecord("NCSELL.res");
    EXPECT_EQ(GetFile("c/ZAREL/X/NCSELL.TXT"), "ABC\r\n");
    // Lines: symbol, close, change, the three percents, AI/200, IP21, LA/MA,
    // and two empty St20 lines for a writer without a %D.
    EXPECT_EQ(GetFile("c/ZAREL/X/NCSELL.res"), kRecordABC);
}

TEST_F(FlagRecordTest, EmptyAi200AndGivenStochasticLines) {
    // A cleared AI/200 prints an empty line in place of a value.
    S.Ai200.clear();
    S.Symbol = "XY";
    // The two given values fill the last two lines, so 2/3 prints as " .666666666666667 ".
    AppendFlagRecord("st5Kup.res", Value(19.6), Value(2.0 / 3.0));
    EXPECT_EQ(GetFile("c/ZAREL/X/st5Kup.res"),
              "XY\r\n 12.5 \r\n-.125 \r\n 0 \r\n 100 \r\n 37 \r\n\r\n .25 \r\n 1.03 \r\n 19.6 \r\n .666666666666667 \r\n");
}

TEST_F(FlagRecordTest, OneFileForTwoSpellingsAndEveryPassCounts) {
    AppendToFlagList("st5Kup.TXT");
    S.Symbol = "DEF";
    // Differently cased names append to the one file first created, and every call appends a line,
    // duplicates included.
    AppendToFlagList("st5kup.txt");
    AppendToFlagList("st5kup.txt");
    EXPECT_EQ(GetFile("c/ZAREL/X/st5Kup.TXT"), "ABC\r\nDEF\r\nDEF\r\n");
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(root_ / "c/ZAREL/X")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(FlagRecordTest, RowTableAppendsListThenRecordForPassingRowsOnly) {
    struct Values {
        double x;
    };
    // A null record name writes only the list line.
    const std::array<FlagListRow<Values>, 3> rows{{
        {"pos.TXT", "pos.res", [](const Values& v) { return v.x > 0; }},
        {"neg.TXT", nullptr, [](const Values& v) { return v.x < 0; }},
        {"big.txt", nullptr, [](const Values& v) { return v.x > 100; }},
    }};
    // Value 1 passes only pos, and -1 passes only neg; big passes neither, so its file is never
    // created.
    FlagEachRow(rows, Values{1});
    FlagEachRow(rows, Values{-1});
    EXPECT_EQ(GetFile("c/ZAREL/X/pos.TXT"), "ABC\r\n");
    EXPECT_EQ(GetFile("c/ZAREL/X/pos.res"), kRecordABC);
    EXPECT_EQ(GetFile("c/ZAREL/X/neg.TXT"), "ABC\r\n");
    EXPECT_FALSE(HasFile("c/ZAREL/X/big.txt"));
    EXPECT_FALSE(HasFile("c/ZAREL/X/neg.res"));
}
