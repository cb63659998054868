// The single-test buy scans on hand-worked histories: which of days N - 1 and
// N (or of their own days) hit, and what their after-a-hit rule leaves in
// today's list, the recent-hit list and "ALLSIG.RES".
//
// Every case starts from the quiet stock of the fixture (close 10, range
// 9.5..10.5, volume 1000, the four averages at 10.2, IP21 and ITRS 0,
// SymbolBandDown -.08, N = 200) and changes a few days.
#include <string>
#include <vector>

#include "scan_test_support.h"
#include "shared/price_windows.h"
#include "signals/scans.h"

namespace {

class BuyScansSingleTest : public ScanTest {
protected:
    struct Case {
        const char* what;
        SignalScanCall scan;
        const char* label;
        void (*change)();
        int list;  // lines in today's list (and records in "ALLSIG.RES")
        int hist;  // lines in the recent-hit list
    };

    void Check(const Case& c) {
        QuietStock();
        c.change();
        c.scan();
        EXPECT_EQ(ListLines(c.label), c.list) << c.what;
        EXPECT_EQ(HistLines(c.label), c.hist) << c.what;
        EXPECT_EQ(RecordLabels(), std::vector<std::string>(size_t(c.list), c.label)) << c.what;
        DeleteSignalOutputs({c.label});
    }
};

constexpr int N = kScanToday;

// B3: the close crosses above Ma50 on day N (10 < 10.2 the day before, 10.5 > 10.2).
void B3Cross() {
    S.Close[N] = 10.5;
    S.ItrsCopy[N] = 0.1;
    S.Ip21[N] = 0.31;
}
// B4: Ma50 10 -> 10.02 is a slope of 250 * .02 / 10 = .5 (>= .45); a close of
// 9 below the average qualifies; ITRS .11, IP21 .26.
void B4Pullback() {
    S.Ma50[N - 1] = 10;
    S.Ma50[N] = 10.02;
    S.Close[N] = 9;
    S.ItrsCopy[N] = 0.11;
    S.Ip21[N] = 0.26;
}
// B6 on day N: range .7 (10.2 - 9.5), close position .6 / .7 = .857; the close
// 10.1 lies below Ma30Wk and the low 9.5 not above 10.2 * .96 = 9.792; 10.1 is
// at most Ma21 and at least 10.2 * .89 = 9.078.  Volume 3000 on day N - 2:
// the average is (199 * 1000 + 3000) / 200 = 1010, and 3000 > 2020.
void B6Reversal() {
    SetBar(N, 10.1, 10.2, 9.5, 1000);
    S.Volume[N - 2] = 3000;
}
// B7: Ipa[d] = d makes its 50-day average d - 24.5: 175.5 > 174.5 > 173.5 and
// 175.5 > 1.1 * 154.5 = 169.95; the close 9.4 is 9.4 / 10.2 - 1 = -.078 from
// Ma21, at most .85 * -.08 = -.068.
void B7Rising() {
    for (int d = 1; d <= N; ++d) S.Ipa[d] = d;
    S.Close[N] = 9.4;
}
// B9: the low 9.4 is at most 10.2 * (1 + .9 * -.08) = 9.4656; ITRS -.1 and
// IP21 0 are at their limits.
void B9Deep() {
    LowsAndHighsWriter prices;
    prices.Low[N] = 9.4;
    S.ItrsCopy[N] = -0.1;
}
// B14: 10.5 > 10.2 + .25 after three closes of 10 at or below Ma30Wk; days
// 170..199 have no 200-day average (0) and day 200 has 10.4.
void B14Reclaim() {
    SetBar(N, 10.5, 11, 10, 1000);
    S.Ma200.clear(1, N - 1);
    S.Ma200[N] = 10.4;
}
// B15: Ma30Wk 10 -> 10.01 is a slope of .25; the low 10.1 lies
// (10.1 - 10.01) / 10.01 = .009 above it, the close 10.2 at or above it.
void B15Test() {
    S.Ma30Wk[N - 1] = 10;
    S.Ma30Wk[N] = 10.01;
    SetBar(N, 10.2, 10.5, 10.1, 1000);
}
// B16: Ma21 10.1 below Ma30Wk 10.2 on day N - 1, 10.3 above it on day N.
void B16Cross() {
    S.Ma21[N - 1] = 10.1;
    S.Ma21[N] = 10.3;
}
// B17 on both days: .25 > 0 + .2 on N - 1 and .3 > 0 + .2 on N.
void B17BothDays() {
    S.Ip21[N - 1] = 0.25;
    S.Ip21[N] = 0.3;
}
// B18: the low 10.7 is at least 1.01 * 10.5 = 10.605; volume 1200 is
// 1.2 * 1000; the close lies at (11.05 - 10.7) / .4 = .875 of the range.
void B18Gap() { SetBar(N, 11.05, 11.1, 10.7, 1200); }
// B19: Ma21 9.9 from day N - 46 on: 46 closes of 10 at or above it already on day N - 1.
void B19Streak() {
    for (int d = N - 46; d <= N; ++d) S.Ma21[d] = 9.9;
}
// B20: Ma50 10 on days N - 2 and N - 1 (slope 0), 10.1 on day N: a slope of
// 250 * .1 / 10 = 2.5 (2.49999.. before rounding to 2.5).
void B20Acceleration() {
    S.Ma50[N - 2] = 10;
    S.Ma50[N - 1] = 10;
    S.Ma50[N] = 10.1;
}
// B21: 10 / 10 >= 1 over 50 days; 10 / 10.2 <= 1; ITRS .01, IP21 .21.
void B21Pullback() {
    S.ItrsCopy[N] = 0.01;
    S.Ip21[N] = 0.21;
}
// B26: ITRS .29 -> .31.
void B26Cross() {
    S.ItrsCopy[N - 1] = 0.29;
    S.ItrsCopy[N] = 0.31;
}
// B29: a close of 10.5 above Ma50 after 60 closes of 10 below it, IP21 .1: both passes hit day N.
void B29Reclaim() {
    S.Close[N] = 10.5;
    S.Ip21[N] = 0.1;
}

TEST_F(BuyScansSingleTest, OneDayTests) {
    const Case cases[] = {
        {"B3 crossing today", ScanB3Ma50CrossUp, "B3", B3Cross, 1, 0},
        {"B3 IP21 .3 is not above .3", ScanB3Ma50CrossUp, "B3", [] { B3Cross(), S.Ip21[N] = 0.3; }, 0, 0},
        {"B3 ITRS .09", ScanB3Ma50CrossUp, "B3", [] { B3Cross(), S.ItrsCopy[N] = 0.09; }, 0, 0},
        {"B4 close below a rising average", ScanB4Ma50Pullback, "B4", B4Pullback, 1, 0},
        {"B4 ITRS .1 is not above .1", ScanB4Ma50Pullback, "B4", [] { B4Pullback(), S.ItrsCopy[N] = 0.1; }, 0, 0},
        // 250 * .0182 / 10 = .455: the unrounded slope is at least .45.
        {"B4 slope .455", ScanB4Ma50Pullback, "B4", [] { B4Pullback(), S.Ma50[N] = 10.0182; }, 1, 0},
        // 10.3 is (10.3 - 10.02) / 10.02 = .028 above the average, still below .03.
        {"B4 close just above", ScanB4Ma50Pullback, "B4", [] { B4Pullback(), S.Close[N] = 10.3; }, 1, 0},
        // 10.4 is .038 above.
        {"B4 close too far above", ScanB4Ma50Pullback, "B4", [] { B4Pullback(), S.Close[N] = 10.4; }, 0, 0},
        {"B6 volume spike on d - 2 only", ScanB6ReversalOnVolume, "B6", B6Reversal, 1, 0},
        {"B6 no volume spike", ScanB6ReversalOnVolume, "B6", [] { B6Reversal(), S.Volume[N - 2] = 1000; }, 0, 0},
        // A low of 9.8 above 9.792 with the close below Ma30Wk excludes the day
        // (its close position .3 / .4 = .75 would still do).
        {"B6 low above the band", ScanB6ReversalOnVolume, "B6", [] { B6Reversal(), LowsAndHighsWriter().Low[N] = 9.8; },
         0, 0},
        // A range of .2: no hit.
        {"B6 narrow bar", ScanB6ReversalOnVolume, "B6", [] { B6Reversal(), LowsAndHighsWriter().Low[N] = 10.0; }, 0, 0},
        {"B7 accumulation average rising", ScanB7AccumulationRising, "B7", B7Rising, 1, 0},
        // Ipa = 1000 + d: 1175.5 is not above 1.1 * 1154.5 = 1269.95.
        {"B7 rise under 10 % in 21 days", ScanB7AccumulationRising, "B7",
         [] {
             B7Rising();
             for (int d = 1; d <= N; ++d) S.Ipa[d] = 1000 + d;
         },
         0, 0},
        {"B9 low deep below Ma21", ScanB9DeepPullback, "B9", B9Deep, 1, 0},
        {"B9 IP21 below 0", ScanB9DeepPullback, "B9", [] { B9Deep(), S.Ip21[N] = -0.01; }, 0, 0},
        {"B14 reclaim, no 200-day average before day 200", ScanB14Ma30WkReclaim, "B14", B14Reclaim, 1, 0},
        {"B14 close above Ma30Wk two days before", ScanB14Ma30WkReclaim, "B14",
         [] { B14Reclaim(), S.Close[N - 2] = 10.3; }, 0, 0},
        {"B14 close below Ma200 today", ScanB14Ma30WkReclaim, "B14", [] { B14Reclaim(), S.Ma200[N] = 10.6; }, 0, 0},
        {"B15 low on a rising Ma30Wk", ScanB15RisingMa30WkTest, "B15", B15Test, 1, 0},
        // (10.25 - 10.01) / 10.01 = .024, more than .02.
        {"B15 low too far above", ScanB15RisingMa30WkTest, "B15",
         [] { B15Test(), LowsAndHighsWriter().Low[N] = 10.25; }, 0, 0},
        {"B16 Ma21 crosses up", ScanB16Ma21CrossesUpMa30Wk, "B16", B16Cross, 1, 0},
        {"B16 equal the day before", ScanB16Ma21CrossesUpMa30Wk, "B16", [] { B16Cross(), S.Ma21[N - 1] = 10.2; }, 0,
         0},
        // Skip: day N - 1 hits, day N is not examined.
        {"B17 both days", ScanB17Ip21Jump, "B17", B17BothDays, 0, 1},
        {"B17 .2 is not above 0 + .2", ScanB17Ip21Jump, "B17", [] { B17BothDays(), S.Ip21[N - 1] = 0.2; }, 1, 0},
        {"B18 gap up", ScanB18GapUpStrongClose, "B18", B18Gap, 1, 0},
        {"B18 volume 1199", ScanB18GapUpStrongClose, "B18", [] { B18Gap(), S.Volume[N] = 1199; }, 0, 0},
        {"B19 streak on both days", ScanB19AboveMa21Streak, "B19", B19Streak, 0, 1},
        // From day N - 45 on: day N - 1 reaches back to day N - 46, below.
        {"B19 streak today only", ScanB19AboveMa21Streak, "B19", [] { B19Streak(), S.Ma21[N - 46] = 10.2; }, 1, 0},
        {"B19 one close below", ScanB19AboveMa21Streak, "B19", [] { B19Streak(), S.Close[N - 20] = 9.8; }, 0, 0},
        // Two hand-overs of the same hit.
        {"B20 slope rises through 2", ScanB20Ma50Acceleration, "B20", B20Acceleration, 2, 0},
        // 10.08: 250 * .08 / 10 = 2.0000000000000018, which rounds to 2: not above 2.
        {"B20 slope rounds to 2", ScanB20Ma50Acceleration, "B20", [] { B20Acceleration(), S.Ma50[N] = 10.08; }, 0, 0},
        {"B21 pull-back in an uptrend", ScanB21PullbackInUptrend, "B21", B21Pullback, 1, 0},
        {"B21 below the close 50 days back", ScanB21PullbackInUptrend, "B21",
         [] { B21Pullback(), S.Close[N - 50] = 10.01; }, 0, 0},
        {"B26 ITRS crosses .3", ScanB26ItrsCrossUp, "B26", B26Cross, 1, 0},
        {"B26 ITRS .3 the day before", ScanB26ItrsCrossUp, "B26", [] { B26Cross(), S.ItrsCopy[N - 1] = 0.3; }, 0, 0},
        {"B29 both passes", ScanB29Ma50Reclaim, "B29", B29Reclaim, 2, 0},
        {"B29 IP21 0: second pass only", ScanB29Ma50Reclaim, "B29", [] { B29Reclaim(), S.Ip21[N] = 0; }, 1, 0},
        {"B29 one close above within 60 days: first pass only", ScanB29Ma50Reclaim, "B29",
         [] { B29Reclaim(), S.Close[N - 30] = 10.3; }, 1, 0},
    };
    for (const Case& c : cases) Check(c);
}

// Ip21 .46 and ITRS .31 (both qualify) on the given days.
void B12Days(std::initializer_list<int> days) {
    for (int d : days) {
        S.Ip21[d] = 0.46;
        S.ItrsCopy[d] = 0.31;
    }
}
// Ip21 .51 on the given days.
void B25Days(int from, int to) {
    for (int d = from; d <= to; ++d) S.Ip21[d] = 0.51;
}

TEST_F(BuyScansSingleTest, ScansWithDaysOfTheirOwn) {
    const Case cases[] = {
        // B12 examines N, N-1, ..., N-5 and ends at its first hit.
        {"B12 all six days: today only", ScanB12StrongItrsIp21, "B12",
         [] { B12Days({N - 5, N - 4, N - 3, N - 2, N - 1, N}); }, 1, 0},
        {"B12 N-5 and N-3: the newer one", ScanB12StrongItrsIp21, "B12", [] { B12Days({N - 5, N - 3}); }, 0, 1},
        {"B12 N-6 is not examined", ScanB12StrongItrsIp21, "B12", [] { B12Days({N - 6}); }, 0, 0},
        {"B12 IP21 .45 is not enough", ScanB12StrongItrsIp21, "B12",
         [] { B12Days({N}), S.Ip21[N] = 0.45; }, 0, 0},
        // B25 examines N-10..N with skip: N-10 (dropped) -> N-4 (recent) -> N+2.
        {"B25 every day", ScanB25HighIp21, "B25", [] { B25Days(N - 10, N); }, 0, 1},
        // N-9 (dropped) -> N-3 (recent) -> N+3.
        {"B25 from N-9", ScanB25HighIp21, "B25", [] { B25Days(N - 9, N); }, 0, 1},
        // N-10 (dropped) -> N-4..N-1 miss -> N (today).
        {"B25 N-10 and N", ScanB25HighIp21, "B25", [] { B25Days(N - 10, N - 10), B25Days(N, N); }, 1, 0},
        {"B25 N-11 is not examined", ScanB25HighIp21, "B25", [] { B25Days(N - 11, N - 11); }, 0, 0},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(BuyScansSingleTest, Ma21TurnEndsAtTheFirstTurnOfEitherKind) {
    struct Turn {
        const char* what;
        double ma21[3];  // days N-2, N-1, N (day N-3 is 10.2)
        int b13List, b13Hist, s13List, s13Hist;
    } turns[] = {
        // Up on N-1 (10.3 > 10.1 < 10.2), down on N (10.25 < 10.3 > 10.1): B13 recent only.
        {"up then down", {10.1, 10.3, 10.25}, 0, 1, 0, 0},
        // Flat to N-1 (10.3 > 10.2 but 10.2 = 10.2: no turn), down on N.
        {"down today", {10.2, 10.3, 10.25}, 0, 0, 1, 0},
        {"up today", {10.2, 10.1, 10.15}, 1, 0, 0, 0},
        {"no turn", {10.2, 10.3, 10.4}, 0, 0, 0, 0},
        // An average equal to the day before's neither rises nor falls: N-1
        // repeats the fall to 10.1 (not up), so N's rise follows no fall.
        {"flat after a fall, then up", {10.1, 10.1, 10.15}, 0, 0, 0, 0},
        // N-1 repeats the rise to 10.3 (not down), so N's fall follows no rise.
        {"flat after a rise, then down", {10.3, 10.3, 10.25}, 0, 0, 0, 0},
    };
    for (const Turn& t : turns) {
        QuietStock();
        for (int k = 0; k < 3; ++k) S.Ma21[N - 2 + k] = t.ma21[k];
        ScanB13S13Ma21Turn(1);
        EXPECT_EQ(ListLines("B13"), t.b13List) << t.what;
        EXPECT_EQ(HistLines("B13"), t.b13Hist) << t.what;
        EXPECT_EQ(ListLines("S13"), t.s13List) << t.what;
        EXPECT_EQ(HistLines("S13"), t.s13Hist) << t.what;
        DeleteSignalOutputs({"B13", "S13"});
    }
}

TEST_F(BuyScansSingleTest, QuietStockGivesNoSingleTestHit) {
    const SignalScanCall scans[] = {
        ScanB3Ma50CrossUp, ScanB4Ma50Pullback, ScanB6ReversalOnVolume, ScanB7AccumulationRising,
        ScanB9DeepPullback, ScanB12StrongItrsIp21, ScanB14Ma30WkReclaim, ScanB15RisingMa30WkTest,
        ScanB16Ma21CrossesUpMa30Wk, ScanB17Ip21Jump, ScanB18GapUpStrongClose, ScanB19AboveMa21Streak,
        ScanB20Ma50Acceleration, ScanB21PullbackInUptrend, ScanB25HighIp21, ScanB26ItrsCrossUp,
        ScanB29Ma50Reclaim,
    };
    for (const SignalScanCall& scan : scans) scan();
    ScanB13S13Ma21Turn(1);
    EXPECT_FALSE(HasFile("c/ZAREL/ALLSIG.RES"));
    EXPECT_EQ(S.SignalName, "");
}

}  // namespace
