// The up-day ranking "uprank.txt" and "uprank.res" from the status records.
#include <string>

#include "ranking/ranking.h"
#include "shared/shared_data.h"
#include "test_support.h"

namespace {

// A status record as the status writer appends it: symbol, percentage of up
// days with its leading blank, MACD status word (maybe empty), line status.
std::string Status(const std::string& symbol, const std::string& percent, const std::string& word,
                   const std::string& lines) {
    return symbol + "\r\n" + percent + "\r\n" + word + "\r\n" + lines + "\r\n";
}

class UpDayRankingTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/ZAREL/X");
        S.StockFolder = "C:\\ZAREL\\X";
    }
    void PutStatus(const std::string& bytes) { PutFile("c/ZAREL/X/zarel99.res", bytes); }
    std::string List() { return GetFile("c/ZAREL/X/uprank.txt"); }
    std::string Records() { return GetFile("c/ZAREL/X/uprank.res"); }
    bool NoOutputs() { return !HasFile("c/ZAREL/X/uprank.txt") && !HasFile("c/ZAREL/X/uprank.res"); }
};

TEST_F(UpDayRankingTest, HighestScoreFirstTiesInStockOrder) {
    // Scores Int(10 x percentage): AAA 534, BBB 612 (empty MACD word), CCC
    // 534, DDD 801 (not listed), EEE 800, FFF 1, GGG 0 (not listed), HHH an
    // empty percentage line (0, not listed, the reading goes on), III cut
    // short by the end of the file (not counted).
    PutStatus(Status("AAA", " 53.4", "Buy!", "U!D") + Status("BBB", " 61.2", "", "U?") +
              Status("CCC", " 53.4", "Sell", "DD") + Status("DDD", " 80.1", "Buy", "UU") +
              Status("EEE", " 80", "Buy", "UU") + Status("FFF", " .1", "Sell!", "D!D!") +
              Status("GGG", " 0", "Sell", "??") + Status("HHH", "", "Buy", "??") + "III\r\n 45\r\nBuy\r\n");
    // Old outputs in another case go first.
    PutFile("c/ZAREL/X/UPRANK.TXT", "OLD\r\n");
    PutFile("c/ZAREL/X/UpRank.Res", "OLD\r\n");

    RankStocksByUpDays();

    EXPECT_FALSE(HasFile("c/ZAREL/X/UPRANK.TXT"));
    EXPECT_FALSE(HasFile("c/ZAREL/X/UpRank.Res"));
    EXPECT_EQ(List(), "EEE\r\nBBB\r\nAAA\r\nCCC\r\nFFF\r\n");
    EXPECT_EQ(Records(),
              "EEE\r\n 800 \r\nBuy\r\nUU\r\n"
              "BBB\r\n 612 \r\n\r\nU?\r\n"
              "AAA\r\n 534 \r\nBuy!\r\nU!D\r\n"
              "CCC\r\n 534 \r\nSell\r\nDD\r\n"
              "FFF\r\n 1 \r\nSell!\r\nD!D!\r\n");
}

TEST_F(UpDayRankingTest, TextInThePercentageLineEndsTheReading) {
    // KKK's percentage line holds no number: KKK and LLL after it are not read.
    PutStatus(Status("JJJ", " 20.5", "Buy", "UU") + Status("KKK", "n/a", "Buy", "UU") +
              Status("LLL", " 70", "Buy", "UU"));
    RankStocksByUpDays();
    EXPECT_EQ(List(), "JJJ\r\n");
    EXPECT_EQ(Records(), "JJJ\r\n 205 \r\nBuy\r\nUU\r\n");
}

TEST_F(UpDayRankingTest, OnlyTheFirstThousandRecordsAreRanked) {
    // 1000 stocks at 10.0 %, then a 1001st at 50.0 %: it is not read.
    std::string status;
    for (int i = 1; i <= 1000; ++i) status += Status("S" + std::to_string(i), " 10", "Buy", "UU");
    PutStatus(status + Status("TOP", " 50", "Buy", "UU"));
    RankStocksByUpDays();
    const std::string list = List();
    EXPECT_EQ(list.substr(0, 10), "S1\r\nS2\r\nS3");
    EXPECT_EQ(list.find("TOP"), std::string::npos);
    // Per line "S", its number and CR LF: 1000 x 3 bytes plus the digits.
    EXPECT_EQ(list.size(), 1000u * 3u + (9u + 90u * 2u + 900u * 3u + 4u));
}

TEST_F(UpDayRankingTest, NothingListedLeavesBothFilesAbsent) {
    // Every stock above 80.0 %, and a missing status file: both outputs are
    // deleted first and never appended.
    PutFile("c/ZAREL/X/uprank.txt", "OLD\r\n");
    PutFile("c/ZAREL/X/uprank.res", "OLD\r\n");
    PutStatus(Status("AAA", " 85.3", "Buy", "UU") + Status("BBB", " 100", "", "UU"));
    RankStocksByUpDays();
    EXPECT_TRUE(NoOutputs());

    PutFile("c/ZAREL/X/uprank.txt", "OLD\r\n");
    DeleteFile("C:\\ZAREL\\X\\zarel99.res");
    RankStocksByUpDays();
    EXPECT_TRUE(NoOutputs());
}

}  // namespace
