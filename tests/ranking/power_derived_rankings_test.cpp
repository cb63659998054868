// The rank files derived from "power.rnk": the reversed ranking, the bullish
// and bearish selections, the AI ranking and the high-AI and low-AI selections.
#include <string>
#include <vector>

#include "ranking/ranking.h"
#include "shared/shared_data.h"
#include "test_support.h"

namespace {

// One rank record as the rank files hold it: position, symbol, power, AI/200,
// OBV-close, IPA-close, IP21, close, trend code, LA/MA.  Stock Sk has power
// 500 - 10k, so "power.rnk" lists S1, S2, ... in this order.
std::string Rec(int position, int k, const std::string& ai, const std::string& close = " 12.5 ") {
    return " " + std::to_string(position) + " \r\nS" + std::to_string(k) + "\r\n " + std::to_string(500 - 10 * k) +
           " \r\n" + ai + "\r\n 10 \r\n-4 \r\n-.05 \r\n" + close + "\r\nAR\r\n 1.02 \r\n";
}

class PowerDerivedTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/ZAREL/X");
        S.StockFolder = "C:\\ZAREL\\X";
        S.RunDate = "999999";  // the files copy the run date of the rank file they read
    }
    void Put(const std::string& name, const std::string& bytes) { PutFile("c/ZAREL/X/" + name, bytes); }
    std::string Get(const std::string& name) { return GetFile("c/ZAREL/X/" + name); }
    // "power.rnk" of stocks S1..Sm, every AI/200 at 100.
    void PutPlainRanking(int m) {
        std::string rnk = "042106\r\n";
        for (int k = 1; k <= m; ++k) rnk += Rec(k, k, " 100 ");
        Put("power.rnk", rnk);
    }
};

TEST_F(PowerDerivedTest, TwelveStocksThroughBothSteps) {
    // AI/200 per stock: S5 (201), S6 (150.5), S7 (empty) and S9 (-3) are no
    // whole number from 1 to 200, and S2 has 0: all five are left out of the
    // AI ranking.  S2's close was read as 7.250 and prints as 7.25.
    const std::vector<std::string> ai = {"",       " 150 ", " 0 ", " 200 ",   " 150 ", " 201 ", " 150.5 ",
                                         "",       " 1 ",   "-3 ", " 100 ", " 100 ", " 50 "};
    std::string power = "042106\r\n";
    for (int k = 1; k <= 12; ++k) power += Rec(k, k, ai[k], k == 2 ? " 7.250 " : " 12.5 ");
    Put("power.rnk", power);
    // Bullish: S3 stands on both lists and twice on one; "s5" differs from S5
    // in case only.  Bearish: only the Kovi list exists, spelled as its writer
    // spells it.
    Put("relstrup.txt", "S3\r\nS1\r\n");
    Put("koviup.TXT", "S3\r\nS3\r\nS12\r\ns5\r\n");
    Put("kovidn.TXT", "S2\r\nS11\r\n");
    Put("ov30wkma.txt", "S4\r\nS8\r\nS2\r\n");
    Put("un50dma.txt", "S3\r\nS12\r\nS2\r\n");

    WritePowerDerivedRankings();

    std::string reversed = "042106\r\n";
    for (int k = 12; k >= 1; --k) reversed += Rec(k, k, ai[k], k == 2 ? " 7.25 " : " 12.5 ");
    EXPECT_EQ(Get("revpower.rnk"), reversed);
    // Positions 1 to 12 in order: S1, S3 and S12 are listed.
    EXPECT_EQ(Get("bullish.rnk"), "042106\r\n" + Rec(1, 1, ai[1]) + Rec(3, 3, ai[3]) + Rec(12, 12, ai[12]));
    EXPECT_EQ(Get("bullish.txt"), "S1\r\nS3\r\nS12\r\n");
    // Positions 12 down to 1: S11, then S2.
    EXPECT_EQ(Get("BEARish.rnk"), "042106\r\n" + Rec(11, 11, ai[11]) + Rec(2, 2, ai[2], " 7.25 "));
    EXPECT_EQ(Get("bearish.txt"), "S11\r\nS2\r\n");
    // AI 200: S3; 150: S1, S4 (power order); 100: S10, S11; 50: S12; 1: S8;
    // each with its power position.
    const std::string aiRanking = "042106\r\n" + Rec(3, 3, ai[3]) + Rec(1, 1, ai[1]) + Rec(4, 4, ai[4]) +
                                  Rec(10, 10, ai[10]) + Rec(11, 11, ai[11]) + Rec(12, 12, ai[12]) +
                                  Rec(8, 8, ai[8]);
    EXPECT_EQ(Get("AI200.rnk"), aiRanking);

    WriteAiExtremeRankings();

    // AI positions 1..7 are S3, S1, S4, S10, S11, S12, S8.  High AI (positions
    // 1 to 7): S4 at 3 and S8 at 7; S2 has no AI position.  Low AI (7 down to
    // 1): S12 at 6, S3 at 1.  The AI positions are printed.
    EXPECT_EQ(Get("highstai.rnk"), "042106\r\n" + Rec(3, 4, ai[4]) + Rec(7, 8, ai[8]));
    EXPECT_EQ(Get("highstai.txt"), "S4\r\nS8\r\n");
    EXPECT_EQ(Get("lowestai.rnk"), "042106\r\n" + Rec(6, 12, ai[12]) + Rec(1, 3, ai[3]));
    EXPECT_EQ(Get("lowestai.txt"), "S12\r\nS3\r\n");
    // The rank arrays now hold the AI ranking.
    EXPECT_EQ(S.RankSymbol[1], "S3");
    EXPECT_EQ(S.RankSymbol[7], "S8");
}

TEST_F(PowerDerivedTest, TwentyFiveStocksExamineTwentyPositionsAtEachEnd) {
    // Every stock has AI/200 100, so the AI ranking is the power ranking.
    PutPlainRanking(25);
    // S20 and S21 straddle the top 20 (S5 and S6 are in it); S5 and S6 straddle
    // the bottom 20 (25 down to 6).
    const std::string candidates = "S21\r\nS20\r\nS6\r\nS5\r\nS25\r\n";
    for (const char* list : {"relstrup.txt", "relstrdn.txt", "ov30wkma.txt", "un50dma.txt"}) Put(list, candidates);

    WritePowerDerivedRankings();
    WriteAiExtremeRankings();

    EXPECT_EQ(Get("revpower.rnk").substr(0, 19), "042106\r\n 25 \r\nS25\r\n");
    EXPECT_EQ(Get("bullish.rnk"), "042106\r\n" + Rec(5, 5, " 100 ") + Rec(6, 6, " 100 ") + Rec(20, 20, " 100 "));
    EXPECT_EQ(Get("bullish.txt"), "S5\r\nS6\r\nS20\r\n");
    EXPECT_EQ(Get("BEARish.rnk"),
              "042106\r\n" + Rec(25, 25, " 100 ") + Rec(21, 21, " 100 ") + Rec(20, 20, " 100 ") + Rec(6, 6, " 100 "));
    EXPECT_EQ(Get("bearish.txt"), "S25\r\nS21\r\nS20\r\nS6\r\n");
    EXPECT_EQ(Get("highstai.txt"), "S5\r\nS6\r\nS20\r\n");
    EXPECT_EQ(Get("lowestai.txt"), "S25\r\nS21\r\nS20\r\nS6\r\n");
}

// A stock named by one blank (history file " .txt") is written as " " to the
// flag lists and as an empty line to "power.rnk"; both read back as empty
// text, so the symbols are equal and the stock is selected like any other.
TEST_F(PowerDerivedTest, StockNamedByABlankIsSelectedLikeAnyOther) {
    // 25 stocks; S8's symbol is the blank one.  S1 has AI/200 0, so the AI
    // ranking holds S2..S25 at AI positions 1..24 and the blank stock at 7.
    const auto blankSymbol = [](std::string rec) { return rec.replace(rec.find("S8\r\n"), 2, ""); };
    const auto record = [&](int position, int k) {
        const std::string rec = Rec(position, k, k == 1 ? " 0 " : " 100 ");
        return k == 8 ? blankSymbol(rec) : rec;
    };
    std::string power = "042106\r\n";
    for (int k = 1; k <= 25; ++k) power += record(k, k);
    Put("power.rnk", power);
    Put("relstrup.txt", "S20\r\n \r\nS3\r\n");
    Put("kovidn.TXT", " \r\nS25\r\n");
    Put("ov30wkma.txt", " \r\n");
    Put("un50dma.txt", "S2\r\n \r\n");  // S2 is at AI position 1, outside 24 down to 5

    WritePowerDerivedRankings();
    WriteAiExtremeRankings();

    // Bullish, power positions 1 to 20: S3, the blank stock at 8, S20.
    EXPECT_EQ(Get("bullish.rnk"), "042106\r\n" + record(3, 3) + record(8, 8) + record(20, 20));
    EXPECT_EQ(Get("bullish.txt"), "S3\r\n\r\nS20\r\n");
    // Bearish, power positions 25 down to 6: S25, then the blank stock.
    EXPECT_EQ(Get("BEARish.rnk"), "042106\r\n" + record(25, 25) + record(8, 8));
    EXPECT_EQ(Get("bearish.txt"), "S25\r\n\r\n");
    // High and low AI: the blank stock at its AI position 7.
    EXPECT_EQ(Get("highstai.rnk"), "042106\r\n" + record(7, 8));
    EXPECT_EQ(Get("highstai.txt"), "\r\n");
    EXPECT_EQ(Get("lowestai.rnk"), "042106\r\n" + record(7, 8));
    EXPECT_EQ(Get("lowestai.txt"), "\r\n");
}

TEST_F(PowerDerivedTest, EmptyAiRankingFallsBackToThePowerRanking) {
    // Three ranked stocks, all with AI/200 0: "AI200.rnk" holds the run date
    // only.  The master list counted 4 stocks (one was passed over), so the
    // AI selections examine positions 1 to 4 of the power ranking still in
    // the rank arrays; position 4 holds no record.
    std::string power = "042106\r\n";
    for (int k = 1; k <= 3; ++k) power += Rec(k, k, " 0 ");
    Put("power.rnk", power);
    Put("ov30wkma.txt", "S1\r\nS3\r\n\r\n");  // the blank line does not select position 4
    Put("un50dma.txt", "S2\r\n");
    S.StockCountCopy = 4;

    WritePowerDerivedRankings();
    EXPECT_EQ(Get("AI200.rnk"), "042106\r\n");
    WriteAiExtremeRankings();

    EXPECT_EQ(Get("highstai.rnk"), "042106\r\n" + Rec(1, 1, " 0 ") + Rec(3, 3, " 0 "));
    EXPECT_EQ(Get("highstai.txt"), "S1\r\nS3\r\n");
    EXPECT_EQ(Get("lowestai.rnk"), "042106\r\n" + Rec(2, 2, " 0 "));
    EXPECT_EQ(Get("lowestai.txt"), "S2\r\n");
}

TEST_F(PowerDerivedTest, MissingInputsGiveTheRunDateLineAndEmptyLists) {
    // Old outputs (in another case) are rewritten; no rank file, no lists.
    Put("BULLISH.TXT", "OLD\r\n");
    Put("revpower.rnk", "old\r\n");
    WritePowerDerivedRankings();
    for (const char* rnk : {"revpower.rnk", "bullish.rnk", "BEARish.rnk", "AI200.rnk"})
        EXPECT_EQ(Get(rnk), "999999\r\n") << rnk;
    EXPECT_TRUE(HasFile("c/ZAREL/X/BULLISH.TXT"));
    EXPECT_EQ(GetFile("c/ZAREL/X/BULLISH.TXT"), "");
    EXPECT_TRUE(HasFile("c/ZAREL/X/bearish.txt"));
    EXPECT_EQ(Get("bearish.txt"), "");
}

// A match list is read field by field: a quoted symbol loses its quotes,
// commas part symbols on one line, and blanks around a symbol do not count.
TEST_F(PowerDerivedTest, MatchListsAreReadAsFields) {
    PutPlainRanking(12);
    Put("relstrup.txt", "\"S1\",S3\r\n  S5  \r\n");
    Put("kovidn.TXT", "S11, S9\r\n");
    WritePowerDerivedRankings();
    EXPECT_EQ(Get("bullish.txt"), "S1\r\nS3\r\nS5\r\n");
    EXPECT_EQ(Get("bearish.txt"), "S11\r\nS9\r\n");
}

TEST_F(PowerDerivedTest, ListsAreReadUpToTheirLimits) {
    // 30 ranked stocks.  The first list holds 1000 filler lines and then S1:
    // the 1001st line is not read.  The second list adds 600 filler lines
    // (1600 entries in all) and then S2: not read either; S3 before the
    // filler is.  The bearish side (positions 30 down to 11) shows the same
    // limits: its one list's 1000 lines end before S30.
    PutPlainRanking(30);
    std::string filler;
    for (int i = 0; i < 1000; ++i) filler += "X\r\n";
    Put("relstrup.txt", filler + "S1\r\n");
    Put("koviup.txt", "S3\r\n" + filler.substr(0, 599 * 3) + "S2\r\n");
    Put("kovidn.txt", filler + "S30\r\n");
    WritePowerDerivedRankings();
    EXPECT_EQ(Get("bullish.txt"), "S3\r\n");
    EXPECT_EQ(Get("bearish.txt"), "");
}

}  // namespace
