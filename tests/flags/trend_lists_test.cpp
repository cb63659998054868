// The trend list families as a whole: the order in which a stock's lines and
// records are written, and which clearing pass deletes them.
#include <gtest/gtest.h>

#include "flags/flags.h"
#include "run/clearing_family.h"
#include "run/run.h"
#include "shared/price_windows.h"
#include "trend_lists_fixture.h"

// Every list and record file of the 38 families is blocked by a folder of its
// name, so the stock's first write ends the run with "Cannot write file"
// naming it; removing that folder and running again reaches the next write.
// The names in turn are the stock's writes in order.
TEST_F(TrendListsTest, ListsAndRecordsAreWrittenInFamilyOrder) {
    for (const auto& [list, record] : kTrendFamilyFiles) {
        MakeDir(std::string("c/ZAREL/T/") + list);
        MakeDir(std::string("c/ZAREL/T/") + record);
    }
    // PBHIGH: Kovi line rising to .2, AI/200 180, IP21 .3.
    // strong: price position .93 with OBV and IPA at .96 (record only).
    // STOCHBUY: %D 19 -> 21, the 30-week average rising under the close.
    // UP30: that average turning up (100.2, 100, 100.1), IP21 above .1.
    // pback30r: today's low 101 is 1.009 times the rising average.
    // clathigh: (102.1 - 101) / (102.2 - 101) = .917 of the bar.
    // upgap: 102.1 is 1.09% above yesterday's high of 101.
    S.PricePct = 0.93;
    S.ObvPct = S.IpaPct = 0.96;
    TwoDays(S.Ma21, 99, 100);
    S.Ai200 = 180;
    TwoDays(S.KoviLine, 0.19, 0.2);
    S.Ip21[N] = 0.3;
    TwoDays(TrendStochPctD, 19, 21);
    ThreeDays(S.Ma30Wk, 100.2, 100, 100.1);
    S.Close[N] = 102.1;
    LowsAndHighsWriter prices;
    prices.High[N] = 102.2;
    prices.Low[N] = 101;

    std::vector<std::string> writes;
    for (;;) {
        if (!CatchProgramEnd([] {
                WriteTrendBuyAndBearishLists();
                WriteTrendTurnAndBarLists();
            }))
            break;
        const std::vector<std::string> boxes = TakeEndingBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        const std::string prefix = "ERROR - Cannot write file C:\\ZAREL\\T\\";
        ASSERT_EQ(boxes[0].rfind(prefix, 0), 0u) << boxes[0];
        const std::string name = boxes[0].substr(prefix.size(), boxes[0].size() - prefix.size() - 1);
        writes.push_back(name);
        std::filesystem::remove(root_ / "c/ZAREL/T" / name);
        ResetFileLayer();
        ASSERT_LT(writes.size(), 80u);
    }
    const std::vector<std::string> expected = {
        "PBHIGH.TXT",   "PBHIGH.RES",   "strong.res", "STOCHBUY.txt", "STOCHBUY.res", "UP30.txt",  "UP30.res",
        "pback30r.txt", "pback30r.res", "clathigh.txt", "clathigh.res", "upgap.txt", "upgap.res"};
    EXPECT_EQ(writes, expected);
}

// The first clearing pass leaves no trend file of an earlier run.  The trend
// table names the bar list as "CLATHIGHS", which matches no file:
// "clathigh.txt" and "clathigh.res" go with the open/close files.
TEST_F(TrendListsTest, FirstClearingPassDeletesEveryTrendFile) {
    for (const auto& [list, record] : kTrendFamilyFiles) {
        PutFile(std::string("c/ZAREL/T/") + list, "OLD\r\n");
        PutFile(std::string("c/ZAREL/T/") + record, "OLD\r\n");
    }
    RunClearingFamily("DeleteTrendFlagFiles");
    EXPECT_EQ(FolderFiles(), (Files{"clathigh.txt", "clathigh.res"}));
    ClearPreviousResults();
    EXPECT_EQ(FolderFiles(), Files{"vdate.VAL"});
}
