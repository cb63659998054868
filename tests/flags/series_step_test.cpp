// The series step on small stocks worked by hand.
#include <gtest/gtest.h>

#include "flags/core_lists.h"
#include "flags/flag_record.h"
#include "flags/flags.h"
#include "stock_fixture.h"

namespace {
using Files = std::set<std::string>;
}  // namespace

// F1 "UPR" over 210 days: close 100+d, high = close, low = close - 1, volume 1000.
TEST_F(StockTest, SteadyRiseSeries) {
    LoadSteadyRise();
    ComputeSeriesAndWriteCoreLists();
    // Averages: Ma21[21] = mean of closes 101..121 = 111; Ma21[210] = mean 290..310
    // = 300; Ma50[50] = mean 101..150 = 125.5, Ma50[210] = mean 261..310 = 285.5;
    // the 30-week line has 149 days: Ma30Wk[149] = mean 101..249 = 175,
    // Ma30Wk[210] = mean 162..310 = 236; Ma200[200] = 200.5, Ma200[210] = 210.5.
    EXPECT_TRUE(S.Ma21[20].empty());
    EXPECT_EQ(S.Ma21[21], 111);
    EXPECT_EQ(S.Ma21[210], 300);
    EXPECT_TRUE(S.Ma50[49].empty());
    EXPECT_EQ(S.Ma50[50], 125.5);
    EXPECT_EQ(S.Ma50[210], 285.5);
    EXPECT_TRUE(S.Ma30Wk[148].empty());
    EXPECT_EQ(S.Ma30Wk[149], 175);
    EXPECT_EQ(S.Ma30Wk[210], 236);
    EXPECT_TRUE(S.Ma200[199].empty());
    EXPECT_EQ(S.Ma200[200], 200.5);
    EXPECT_EQ(S.Ma200[210], 210.5);
    EXPECT_TRUE(S.VolumeMa50[49].empty());
    EXPECT_EQ(S.VolumeMa50[50], 1000);

    // OBV: day 1 Empty, then +1000 a day: Obv[d] = 1000 (d - 1).
    EXPECT_TRUE(S.Obv[1].empty());
    EXPECT_EQ(S.Obv[2], 1000);
    EXPECT_EQ(S.Obv[210], 209000);
    EXPECT_EQ(S.ObvNewHigh, "YES");
    // OP21: day 21 = (0 + 1000 + ... + 20000) / 21000 = 210000 / 21000 = 10;
    // day 22 = (Obv[22] - Obv[1]) / 21000 = 1.  Its average from day 42 = 1.
    EXPECT_TRUE(S.Op21[20].empty());
    EXPECT_EQ(S.Op21[21], 10);
    EXPECT_EQ(S.Op21[22], 1);
    EXPECT_TRUE(Op21Ma21[41].empty());
    EXPECT_EQ(Op21Ma21[42], 1);

    // Accumulation: ((C - L) - (H - C)) * V / (H - L) = 1000 a day, so IP21 = 1
    // from day 21, the Kovi line = 1 from day 41, and IPA = 1000 d:
    // 4-day mean 1000 (d - 1.5) minus 10-day mean 1000 (d - 4.5) = 3000.
    EXPECT_TRUE(S.Ip21[20].empty());
    EXPECT_EQ(S.Ip21[21], 1);
    EXPECT_EQ(S.Ip21[210], 1);
    EXPECT_TRUE(S.KoviLine[40].empty());
    EXPECT_EQ(S.KoviLine[41], 1);
    EXPECT_EQ(S.Ipa[210], 210000);
    EXPECT_TRUE(S.IpaOscCopy[9].empty());
    EXPECT_EQ(S.IpaOsc[10], 3000);
    EXPECT_EQ(S.IpaOscCopy[10], 3000);

    // ITRS (the DJI change is 0): day 51 = 50/101 = .49505 -> .495; day 209 =
    // 50/259 = .19305 -> .193; day 210 = 50/260 = .19231 -> .192.
    EXPECT_TRUE(S.Itrs[50].empty());
    EXPECT_TRUE(S.ItrsCopy[50].empty());
    EXPECT_EQ(S.Itrs[51], 0.495);
    EXPECT_EQ(S.Itrs[209], 0.193);
    EXPECT_EQ(S.ItrsCopy[210], 0.192);

    // Stochastics: 5-day window low 95+d, high 100+d, close 100+d: %K = %D = 100;
    // 20-day: low 80+d, high 100+d: %K = 100.  The 20-day %D of day 200 reaches
    // days 198 and 199, which hold no window: A = 20 + 299 + 298 = 617, B = 20,
    // 100 * (617 / 20) = 3085; from day 202 it is 60 / 60 -> 100.
    EXPECT_TRUE(S.StochPctD[199].empty());
    EXPECT_EQ(S.StochPctD[200], 3085);
    EXPECT_EQ(S.StochPctD[202], 100);
    EXPECT_EQ(S.StochPctD[210], 100);
    EXPECT_EQ(S.PctD5Today, 100);
    EXPECT_EQ(S.PctD5Yesterday, 100);
    EXPECT_EQ(S.PctK5Today, 100);
    EXPECT_EQ(S.PctK5Yesterday, 100);
    EXPECT_EQ(S.PctK20Today, 100);

    // Newest day: change 310 - 309 = 1; 310 / 300 = 1.0333 -> 1.03; IP21 > 0 on
    // days 21..210: 190 of the last 200, all of the last 50; every close, OBV and
    // IPA is the highest of its 100 days: 100 percent.
    EXPECT_EQ(S.DayChange, 1);
    EXPECT_EQ(S.LaMa, 1.03);
    EXPECT_EQ(S.Ma50State, "AR");
    EXPECT_EQ(S.Ai200, 190);
    EXPECT_EQ(S.Ai50, 50);
    EXPECT_EQ(S.Ai200Copy, 190);
    EXPECT_EQ(S.PricePct, 100);
    EXPECT_EQ(S.ObvPct, 100);
    EXPECT_EQ(S.IpaPct, 100);

    // Lists: ITRS above 0, IP21 1 above .25 and above .6.  OP21 equals its
    // average (no OP21 list); the recent highs (309) exceed the older ones (300),
    // so no break-out; IP21 equals its earlier highest (no new high).  All four
    // averages rise and lie below the close; ITRS has fallen since day 51, so
    // today's is its new low.
    EXPECT_EQ(FolderFiles(), (Files{"IP21ov25.TXT", "ipov60.TXT", "itrsposi.txt", "twentyup.TXT", "ov21dma.TXT",
                                    "fiftyup.TXT", "ov50dma.TXT", "thirtyup.TXT", "ov30wkma.TXT", "twohunup.TXT",
                                    "ov200da.TXT", "itrsnl.txt", "itrsnl.res"}));
    EXPECT_EQ(Folder("itrsposi.txt"), "UPR\r\n");
    EXPECT_EQ(Folder("ipov60.TXT"), "UPR\r\n");
}

// F2 "DNR" over 210 days: close = low = 320-d, high 321-d, volume 1000.
TEST_F(StockTest, SteadyFallSeriesAndRecord) {
    LoadSteadyFall();
    ComputeSeriesAndWriteCoreLists();
    // Ma21 = mean of 130..110 = 120; Ma50 = mean 159..110 = 134.5; Ma30Wk = mean
    // 258..110 = 184; Ma200 = mean 309..110 = 209.5.
    EXPECT_EQ(S.Ma21[210], 120);
    EXPECT_EQ(S.Ma50[210], 134.5);
    EXPECT_EQ(S.Ma30Wk[210], 184);
    EXPECT_EQ(S.Ma200[210], 209.5);
    // OBV -1000 (d - 1); OP21[21] = -210000 / 21000 = -10, later days -1.
    EXPECT_EQ(S.Obv[210], -209000);
    EXPECT_EQ(S.Op21[21], -10);
    EXPECT_EQ(S.Op21[22], -1);
    EXPECT_EQ(S.ObvNewHigh, "NO");
    // Accumulation (0 - 1) * 1000 / 1 = -1000 a day: IP21 = -1, no day above 0,
    // so AI/200 and AI/50 stay Empty.
    EXPECT_EQ(S.Ip21[210], -1);
    EXPECT_EQ(S.KoviLine[210], -1);
    EXPECT_TRUE(S.Ai200.empty());
    EXPECT_TRUE(S.Ai50.empty());
    EXPECT_TRUE(S.Ai200Copy.empty());
    // ITRS day 209: -50/161 = -.31056 -> -.311; day 210: -50/160 = -.3125 -> -.312.
    EXPECT_EQ(S.Itrs[209], -0.311);
    EXPECT_EQ(S.Itrs[210], -0.312);
    // The close is the window low every day: every %K and %D is 0.
    EXPECT_EQ(S.StochPctD[210], 0);
    EXPECT_FALSE(S.StochPctD[210].empty());
    EXPECT_EQ(S.PctK20Today, 0);
    EXPECT_EQ(S.PctD5Today + S.PctD5Yesterday + S.PctK5Today + S.PctK5Yesterday, 0);
    // 110 / 120 = .9167 -> .92; the close is the lowest of 100 days.
    EXPECT_EQ(S.DayChange, -1);
    EXPECT_EQ(S.LaMa, 0.92);
    EXPECT_EQ(S.Ma50State, "BF");
    EXPECT_EQ(S.PricePct, 0);
    EXPECT_FALSE(S.PricePct.empty());

    // All four averages fall and lie above the close; ITRS is at its lowest.
    EXPECT_EQ(FolderFiles(), (Files{"IP21un25.TXT", "itrsnega.txt", "twentydn.TXT", "be21dma.TXT", "fiftydn.TXT",
                                    "un50dma.TXT", "thirtydn.TXT", "un30wkma.TXT", "twohundn.TXT", "un200da.TXT",
                                    "itrsnl.txt", "itrsnl.res"}));

    // The record of this stock: Empty AI/200 gives an empty seventh line, and a
    // writer without a %D ends with two empty lines.
    AppendFlagRecord("check.res");
    EXPECT_EQ(Folder("check.res"), "DNR\r\n 110 \r\n-1 \r\n 0 \r\n 0 \r\n 0 \r\n\r\n-1 \r\n .92 \r\n\r\n\r\n");
}

TEST_F(StockTest, SteadyRiseRecordBytes) {
    LoadSteadyRise();
    ComputeSeriesAndWriteCoreLists();
    AppendFlagRecord("check.res");
    EXPECT_EQ(Folder("check.res"), "UPR\r\n 310 \r\n 1 \r\n 100 \r\n 100 \r\n 100 \r\n 190 \r\n 1 \r\n 1.03 \r\n\r\n\r\n");
}

// Histories of 199 and 200 days: the stochastic passes and the 200-day average
// start at day 200.
TEST_F(StockTest, ShortestHistories) {
    LoadSteadyRise(199);
    ComputeSeriesAndWriteCoreLists();
    for (int d = 1; d <= 272; ++d) {
        EXPECT_TRUE(S.Ma200[d].empty()) << d;
        EXPECT_TRUE(S.StochPctD[d].empty()) << d;
    }
    EXPECT_EQ(S.PctD5Today + S.PctD5Yesterday + S.PctK5Today + S.PctK5Yesterday + S.PctK20Today, 0);
    EXPECT_EQ(S.Ai200, 179);  // days 21..199

    ResetSharedData();
    LoadSteadyRise(200);
    ComputeSeriesAndWriteCoreLists();
    EXPECT_TRUE(S.Ma200[199].empty());
    EXPECT_EQ(S.Ma200[200], 200.5);
    // Day 199 holds no 5-day window: yesterday's values are 0.  Today's %D takes
    // the whole closes of days 198 and 199: A = 5 + 299 + 298 = 602, B = 5,
    // 100 * 120.4 = 12040.
    EXPECT_EQ(S.PctK5Yesterday, 0);
    EXPECT_EQ(S.PctD5Yesterday, 0);
    EXPECT_EQ(S.PctK5Today, 100);
    EXPECT_EQ(S.PctD5Today, 12040);
}

// Today's IP21 through its two roundings, and what AI/200 counts.
TEST_F(StockTest, TodaysIp21RoundedTwiceAndCounted) {
    struct Case {
        double accumToday;  // the only nonzero accumulation value (on day 210)
        double ip21;        // today's IP21 in the end
        double ai200;       // 0 for Empty
    } cases[] = {
        // 21 / 21000 = .001: stays .001 at 3 decimals, counted; 0 at 2 decimals.
        {21, 0, 1},
        // 8.4 / 21000 = .0004 -> 0 at 3 decimals: not counted, AI/200 Empty.
        {8.4, 0, 0},
        // 2624.16 / 21000 = .12496 -> .125 -> .13 (not .12).
        {2624.16, 0.13, 1},
    };
    for (const Case& c : cases) {
        ResetSharedData();
        LoadSteadyFall();
        for (int d = 1; d <= 210; ++d) S.DailyAccum[d] = 0;
        S.DailyAccum[210] = c.accumToday;
        ComputeSeriesAndWriteCoreLists();
        EXPECT_EQ(S.Ip21[210], c.ip21) << c.accumToday;
        EXPECT_EQ(S.Ai200.empty(), c.ai200 == 0) << c.accumToday;
        EXPECT_EQ(S.Ai200, c.ai200) << c.accumToday;
        EXPECT_EQ(S.Ai50, c.ai200) << c.accumToday;
    }
}

// A flat 100-day IPA leaves all three positions at 0, although the close and
// OBV stand at the top of their ranges.
TEST_F(StockTest, FlatRangeZeroesAllThreePositions) {
    LoadSteadyRise();
    for (int d = 111; d <= 210; ++d) S.DailyAccum[d] = 0;
    ComputeSeriesAndWriteCoreLists();
    EXPECT_EQ(S.PricePct, 0);
    EXPECT_EQ(S.ObvPct, 0);
    EXPECT_EQ(S.IpaPct, 0);
    EXPECT_FALSE(S.IpaPct.empty());
}

// The range searches start from fixed values, and values beyond them keep the
// start value as the extreme.  Volume 100000 and close 100+d up to day 209, then
// a fall on day 210 (high 310, low 307, close 308) on volume 5000000.
// OBV: 100000 (d - 1) up to 20800000 on day 209, 15800000 today; all of days
// 111..210 lie above 999999, so the lowest stays 999999:
// (15800000 - 999999) / (20800000 - 999999) = .7475 -> 75 (not 49 from the
// window's own lowest 11000000).
// IPA: 100000 d up to 20900000, today's accumulation (1 - 2) * 5000000 / 3,
// IPA 19233333.33; all lie above the lowest's start 9999999:
// (19233333.33 - 9999999) / (20900000 - 9999999) = .8471 -> 85 (not 83).
// Close: (308 - 211) / (309 - 211) = .9898 -> 99.
TEST_F(StockTest, RangeSearchesStartFromFixedValues) {
    LoadStock("BIG", 210, [](int d) { return Bar{100000, 100.0 + d, 99.0 + d, 100.0 + d}; });
    SetDay(210, Bar{5000000, 310, 307, 308});
    ComputeSeriesAndWriteCoreLists();
    EXPECT_EQ(S.ObvPct, 75);
    EXPECT_EQ(S.IpaPct, 85);
    EXPECT_EQ(S.PricePct, 99);
    EXPECT_EQ(S.ObvNewHigh, "NO");
}

// Ma50State is worked out afresh: a 50-day average that did not move leaves it
// empty even after a stock that was "AR".
TEST_F(StockTest, Ma50StateEmptyWhenAverageUnchanged) {
    LoadSteadyRise();
    ComputeSeriesAndWriteCoreLists();
    ASSERT_EQ(S.Ma50State, "AR");
    // Close[210] = Close[160] = 260: the rolling sum adds 260 and drops 260.
    SetDay(210, Bar{1000, 260, 259, 260});
    ComputeSeriesAndWriteCoreLists();
    EXPECT_EQ(S.Ma50[210], S.Ma50[209]);
    EXPECT_EQ(S.Ma50State, "");
}

// A close equal to its 50-day average is neither above nor below it: the state
// stays empty whether the average falls or rises.  The close x of day 210 that
// its own average meets: the 49 closes before it in the average sum to 49 times
// their middle m, so (49 m + x) / 50 = x at x = m.
TEST_F(StockTest, Ma50StateEmptyWhenTheCloseEqualsTheAverage) {
    struct Case {
        const char* name;
        bool fall;     // the steady fall, else the steady rise
        double close;  // the middle of days 161..209's closes
        double averageBefore;
    } cases[] = {
        // Closes 159..111: the average falls from 135.5 to 135.
        {"a falling average", true, 135, 135.5},
        // Closes 261..309: the average rises from 284.5 to 285.
        {"a rising average", false, 285, 284.5},
    };
    for (const Case& c : cases) {
        ResetSharedData();
        c.fall ? LoadSteadyFall() : LoadSteadyRise();
        SetDay(210, Bar{1000, c.close + 1, c.close - 1, c.close});
        ComputeSeriesAndWriteCoreLists();
        ASSERT_EQ(S.Ma50[210], c.close) << c.name;
        ASSERT_EQ(S.Ma50[209], c.averageBefore) << c.name;
        EXPECT_EQ(S.Ma50State, "") << c.name;
    }
}

// A window whose highest high equals its lowest low is widened: by .00001 in the
// 5-day pass and by .000001 in the 20-day pass.  Days 181..210 have high = low =
// 10, today's close 10.000005: 5-day %K = 100 * .000005 / .00001 = 50, 20-day
// %K = 100 * .000005 / .000001 = 500.
TEST_F(StockTest, FlatStochasticWindowsAreWidened) {
    LoadSteadyRise();
    for (int d = 181; d <= 210; ++d) SetDay(d, Bar{1000, 10, 10, 10});
    S.Close[210] = 10.000005;
    ComputeSeriesAndWriteCoreLists();
    EXPECT_EQ(S.PctK5Today, 50);
    EXPECT_EQ(S.PctK20Today, 500);
    EXPECT_EQ(S.PctK5Yesterday, 0);
}
