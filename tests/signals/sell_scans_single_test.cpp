// The sell-scan frame (start day, skip and end, what the recorder makes of a
// hit) and the single-day sell tests S3, S4, S6, S7, S12, S16 and S18, on the
// quiet 200-day history bent on chosen days.
#include "sell_scan_fixture.h"

namespace {

constexpr int kN = 200;

class SellSingleTest : public SellScanTest {};

// S4 on the quiet history: Ma30Wk 100, so a close of 97 is under 98 and the
// quiet closes of 100 are above it.
void CloseAt97(int d) { S.Close[d] = 97; }

TEST_F(SellSingleTest, SkipRuleKeepsTodayAfterAnOldHit) {
    // Hits on N-7 and N: the skip after N-7 goes on at N-1, which is no hit;
    // N is one (N-1..N-3 close above 98).  N-7 is dropped, N listed.
    LoadQuietHistory(kN);
    CloseAt97(kN - 7);
    CloseAt97(kN);
    RunScan(ScanS4Ma30WkBreakdown);
    EXPECT_EQ(hits, (Hits{{"S4", kN - 7}, {"S4", kN}}));
    EXPECT_EQ(List("S4"), "ABC\r\n");
    EXPECT_FALSE(HasFile("c/ZAREL/histS4.txt"));
    EXPECT_EQ(Records(),
              "ABC\r\nS4\r\n 97 \r\n-3 \r\n 200 \r\n .2 \r\n .97 \r\n .2 \r\n 4/ 21/ 2006\r\n");
}

TEST_F(SellSingleTest, SkipRulePassesOverTheFiveDaysAfterAHit) {
    // Hits on N-3 and N: after N-3 the next day examined is N+3, so only the
    // recent hit of N-3 is written.
    LoadQuietHistory(kN);
    CloseAt97(kN - 3);
    CloseAt97(kN);
    RunScan(ScanS4Ma30WkBreakdown);
    EXPECT_EQ(hits, (Hits{{"S4", kN - 3}}));
    EXPECT_EQ(RecentList("S4"), "ABC\r\n");
    EXPECT_FALSE(HasFile("c/ZAREL/S4.txt"));
    EXPECT_FALSE(HasFile("c/ZAREL/ALLSIG.RES"));

    // N lies five days after N-5 and is passed over; six days after N-6 it is
    // examined again.  (S18's day test looks at days i-1 and i only.)
    for (int first : {kN - 5, kN - 6}) {
        hits.clear();
        LoadQuietHistory(kN);
        for (int d : {first, kN}) {
            SetBar(d - 1, 100, 101, 100.5);
            SetBar(d, 95, 99, 96);
            S.Volume[d] = 1200;
        }
        RunScan(ScanS18GapDownWeakClose);
        if (first == kN - 5) EXPECT_EQ(hits, (Hits{{"S18", first}}));
        else EXPECT_EQ(hits, (Hits{{"S18", first}, {"S18", kN}}));
    }
}

TEST_F(SellSingleTest, HistoryShorterThanTheStartDayIsNotExamined) {
    for (int n : {169, 170}) {
        hits.clear();
        LoadQuietHistory(n);
        CloseAt97(n);
        RunScan(ScanS4Ma30WkBreakdown);
        if (n == 169) EXPECT_TRUE(hits.empty());
        else EXPECT_EQ(hits, (Hits{{"S4", 170}}));
    }
    // S16 starts at 152: a cross on day 151 is not seen.
    hits.clear();
    LoadQuietHistory(151);
    S.Ma21[150] = 101;
    S.Ma21[151] = 99;
    RunScan(ScanS16Ma21CrossesDownMa30Wk);
    EXPECT_TRUE(hits.empty());
}

TEST_F(SellSingleTest, BothS7ScansRecordTheSameDayTwice) {
    // Day N: Ma30Wk falls 100 -> 99.8 (slope 250 * -.2 / 100 = -.5), close 99
    // (.8 / 99.8 = .008 under it, and 99 - 99.8 = -.8 < -.5), ITRS 0, and a
    // close of 101 above Ma30Wk two days before.  Both tests hold; the retest
    // scan records first.
    LoadQuietHistory(kN);
    S.Ma30Wk[kN] = 99.8;
    S.Close[kN] = 99;
    S.ItrsCopy[kN] = 0;
    S.Close[kN - 2] = 101;
    RunScan(ScanS7FallingMa30WkRetest);
    RunScan(ScanS7FallingMa30WkBreak);
    EXPECT_EQ(hits, (Hits{{"S7", kN}, {"S7", kN}}));
    EXPECT_EQ(List("S7"), "ABC\r\nABC\r\n");
    const std::string record = "ABC\r\nS7\r\n 99 \r\n-1 \r\n 200 \r\n .2 \r\n .99 \r\n 0 \r\n 4/ 21/ 2006\r\n";
    EXPECT_EQ(Records(), record + record);
}

// S3 on day i: Ma50 falls 100 -> 99.8 (slope -.5), Ma21 drops to 60 with the
// close at 60 (ratio 1, under Ma50), ITRS 0, IP21 -.05; Ma30Wk as given.
void RallyToFallingMa50(int i, double ma30Wk) {
    S.Ma50[i] = 99.8;
    S.Ma21[i] = 60;
    S.Close[i] = 60;
    S.ItrsCopy[i] = 0;
    S.Ip21[i] = -0.05;
    S.Ma30Wk[i] = ma30Wk;
}

// S6 on day 190: a bar with the given low, high and close, a volume of 5000
// (or the given one) on the given day (average volume (199 * 1000 + 5000) /
// 200 = 1020, and 5000 > 2 * 1020); Ma21 100, ITRS .2.
void ReversalBar(double low, double high, double close, int spikeDay, double volume = 5000) {
    SetBar(190, low, high, close);
    S.Volume[spikeDay] = volume;
}

// S18 on day 190 after a bar 100..101 on day 189: a bar 95..99 (99 = .99 * 100).
void GapDown(double close, double volume) {
    SetBar(189, 100, 101, 100.5);
    SetBar(190, 95, 99, close);
    S.Volume[190] = volume;
}

TEST_F(SellSingleTest, EachTestOnItsEdges) {
    ExpectCases({
        {"S3 before day 150: a close 40 % under Ma30Wk still qualifies", ScanS3RallyToFallingMa50,
         [] { RallyToFallingMa50(149, 100); }, {{"S3", 149}}},
        {"S3 from day 150: (100 - 60) / 100 = .4 above .3 excludes", ScanS3RallyToFallingMa50,
         [] { RallyToFallingMa50(150, 100); }, {}},
        {"S3 from day 150: (85 - 60) / 85 = .294 qualifies", ScanS3RallyToFallingMa50,
         [] { RallyToFallingMa50(150, 85); }, {{"S3", 150}}},
        // The scan examines days from 76 on.
        {"S3 on day 76, its first day", ScanS3RallyToFallingMa50, [] { RallyToFallingMa50(76, 100); }, {{"S3", 76}}},
        {"S3 on day 75 is not examined", ScanS3RallyToFallingMa50, [] { RallyToFallingMa50(75, 100); }, {}},
        {"S3: IP21 -.02 is above -.03", ScanS3RallyToFallingMa50,
         [] { RallyToFallingMa50(160, 85); S.Ip21[160] = -0.02; }, {}},
        {"S6: a range of exactly .25, closing at its low", ScanS6ReversalOnVolume,
         [] { ReversalBar(100, 100.25, 100, 190); }, {{"S6", 190}}},
        {"S6: a range of .24 is too narrow", ScanS6ReversalOnVolume, [] { ReversalBar(100, 100.24, 100, 190); },
         {}},
        {"S6: close position (103 - 100) / 10 = .3 is not below .3", ScanS6ReversalOnVolume,
         [] { ReversalBar(100, 110, 103, 190); }, {}},
        {"S6: close position .2 qualifies", ScanS6ReversalOnVolume, [] { ReversalBar(100, 110, 102, 190); },
         {{"S6", 190}}},
        {"S6: the volume spike two days before is enough", ScanS6ReversalOnVolume,
         [] { ReversalBar(100, 110, 102, 188); }, {{"S6", 190}}},
        {"S6: a spike three days before is not", ScanS6ReversalOnVolume, [] { ReversalBar(100, 110, 102, 187); },
         {}},
        {"S6: 2011 above 2 * (199000 + 2011) / 200 = 2010.11", ScanS6ReversalOnVolume,
         [] { ReversalBar(100, 110, 102, 190, 2011); }, {{"S6", 190}}},
        {"S6: 2010 under 2 * (199000 + 2010) / 200 = 2010.1", ScanS6ReversalOnVolume,
         [] { ReversalBar(100, 110, 102, 190, 2010); }, {}},
        {"S6: close 112 above Ma21 * 1.11", ScanS6ReversalOnVolume, [] { ReversalBar(110, 130, 112, 190); }, {}},
        {"S12: ITRS -.29 then -.31 with IP21 -.11", ScanS12ItrsBreakdown,
         [] { S.ItrsCopy[189] = -0.29; S.ItrsCopy[190] = -0.31; S.Ip21[190] = -0.11; }, {{"S12", 190}}},
        {"S12: ITRS exactly -.3 the day before", ScanS12ItrsBreakdown,
         [] { S.ItrsCopy[189] = -0.3; S.ItrsCopy[190] = -0.31; S.Ip21[190] = -0.11; }, {}},
        {"S12: ITRS exactly -.3 on the day", ScanS12ItrsBreakdown,
         [] { S.ItrsCopy[189] = -0.29; S.ItrsCopy[190] = -0.3; S.Ip21[190] = -0.11; }, {}},
        {"S16: Ma21 101 -> 99 through Ma30Wk 100", ScanS16Ma21CrossesDownMa30Wk,
         [] { S.Ma21[189] = 101; S.Ma21[190] = 99; }, {{"S16", 190}}},
        {"S16: equal averages the day before give no cross", ScanS16Ma21CrossesDownMa30Wk,
         [] { S.Ma21[190] = 99; }, {}},
        {"S16: equal averages on the day give no cross", ScanS16Ma21CrossesDownMa30Wk,
         [] { S.Ma21[189] = 101; }, {}},
        {"S18: high .99 * previous low, volume 1.2 times, close at a quarter", ScanS18GapDownWeakClose,
         [] { GapDown(96, 1200); }, {{"S18", 190}}},
        {"S18: close above the bottom quarter", ScanS18GapDownWeakClose, [] { GapDown(96.01, 1200); }, {}},
        {"S18: volume under 1.2 times", ScanS18GapDownWeakClose, [] { GapDown(96, 1199); }, {}},
        {"S7 retest: ITRS .11 is above .1", ScanS7FallingMa30WkRetest,
         [] { S.Ma30Wk[190] = 99.8; S.Close[190] = 99; S.ItrsCopy[190] = 0.11; }, {}},
        {"S7 break: slope -.25 is not down enough", ScanS7FallingMa30WkBreak,
         [] { S.Ma30Wk[190] = 99.9; S.Close[190] = 99; S.Close[188] = 101; }, {}},
    });
}

}  // namespace
