// S8 and S10: the series they rebuild (the 20-day stochastic, OBV) and their
// tests, on small hand-worked histories.
#include "sell_scan_fixture.h"

namespace {

constexpr int kN = 200;

class SellDivergenceTest : public SellScanTest {};

TEST_F(SellDivergenceTest, S8RebuildsThe20DayStochasticRounded) {
    // Day d: low d, high d + 2, close d + 1, for d = 1..30.  From day 20 the
    // lowest low is d - 19 and the highest high d + 2: each day's close lies
    // 20 above its lowest low in a range of 21.
    // Day 20: the emptied days 18 and 19 add their whole closes (19, 20) and
    // no range: 100 * (20 + 20 + 19) / 21 = 280.952... -> 281.
    // Day 21: 100 * (20 + 20 + 20) / (21 + 21) = 142.857... -> 142.9.
    // Day 22: 100 * 60 / 63 = 95.238... -> 95.2.
    LoadQuietHistory(30);
    for (int d = 1; d <= 30; ++d) SetBar(d, d, d + 2, d + 1);
    for (int d = 0; d <= 272; ++d) S.StochPctD[d] = S.StochLowestLow[d] = S.StochHighestHigh[d] = 7;
    ScanS8BearishDivergence();
    EXPECT_EQ(S.StochPctD[20], 281);
    EXPECT_EQ(S.StochPctD[21], 142.9);
    EXPECT_EQ(S.StochPctD[22], 95.2);
    EXPECT_EQ(S.StochPctD[30], 95.2);
    EXPECT_EQ(S.StochLowestLow[20], 1);
    EXPECT_EQ(S.StochHighestHigh[20], 22);
    EXPECT_EQ(S.StochLowestLow[30], 11);
    EXPECT_EQ(S.StochHighestHigh[30], 32);
    for (const DaySeries* s : {&S.StochPctD, &S.StochLowestLow, &S.StochHighestHigh}) {
        for (int d = 1; d <= 19; ++d) EXPECT_TRUE((*s)[d].empty()) << d;
        for (int d = 31; d <= 270; ++d) EXPECT_TRUE((*s)[d].empty()) << d;
    }
    // Rising closes: OBV rebuilt from day 0, so day 1 adds its volume too.
    EXPECT_EQ(S.Obv[1], 1000);
    EXPECT_EQ(S.Obv[30], 30000);
}

// Day 200 closes at 101, a new 25-day closing high over day 180's 100.5, with
// a high of 104 (Ma21 100 * (1 + .5 * .08)).  Rebuilt OBV: 1000 on the quiet
// days, 1000 + 5000 = 6000 on day 180 (up on 5000), 6000 - 500 = 5500 from
// day 181 (down on 500), 5500 + 100 = 5600 on day 200: below 6000.  The
// accumulation line 10 on day 190 and 5 on day 200.  %D of day 200:
// 100 * (2 + 1 + 1) / (5 + 2 + 2) = 44.4 (bar 99..104 and two quiet bars),
// below the quiet days' 100 * 3 / 6 = 50.
std::function<void()> Divergence(double close200, double high200, double band) {
    return [=] {
        S.Close[180] = 100.5;
        S.Volume[180] = 5000;
        S.Volume[181] = 500;
        SetBar(kN, 99, high200, close200);
        S.Volume[kN] = 100;
        S.Ipa[190] = 10;
        S.Ipa[kN] = 5;
        S.SymbolBandUp = band;
    };
}

TEST_F(SellDivergenceTest, S8OnItsEdges) {
    const Hits hit{{"S8", kN}};
    ExpectCases({
        {"a new closing high that nothing confirms", ScanS8BearishDivergence, Divergence(101, 104, 0.08), hit},
        {"a close equal to the 25-day high", ScanS8BearishDivergence, Divergence(100.5, 104, 0.08), {}},
        {"with the band .12 the high must reach 106", ScanS8BearishDivergence, Divergence(101, 104, 0.12), {}},
        {"with the band .12 a high of 106", ScanS8BearishDivergence, Divergence(101, 106, 0.12), hit},
        // %D 100 * (4.9 + 1 + 1) / (5 + 2 + 2) = 76.7 above day 180's
        // 100 * (1.5 + 1 + 1) / 6 = 58.3.
        {"a stochastic at its high confirms the close", ScanS8BearishDivergence, Divergence(103.9, 104, 0.08),
         {}},
        {"the accumulation line at a new high confirms it", ScanS8BearishDivergence,
         [] {
             Divergence(101, 104, 0.08)();
             S.Ipa[kN] = 11;
         },
         {}},
    });
}

TEST_F(SellDivergenceTest, S10NeedsCloseObvAndAccumulationAtTheirLows) {
    ExpectCases({
        // Quiet closes: the rebuilt OBV stays 1000 and the accumulation line
        // 0, so day 200 has all three equal to their lows of the 129 days
        // before, which counts.
        {"ties count as lows", ScanS10TripleLow, [] { S.Ip21[kN] = -0.1; }, {{"S10", kN}}},
        {"IP21 -.09 is not at most -.1", ScanS10TripleLow, [] { S.Ip21[kN] = -0.09; }, {}},
        // Day 150 closes up at 101 on 1000 (OBV 2000) and day 151 back down at
        // 100 on 1 (OBV 1999 from there on): day 200's close is at its low
        // again, but its OBV is above the 1000 of days 71..149.
        {"OBV above its low", ScanS10TripleLow,
         [] {
             S.Close[150] = 101;
             S.Volume[151] = 1;
             S.Ip21[kN] = -0.1;
         },
         {}},
        {"the accumulation line above its low of -1 on day 100", ScanS10TripleLow,
         [] {
             S.Ipa[100] = -1;
             S.Ip21[kN] = -0.1;
         },
         {}},
        // The 129 days before day 200 are days 71 to 199: a low of the
        // accumulation line on either end day keeps day 200 from its low, one
        // on day 70 lies outside them.
        {"the accumulation line's low on day N-1", ScanS10TripleLow,
         [] {
             S.Ipa[kN - 1] = -1;
             S.Ip21[kN] = -0.1;
         },
         {}},
        {"the accumulation line's low on day N-129", ScanS10TripleLow,
         [] {
             S.Ipa[kN - 129] = -1;
             S.Ip21[kN] = -0.1;
         },
         {}},
        {"the accumulation line's low on day N-130, before the 129 days", ScanS10TripleLow,
         [] {
             S.Ipa[kN - 130] = -1;
             S.Ip21[kN] = -0.1;
         },
         {{"S10", kN}}},
    });
}

TEST_F(SellDivergenceTest, S10EndsAtItsFirstHitEvenWhenDropped) {
    // IP21 -.1 on days N-10 and N: N-10 ends the scan and the recorder drops
    // it, so nothing is written.
    LoadQuietHistory(kN);
    S.Ip21[kN - 10] = S.Ip21[kN] = -0.1;
    ScanS10TripleLow();
    EXPECT_EQ(hits, (Hits{{"S10", kN - 10}}));
    EXPECT_FALSE(HasFile("c/ZAREL/S10.txt"));
    EXPECT_FALSE(HasFile("c/ZAREL/histS10.txt"));
    EXPECT_FALSE(HasFile("c/ZAREL/ALLSIG.RES"));

    // Without the early day, day N is listed.
    hits.clear();
    S.Ip21[kN - 10] = 0.2;
    ScanS10TripleLow();
    EXPECT_EQ(hits, (Hits{{"S10", kN}}));
    EXPECT_EQ(List("S10"), "ABC\r\n");
}

TEST_F(SellDivergenceTest, ShortHistoryStillRebuildsObv) {
    // 129 days: S10 examines nothing but OBV is rebuilt (a fall of 1000 on
    // day 129 from the 1000 the quiet days hold).
    LoadQuietHistory(129);
    S.Close[129] = 99;
    S.Ip21[129] = -0.5;
    ScanS10TripleLow();
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(S.Obv[1], 1000);
    EXPECT_EQ(S.Obv[128], 1000);
    EXPECT_EQ(S.Obv[129], 0);
}

}  // namespace
