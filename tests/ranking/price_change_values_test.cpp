// The price-change value files: one 5-line record per stock in each of
// "r21vals.RES", "r50vals.RES", "r100vals.RES" and "r250vals.RES".
#include "ranking/ranking.h"
#include "test_support.h"

namespace {

class PriceChangeValuesTest : public DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/ZAREL/X");
        S.StockFolder = "C:\\ZAREL\\X";
        S.Symbol = "SYM";
        // Close 50 on every day but the period bases and the newest day.
        for (int d = 1; d <= 200; ++d) S.Close[d] = 50;
        S.Close[200] = 60;
        S.Close[179] = 48;  // 21 days back from day 200
        S.Close[151] = 40;  // 49 days back
        S.Close[100] = 80;  // 100 days back
        // Op21 starts at day 21 with its odd first value; Ip21 starts at day 21.
        S.Op21[21] = 0.75;
        for (int d = 22; d <= 199; ++d) S.Op21[d] = 0.25;
        S.Op21[200] = -0.5;
        for (int d = 21; d <= 199; ++d) S.Ip21[d] = 0.5;
        S.Ip21[200] = 0.75;
    }
    std::string Record(const char* lines) { return std::string("SYM\r\n") + lines; }
};

TEST_F(PriceChangeValuesTest, RecordsOfOneStockWorkedByHand) {
    // A value file of an earlier run, in another case: the first stock deletes it.
    PutFile("c/ZAREL/X/R21VALS.RES", "OLD\r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
    S.FirstPipelineStock = true;
    S.DayCount = 200;
    WritePriceChangeValues();

    // The same symbol again (listed twice), now with 199 days.
    S.FirstPipelineStock = false;
    S.DayCount = 199;
    WritePriceChangeValues();

    // Day 200, 21 days:  change (60 - 48) / 48 = .25; Op21[200] = -.5, Ip21[200] = .75 (no means).
    // Day 199, 21 days:  change (50 - 50) / 50 = 0; Op21[199] = .25, Ip21[199] = .5.
    EXPECT_EQ(GetFile("c/ZAREL/X/r21vals.RES"),
              Record(" 60 \r\n .25 \r\n-.5 \r\n .75 \r\n") + Record(" 50 \r\n 0 \r\n .25 \r\n .5 \r\n"));
    EXPECT_FALSE(HasFile("c/ZAREL/X/R21VALS.RES"));
    // Day 200, 50 days:  change against day 151: (60 - 40) / 40 = .5;
    //   OBV (49 x .25 - .5) / 50 = 11.75 / 50 = .235;  IP (49 x .5 + .75) / 50 = 25.25 / 50 = .505.
    // Day 199:  change against day 150 = 0;  OBV 50 x .25 / 50 = .25;  IP .5.
    EXPECT_EQ(GetFile("c/ZAREL/X/r50vals.RES"),
              Record(" 60 \r\n .5 \r\n .235 \r\n .505 \r\n") + Record(" 50 \r\n 0 \r\n .25 \r\n .5 \r\n"));
    // Day 200, 100 days: change against day 100: (60 - 80) / 80 = -.25;
    //   OBV (99 x .25 - .5) / 100 = 24.25 / 100 = .2425;  IP (99 x .5 + .75) / 100 = 50.25 / 100 = .5025.
    EXPECT_EQ(GetFile("c/ZAREL/X/r100vals.RES"),
              Record(" 60 \r\n-.25 \r\n .2425 \r\n .5025 \r\n") + Record(" 50 \r\n 0 \r\n .25 \r\n .5 \r\n"));
    // Day 200, the file named for 250 days: change against day 1: (60 - 50) / 50 = .2;
    //   OBV over days 1..200: days 1..20 read 0, day 21 .75, 178 x .25 = 44.5, day 200 -.5:
    //   44.75 / 200 = .22375;  IP over days 21..200: 179 x .5 + .75 = 90.25 / 200 = .45125.
    // Day 199: the window is days 0..199 (day 0 reads 0), still divided by 200:
    //   OBV (.75 + 44.5) / 200 = .22625;  IP 179 x .5 / 200 = .4475.
    EXPECT_EQ(GetFile("c/ZAREL/X/r250vals.RES"), Record(" 60 \r\n .2 \r\n .22375 \r\n .45125 \r\n") +
                                                     Record(" 50 \r\n 0 \r\n .22625 \r\n .4475 \r\n"));
}

TEST_F(PriceChangeValuesTest, LaterStocksAppendToWhatTheFolderRunWrote) {
    PutFile("c/ZAREL/X/r50vals.RES", "EARLIER\r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n");
    S.FirstPipelineStock = false;
    S.DayCount = 199;
    WritePriceChangeValues();
    EXPECT_EQ(GetFile("c/ZAREL/X/r50vals.RES"),
              "EARLIER\r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n" + Record(" 50 \r\n 0 \r\n .25 \r\n .5 \r\n"));
}

}  // namespace
