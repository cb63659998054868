// The rank reports "rank21.txt", "rank50.txt", "rank100.txt", "rank250.txt",
// their top lists and the low lists of the 200-day report.
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "crlf_lines.h"
#include "ranking/ranking.h"
#include "test_support.h"

namespace {

const char* const kDir = "c/ZAREL/X/";

// A line with each item at the given 1-based column, ended by CR LF.
std::string Cols(std::initializer_list<std::pair<int, std::string>> items) {
    std::string line;
    for (const auto& [column, text] : items) {
        EXPECT_LE(line.size(), static_cast<size_t>(column - 1)) << "items overlap at column " << column;
        line.resize(column - 1, ' ');
        line += text;
    }
    return line + "\r\n";
}

// One value record as the value files hold it (symbol, close, change, OBV, IP).
std::string ValueRecord(const std::string& symbol, const std::string& change, const std::string& obv,
                        const std::string& ip) {
    return symbol + "\r\n 10 \r\n" + change + "\r\n" + obv + "\r\n" + ip + "\r\n";
}

const std::string kCommonTop =
    "Original ZAREL RANKING Program\r\n"
    "Price Change Rankings vs. OBV and Intraday Volume Pct. Rankings\r\n"
    "-----------------------------------------------------------\r\n"
    "Stock External Price Rankings and Internal Volume Rankings\r\n"
    "==========================================================\r\n";
const std::string kCommonMiddle =
    "Rankings by Price Change and Rank Divergences between Price\r\n"
    "Change Rank and the OBV Pct. and Intraday Volume Rankings\r\n";
const std::string kHeaderPair =
    "Price-Change         Stock            --------On-Balance Vol------        --------Intra-Day-Volume-------\r\n"
    "RANK       Pct       Symbol           Pct.      RANK     Rank Diff.        Pct.        RANK    Rank Diff.\r\n";
const std::string kHeaderPair21 =
    " Price-Change           Stock            --------On-Balance Vol-------        --------Intra-Day-Volume-------\r\n"
    "RANK       Pct          Symbol           Pct.      RANK     Rank Diff.        Pct.        RANK    Rank Diff.\r\n";
const std::string kBullish = "*****   Bullish across the board strength shown just above ********";
const std::string kBearish = "*****   Bearish across the board strength shown just above ********";

class RankReportTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/ZAREL/X");
        S.StockFolder = "C:\\ZAREL\\X";
        S.DayCount = 250;
    }
    std::string File(const std::string& name) { return GetFile(kDir + name); }
    void Put(const std::string& name, const std::string& bytes) { PutFile(kDir + name, bytes); }
    // A value file of n records; record j gets the values that `values` gives it.
    void PutGenerated(const std::string& name, int n,
                      const std::function<std::string(int)>& symbol = [](int j) { return "S" + std::to_string(j); }) {
        std::string bytes;
        for (int j = 1; j <= n; ++j) {
            // Larger change, OBV and IP for earlier records: positions follow the file.
            const std::string v = " " + std::to_string(n + 1 - j) + " ";
            bytes += ValueRecord(symbol(j), v, v, v);
        }
        Put(name, bytes);
    }
};

TEST_F(RankReportTest, ReportOfFourRecordsByteForByte) {
    // Ties in every order (the earlier record wins), an empty symbol, a symbol
    // of 14 characters, and a change in exponent form.
    Put("r250vals.RES", ValueRecord("ABC", " .123 ", " .3 ", " .9 ") +
                            ValueRecord("ABCDEFGHIJKLMN", "-.123 ", "-.2 ", " .5 ") +
                            ValueRecord("", " 6.66666666666667E-05 ", " .3 ", "-.1 ") +
                            ValueRecord("XY", " .123 ", " .125 ", " .9 "));
    // The 200-day period of day 250 starts at day 50.
    S.DateMonth[50] = 4, S.DateDay[50] = 21, S.DateYear[50] = 2006;
    S.DateMonth[250] = 2, S.DateDay[250] = 9, S.DateYear[250] = 2007;
    WriteRankReport(WriteRankReport250);

    // Orders (records 1..4): price 1, 4, 3, 2; OBV 1, 3, 4, 2; IP 1, 4, 2, 3.
    // Ranks are 5 - position: OBV ranks 4, 1, 3, 2 and IP ranks 4, 2, 1, 3 for records 1..4.
    // Row K = 4, ABC: 12.3 %; OBV .3 rank 4 (diff 0); IP .9 rank 4 (diff 0);
    //   K 4 > .67 x 4 and both ranks >= 4: Bullish.
    // Row K = 3, XY: 12.3 %; OBV .125 rank 2 (diff -1); IP .9 rank 3 (diff 0).
    // Row K = 2, empty symbol: 6.66666666666667E-05 x 1000 + .5 = .57 -> 0 %; OBV .3 rank 3 (diff 1);
    //   IP -.1: Int(-10 + .5) = -10 -> -.1, rank 1 (diff -1).  The empty symbol still moves one zone.
    // Row K = 1, 14-character symbol: -12.3 %; from the symbol at column 29 the cursor stands at 43,
    //   so the OBV value moves to column 57 and every later item one zone right.
    const std::string expected =
        kCommonTop + "<days elapsed = 200>\r\n" + "Based on period: 4/ 21/ 2006 -  2/ 9/ 2007\r\n" + kCommonMiddle +
        kHeaderPair +
        Cols({{1, " 4 "}, {15, " 12.3 "}, {29, "ABC"}, {43, " .3 "}, {57, " 4 "}, {71, " 0 "}, {85, " .9 "},
              {99, " 4 "}, {113, " 0 "}}) +
        kBullish + "\r\n" +
        Cols({{1, " 3 "}, {15, " 12.3 "}, {29, "XY"}, {43, " .125 "}, {57, " 2 "}, {71, "-1 "}, {85, " .9 "},
              {99, " 3 "}, {113, " 0 "}}) +
        Cols({{1, " 2 "}, {15, " 0 "}, {43, " .3 "}, {57, " 3 "}, {71, " 1 "}, {85, "-.1 "}, {99, " 1 "},
              {113, "-1 "}}) +
        Cols({{1, " 1 "}, {15, "-12.3 "}, {29, "ABCDEFGHIJKLMN"}, {57, "-.2 "}, {71, " 1 "}, {85, " 0 "},
              {99, " .5 "}, {113, " 2 "}, {127, " 1 "}});
    EXPECT_EQ(File("rank250.txt"), expected);

    // Four records: lists of 2.  Top: positions 1, 2; low: positions 4, 3.
    EXPECT_EQ(File("toprel.txt"), "ABC\r\nXY\r\n");
    EXPECT_EQ(File("topob250.txt"), "ABC\r\n\r\n");
    EXPECT_EQ(File("topIP250.txt"), "ABC\r\nXY\r\n");
    EXPECT_EQ(File("lowrel.txt"), "ABCDEFGHIJKLMN\r\n\r\n");
    EXPECT_EQ(File("lowob250.txt"), "ABCDEFGHIJKLMN\r\nXY\r\n");
    EXPECT_EQ(File("vlowip21.txt"), "\r\nABCDEFGHIJKLMN\r\n");
    EXPECT_EQ(S.StockCount, 4);
    EXPECT_EQ(S.ScanStart, 50);
}

TEST_F(RankReportTest, EachReportHasItsFilesPeriodAndHeaders) {
    struct Case {
        const RankReport* row;
        const char* valueFile;
        const char* report;
        const char* daysLine;
        const std::string* headers;
        std::vector<const char*> lists;     // top lists, then low lists
        std::vector<const char*> notLists;  // lists this report does not write
        const char* periodLine;             // newest day 250
    };
    const Case cases[] = {
        {&WriteRankReport21, "r21vals.RES", "rank21.txt", "<days elapsed = 21>", &kHeaderPair21,
         {"toprel21.txt", "topobv21.txt", "topIP21.txt"}, {"lowrel.txt"}, "Based on period: 1/ 229/ 2229 -  1/ 250/ 2250"},
        {&WriteRankReport50, "r50vals.RES", "rank50.txt", "<days elapsed = 50>", &kHeaderPair,
         {"toprel50.txt", "topobv50.txt", "topIP50.txt"}, {"lowrel.txt"}, "Based on period: 1/ 200/ 2200 -  1/ 250/ 2250"},
        {&WriteRankReport100, "r100vals.RES", "rank100.txt", "<days elapsed = 100>", &kHeaderPair,
         {"topre100.txt", "topob100.txt", "topIP100.txt"}, {"lowrel.txt"}, "Based on period: 1/ 150/ 2150 -  1/ 250/ 2250"},
        {&WriteRankReport250, "r250vals.RES", "rank250.txt", "<days elapsed = 200>", &kHeaderPair,
         {"toprel.txt", "topob250.txt", "topIP250.txt", "lowrel.txt", "lowob250.txt", "vlowip21.txt"}, {},
         "Based on period: 1/ 50/ 2050 -  1/ 250/ 2250"},
    };
    for (int d = 0; d <= 250; ++d) S.DateMonth[d] = 1, S.DateDay[d] = d, S.DateYear[d] = 2000 + d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        Put(c.valueFile, ValueRecord("ONE", " .5 ", " .5 ", " .5 "));
        WriteRankReport(*c.row);
        // One record: K 1, OBV rank 1, IP rank 1; K 1 > .67 x 1 and both ranks >= 1: Bullish.
        const std::string row = Cols({{1, " 1 "}, {15, " 50 "}, {29, "ONE"}, {43, " .5 "}, {57, " 1 "}, {71, " 0 "},
                                      {85, " .5 "}, {99, " 1 "}, {113, " 0 "}});
        EXPECT_EQ(File(c.report), kCommonTop + c.daysLine + "\r\n" + c.periodLine + "\r\n" + kCommonMiddle +
                                      *c.headers + row + kBullish + "\r\n");
        // n = 1: lists of 2, the one symbol and an empty line (low lists: position 1, then 0).
        for (const char* list : c.lists) EXPECT_EQ(File(list), "ONE\r\n\r\n") << list;
        for (const char* list : c.notLists) EXPECT_FALSE(HasFile(kDir + std::string(list))) << list;
    }
}

TEST_F(RankReportTest, PeriodLineStartsAtDayOneBeforeTheHistoryAndKeepsDayZero) {
    struct Case {
        int newest;
        const char* line;
    };
    // 199 - 200 = -1 becomes day 1; 200 - 200 = 0 stays day 0, whose date reads 0/0/0.
    const Case cases[] = {{199, "Based on period: 1/ 1/ 2001 -  1/ 199/ 2199"},
                          {200, "Based on period: 0/ 0/ 0 -  1/ 200/ 2200"}};
    for (int d = 1; d <= 250; ++d) S.DateMonth[d] = 1, S.DateDay[d] = d, S.DateYear[d] = 2000 + d;
    Put("r250vals.RES", "");
    for (const Case& c : cases) {
        S.DayCount = c.newest;
        WriteRankReport(WriteRankReport250);
        EXPECT_EQ(Lines(File("rank250.txt")).at(6), c.line);
    }
}

TEST_F(RankReportTest, ListSizeFollowsTheRecordCount) {
    struct Case {
        int records;
        size_t listed;
    };
    const Case cases[] = {{150, 10}, {100, 10}, {99, 5}, {10, 5}, {9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        PutGenerated("r50vals.RES", c.records);
        WriteRankReport(WriteRankReport50);
        const auto top = Lines(File("toprel50.txt"));
        ASSERT_EQ(top.size(), c.listed);
        EXPECT_EQ(top.front(), "S1");
        EXPECT_EQ(top.back(), "S" + std::to_string(c.listed));
    }
}

TEST_F(RankReportTest, MarkerLinesAtTheThirdsOfOneHundredRecords) {
    // Record j has price rank K = 101 - j.  From K = 51 up the OBV and IP ranks
    // equal K: Bullish for K > 67, so K = 68..100, never K = 67.  For K = 2..50
    // both ranks are K - 1 (K = 1 takes rank 50): Bearish for K < 33 with both
    // ranks below K, so K = 2..32, never K = 33 (nor K = 1).
    std::string bytes;
    for (int j = 1; j <= 100; ++j) {
        const int k = 101 - j;
        const int other = k >= 51 ? k : k >= 2 ? k - 1 : 50;
        bytes += ValueRecord("S" + std::to_string(k), " " + std::to_string(k) + " ",
                             " " + std::to_string(other) + " ", " " + std::to_string(other) + " ");
    }
    Put("r100vals.RES", bytes);
    WriteRankReport(WriteRankReport100);

    const auto lines = Lines(File("rank100.txt"));
    std::vector<int> bullish, bearish;
    int rowRank = 0;
    for (size_t i = 11; i < lines.size(); ++i) {
        if (lines[i] == kBullish) {
            bullish.push_back(rowRank);
        } else if (lines[i] == kBearish) {
            bearish.push_back(rowRank);
        } else {
            rowRank = std::stoi(lines[i]);
        }
    }
    std::vector<int> expectBullish, expectBearish;
    for (int k = 100; k >= 68; --k) expectBullish.push_back(k);
    for (int k = 32; k >= 2; --k) expectBearish.push_back(k);
    EXPECT_EQ(bullish, expectBullish);
    EXPECT_EQ(bearish, expectBearish);
}

TEST_F(RankReportTest, ValuesTiedInTheFileAreTiedInTheOrder) {
    // In memory .1 + .2 is above .3, but both print as .3: read back from the
    // value file they tie, and the earlier record (FIRST) keeps the better position.
    S.DayCount = 199;
    for (int d = 1; d <= 199; ++d) S.Close[d] = 10;
    const std::pair<const char*, double> stocks[] = {{"FIRST", 0.3}, {"SECOND", 0.1 + 0.2}};
    for (const auto& [symbol, op21] : stocks) {
        S.Symbol = symbol;
        S.Op21[199] = op21;
        WritePriceChangeValues();
    }
    WriteRankReport(WriteRankReport21);
    EXPECT_EQ(File("topobv21.txt"), "FIRST\r\nSECOND\r\n");
}

TEST_F(RankReportTest, EveryReportCountsOnlyItsOwnRecords) {
    // The 21-day file holds three records; the 50-day file is missing, the
    // 100-day file ends inside its first record.  Those two reports list no
    // stock, rather than the stocks and values the report before them read.
    std::string three;
    for (const char* s : {"AAA", "BBB", "CCC"}) three += ValueRecord(s, " .5 ", " .5 ", " .5 ");
    Put("r21vals.RES", three);
    Put("r100vals.RES", "DDD\r\n 10 \r\n .5 \r\n");
    WriteRankReport(WriteRankReport21);
    ASSERT_EQ(S.StockCount, 3);
    EXPECT_EQ(File("toprel21.txt"), "AAA\r\nBBB\r\n");

    S.DayCount = 250;
    for (int d = 1; d <= 250; ++d) S.DateMonth[d] = 1, S.DateDay[d] = 1, S.DateYear[d] = 2006;
    const std::string period = "Based on period: 1/ 1/ 2006 -  1/ 1/ 2006\r\n";
    WriteRankReport(WriteRankReport50);
    EXPECT_EQ(S.StockCount, 0);
    EXPECT_EQ(File("rank50.txt"), kCommonTop + "<days elapsed = 50>\r\n" + period + kCommonMiddle + kHeaderPair);
    for (const char* list : {"toprel50.txt", "topobv50.txt", "topIP50.txt"}) EXPECT_EQ(File(list), "\r\n\r\n") << list;

    WriteRankReport(WriteRankReport100);
    EXPECT_EQ(S.StockCount, 0);
    EXPECT_EQ(File("rank100.txt"), kCommonTop + "<days elapsed = 100>\r\n" + period + kCommonMiddle + kHeaderPair);
    EXPECT_EQ(File("topre100.txt"), "\r\n\r\n");
}

TEST_F(RankReportTest, LowListsLongerThanTheRecordsEndInEmptyLines) {
    // No record: the walk down from position 0 passes below the first record;
    // every such position is an empty line.
    Put("r250vals.RES", "");
    WriteRankReport(WriteRankReport250);
    for (const char* list : {"lowrel.txt", "lowob250.txt", "vlowip21.txt", "toprel.txt"})
        EXPECT_EQ(File(list), "\r\n\r\n") << list;

    // Three records, lists of 2: positions 3 and 2, all present.
    PutGenerated("r250vals.RES", 3);
    WriteRankReport(WriteRankReport250);
    for (const char* list : {"lowrel.txt", "lowob250.txt", "vlowip21.txt"}) EXPECT_EQ(File(list), "S3\r\nS2\r\n");
}

TEST_F(RankReportTest, TwentyOneDayReportRefusesSymbolsThatReadAsANumber) {
    struct Case {
        const char* symbol;
        bool refused;
    };
    // The symbol's leading number with blanks dropped: above 0 stops the report.
    const Case cases[] = {{"3ABC", true}, {".5X", true}, {"1 2", true}, {"0 5", true}, {"", true},
                          {"-5X", false}, {"0ABC", false}, {"ABC", false}, {"E5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        window->events.clear();
        Put("rank21.txt", "EARLIER\r\n");
        Put("toprel21.txt", "KEPT\r\n");
        Put("r21vals.RES", ValueRecord("GOOD", " .5 ", " .5 ", " .5 ") + ValueRecord(c.symbol, " .1 ", " .1 ", " .1 "));
        WriteRankReport(WriteRankReport21);
        if (c.refused) {
            EXPECT_EQ(window->Messages(),
                      std::vector<std::string>{"Computer Memory Inadequacy - Power Ranking Will Not Work"});
            EXPECT_EQ(File("rank21.txt"), "EARLIER\r\n");
            EXPECT_EQ(File("toprel21.txt"), "KEPT\r\n");
        } else {
            EXPECT_TRUE(window->Messages().empty());
            EXPECT_EQ(File("toprel21.txt"), "GOOD\r\n" + std::string(c.symbol) + "\r\n");
        }
    }
    // The refusal stops the 21-day report only; the 50-day report takes any symbol.
    Put("r50vals.RES", ValueRecord("3ABC", " .5 ", " .5 ", " .5 "));
    WriteRankReport(WriteRankReport50);
    EXPECT_EQ(File("toprel50.txt"), "3ABC\r\n\r\n");
}

TEST_F(RankReportTest, HundredAndTwoHundredDayReportsTakeASymbolThatReadsAsANumber) {
    struct Case {
        const RankReport* row;
        const char* valueFile;
        const char* report;
        std::vector<const char*> topLists;
    };
    const Case cases[] = {
        {&WriteRankReport100, "r100vals.RES", "rank100.txt", {"topre100.txt", "topob100.txt", "topIP100.txt"}},
        {&WriteRankReport250, "r250vals.RES", "rank250.txt", {"toprel.txt", "topob250.txt", "topIP250.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        window->events.clear();
        Put(c.valueFile, ValueRecord("3ABC", " .5 ", " .5 ", " .5 "));
        WriteRankReport(*c.row);
        EXPECT_TRUE(window->Messages().empty());
        const auto lines = Lines(File(c.report));
        ASSERT_EQ(lines.size(), 13u);
        EXPECT_EQ(lines[11].substr(28, 4), "3ABC");
        for (const char* list : c.topLists) EXPECT_EQ(File(list), "3ABC\r\n\r\n") << list;
    }
}

}  // namespace
