// The power ranking "power.rnk", read back from "keypower.val".
#include "ranking/ranking.h"
#include "shared/shared_data.h"
#include "test_support.h"

namespace {

class PowerRankingTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/ZAREL/X");
        S.StockFolder = "C:\\ZAREL\\X";
        S.RunDate = "042106";
    }
    std::string Ranking() { return GetFile("c/ZAREL/X/power.rnk"); }
};

TEST_F(PowerRankingTest, TiesKeepFileOrder) {
    // Four complete records (two ties: 100 and 43), then an incomplete one.
    // BBB has an empty AI/200 and CCC an empty trend code: both stay empty
    // lines; numbers print as they were read (" 12.50 " again as 12.5).
    PutFile("c/ZAREL/X/keypower.val",
            "AAA\r\n 120 \r\n 26 \r\n-29 \r\n 43 \r\n .123 \r\n 150 \r\nBF\r\n .94 \r\n"
            "BBB\r\n\r\n 0 \r\n 5 \r\n 100 \r\n-.05 \r\n 12.50 \r\nAR\r\n 1.02 \r\n"
            "CCC\r\n 150 \r\n 10 \r\n 10 \r\n 43 \r\n .2 \r\n 30 \r\n\r\n 1 \r\n"
            "DDD\r\n 80 \r\n-3 \r\n 4 \r\n 100 \r\n 0 \r\n 7.25 \r\nAF\r\n 1.1 \r\n"
            "EEE\r\n 90 \r\n 1 \r\n 1 \r\n 999 \r\n");
    RankStocksByPower();
    EXPECT_EQ(Ranking(),
              "042106\r\n"
              " 1 \r\nBBB\r\n 100 \r\n\r\n 0 \r\n 5 \r\n-.05 \r\n 12.5 \r\nAR\r\n 1.02 \r\n"
              " 2 \r\nDDD\r\n 100 \r\n 80 \r\n-3 \r\n 4 \r\n 0 \r\n 7.25 \r\nAF\r\n 1.1 \r\n"
              " 3 \r\nAAA\r\n 43 \r\n 120 \r\n 26 \r\n-29 \r\n .123 \r\n 150 \r\nBF\r\n .94 \r\n"
              " 4 \r\nCCC\r\n 43 \r\n 150 \r\n 10 \r\n 10 \r\n .2 \r\n 30 \r\n\r\n 1 \r\n");
    // The rank arrays hold the records in file order and the order found.
    EXPECT_EQ(S.RankOrder[1], 2);
    EXPECT_EQ(S.RankOrder[2], 4);
    EXPECT_EQ(S.RankOrder[3], 1);
    EXPECT_EQ(S.RankOrder[4], 3);
    EXPECT_EQ(S.RankOrder[5], 0);
    EXPECT_TRUE(S.RankAi200[2].empty());
    EXPECT_EQ(S.RankSymbol[5], "");  // the incomplete record is not kept
}

TEST_F(PowerRankingTest, EmptyZeroAndNegativePowersKeepFileOrderAmongEquals) {
    // An empty power counts as 0 and ties with -0 and 0; the two -5 tie; a
    // power at or below the floor of -9999999 still gets a place, after the
    // others in file order.
    const char* const powers[] = {"-10000000", "-5", "", "-0", " 3 ", " 0 ", "-9999999", "-5"};
    std::string values;
    for (int i = 0; i < 8; ++i)
        values += "S" + std::to_string(i + 1) + "\r\n 100 \r\n 0 \r\n 0 \r\n" + powers[i] +
                  "\r\n .1 \r\n 10 \r\nAR\r\n 1 \r\n";
    PutFile("c/ZAREL/X/keypower.val", values);
    RankStocksByPower();
    const int expected[] = {5, 3, 4, 6, 2, 8, 1, 7};
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(S.RankOrder[k], expected[k - 1]) << k;
    EXPECT_EQ(S.RankOrder[9], 0);
}

TEST_F(PowerRankingTest, MissingValuesGiveTheRunDateOnly) {
    S.RankSymbol[3] = "OLD";  // an earlier ranking is cleared
    PutFile("c/ZAREL/X/POWER.RNK", "old ranking\r\n");
    RankStocksByPower();
    // The old file (in any case) is deleted and the new one takes its own name.
    EXPECT_FALSE(HasFile("c/ZAREL/X/POWER.RNK"));
    EXPECT_EQ(Ranking(), "042106\r\n");
    EXPECT_EQ(S.RankSymbol[3], "");
}

TEST_F(PowerRankingTest, AtMostAThousandRecords) {
    // 1001 records of falling power: the 1001st is not read.
    std::string values;
    for (int i = 1; i <= 1001; ++i)
        values += "S" + std::to_string(i) + "\r\n 100 \r\n 0 \r\n 0 \r\n " + std::to_string(2000 - i) +
                  " \r\n .1 \r\n 10 \r\nAR\r\n 1 \r\n";
    PutFile("c/ZAREL/X/keypower.val", values);
    RankStocksByPower();
    const std::string ranking = Ranking();
    size_t lines = 0;
    for (size_t p = ranking.find("\r\n"); p != std::string::npos; p = ranking.find("\r\n", p + 2)) ++lines;
    EXPECT_EQ(lines, 1u + 1000u * 10u);
    EXPECT_NE(ranking.find("\r\n 1000 \r\nS1000\r\n"), std::string::npos);
    EXPECT_EQ(ranking.find("S1001"), std::string::npos);
}

TEST_F(PowerRankingTest, StocksOfEqualPowerKeepMasterListOrder) {
    // Three stocks written by the power step, the last two with equal power:
    // 1 + 3 * 10 lines, the highest power first, the tie in stock order.
    S.DayCount = 120;
    for (int d = 1; d <= 120; ++d) {
        S.DjiClose[d] = 1;
        S.Close[d] = 10;
        S.Obv[d] = 0;
        S.Ipa[d] = 0;
    }
    S.Ma50State = "AR";
    const struct {
        const char* symbol;
        double ai;
    } stocks[] = {{"LOW", 90}, {"TIE1", 110}, {"TIE2", 110}};
    for (const auto& s : stocks) {
        S.Symbol = s.symbol;
        S.Ai200 = s.ai;
        WriteKeyPowerValues();
    }
    RankStocksByPower();
    // Flat series: the only rise is day 21's (the average starts there), so
    // 4 * (1 - 50) = -196; positions 0; power = 5 * (AI - 100) - 196.
    auto record = [](int pos, const std::string& sym, const std::string& power, const std::string& ai) {
        return " " + std::to_string(pos) + " \r\n" + sym + "\r\n" + power + " \r\n " + ai +
               " \r\n 0 \r\n 0 \r\n\r\n 10 \r\nAR\r\n\r\n";
    };
    EXPECT_EQ(Ranking(), "042106\r\n" + record(1, "TIE1", "-146", "110") + record(2, "TIE2", "-146", "110") +
                             record(3, "LOW", "-246", "90"));
}

}  // namespace
