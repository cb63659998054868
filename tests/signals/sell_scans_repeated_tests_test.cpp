// S1, S5 and S9: repeated tests of a 50-day high or low, on the quiet 200-day
// history bent on chosen days.
#include "sell_scan_fixture.h"
#include "shared/price_windows.h"
#include "signals/signals.h"

namespace {

constexpr int kN = 200;

// Highs of 90 (bar 88..90, close 89) on days 100..200, with a high of 100 on
// each given day, and day 200 weak (ITRS 0, IP21 -.2) with the given high and
// close.  H of day 200 is the highest high of days 150..199.
void ResistanceHistory(std::initializer_list<int> touchDays, double high200, double close200) {
    LoadQuietHistory(kN);
    for (int d = 100; d <= kN; ++d) SetBar(d, 88, 90, 89);
    LowsAndHighsWriter prices;
    for (int d : touchDays) prices.High[d] = 100;
    SetBar(kN, 88, high200, close200);
    S.ItrsCopy[kN] = 0;
    S.Ip21[kN] = -0.2;
}

// Touches of 100 on days 150, 160, 170 and 180 and a high of 98.5 on day
// 190, which is a touch only with the wider tolerance; day 200 closes at 89,
// no new closing high, with a high of 98 under the band.
void LooseResistanceHistory() {
    ResistanceHistory({150, 160, 170, 180}, 98, 89);
    LowsAndHighsWriter prices;
    prices.High[190] = 98.5;
}

// Days 135..199 in a bar 110..115 closing at 112, with lows of 100 on the
// given days (L = 100), and day 200 closing at 99.5 under L with a low of 99
// (a touch: (99 - 100) / 100 is below .03), IP21 -.2 and the given ITRS.
void SupportHistory(std::initializer_list<int> touchDays, double itrs) {
    LoadQuietHistory(kN);
    for (int d = 135; d < kN; ++d) SetBar(d, 110, 115, 112);
    LowsAndHighsWriter prices;
    for (int d : touchDays) prices.Low[d] = 100;
    SetBar(kN, 99, 101, 99.5);
    S.ItrsCopy[kN] = itrs;
    S.Ip21[kN] = -0.2;
}

class SellRepeatedTest : public SellScanTest {};

TEST_F(SellRepeatedTest, S1CountsTouchesOfThe50DayHigh) {
    const Hits hit{{"S1", kN}};
    ExpectCases({
        // H = 100.  Day 200's high 98: (100 - 98) / 100 = .02, at most .02; it
        // is no touch itself (.02 is not below .015).  Touches 150, 160, 170,
        // 180, 190: C = 5, above 4.
        {"five touches six or more days apart", ScanS1ResistanceTests,
         [] { ResistanceHistory({150, 160, 170, 180, 190}, 98, 97); }, hit},
        {"four touches are not enough", ScanS1ResistanceTests,
         [] { ResistanceHistory({160, 170, 180, 190}, 98, 97); }, {}},
        // 151 and 155 lie in the five days after the touch of 150: C = 4.
        {"touches on consecutive days count once", ScanS1ResistanceTests,
         [] { ResistanceHistory({150, 151, 170, 180, 190}, 98, 97); }, {}},
        {"a touch five days after a touch is not counted", ScanS1ResistanceTests,
         [] { ResistanceHistory({150, 155, 170, 180, 190}, 98, 97); }, {}},
        // A new high of 101 on day 200 is a touch of its own: C = 4 + 1.
        {"a new high on the day counts as a touch", ScanS1ResistanceTests,
         [] { ResistanceHistory({150, 160, 170, 180}, 101, 100); }, hit},
        // High 97.9: (100 - 97.9) / 100 = .021 above .02.
        {"a high more than 2 % under H is out", ScanS1ResistanceTests,
         [] { ResistanceHistory({150, 160, 170, 180, 190}, 97.9, 97); }, {}},
        // Close 100.25 = H + .25 passes; 100.26 does not.
        {"a close of H + .25 passes", ScanS1ResistanceTests,
         [] { ResistanceHistory({150, 160, 170, 180, 190}, 101, 100.25); }, hit},
        {"a close above H + .25 is out", ScanS1ResistanceTests,
         [] { ResistanceHistory({150, 160, 170, 180, 190}, 101, 100.26); }, {}},
    });
}

TEST_F(SellRepeatedTest, TouchToleranceFollowsTheBand) {
    // Touches 150..180 and a high of 98.5 on day 190: (100 - 98.5) / 100 = .015
    // is a touch only with the tolerance .03 (band above .14), and so is day
    // 200's high of 98 (.02): C = 4, or 6 with the wider tolerance.  Day 200
    // closes at 89, no new closing high, so S9 comes from its third test (C
    // above 3, IP21 -.2 below -.15), with either tolerance.
    for (double band : {0.08, 0.12, 0.15}) {
        hits.clear();
        LooseResistanceHistory();
        S.SymbolBandUp = band;
        ScanS1ResistanceTests();
        ScanS9WeakHighs();
        if (band > 0.14) EXPECT_EQ(hits, (Hits{{"S1", kN}, {"S9", kN}})) << band;
        else EXPECT_EQ(hits, (Hits{{"S9", kN}})) << band;
    }
}

// S1 and S9's third test share one count of touches, made on a day weak
// for either.  Five touches (150..190) and day 200's high of 98 at most 2 %
// under H; its close of 89 is no new closing high and under Ma21, so S9 can
// come only from its third test.  Weak for S1: ITRS under .05 and IP21 under
// -.1; for S9: ITRS under .3 and IP21 under -.15.
TEST_F(SellRepeatedTest, EachTouchTestCountsOnTheDaysWeakForIt) {
    const auto weakness = [](double itrs, double ip21) {
        return [itrs, ip21] {
            ResistanceHistory({150, 160, 170, 180, 190}, 98, 89);
            S.ItrsCopy[kN] = itrs;
            S.Ip21[kN] = ip21;
        };
    };
    ExpectCases({
        {"weak for both: S1", ScanS1ResistanceTests, weakness(0, -0.2), {{"S1", kN}}},
        {"weak for both: S9", ScanS9WeakHighs, weakness(0, -0.2), {{"S9", kN}}},
        {"ITRS .2, weak for S9 alone: no S1", ScanS1ResistanceTests, weakness(0.2, -0.2), {}},
        {"ITRS .2, weak for S9 alone: S9", ScanS9WeakHighs, weakness(0.2, -0.2), {{"S9", kN}}},
        {"ITRS .05, weak for S9 alone: S9", ScanS9WeakHighs, weakness(0.05, -0.2), {{"S9", kN}}},
        {"IP21 -.12, weak for S1 alone: S1", ScanS1ResistanceTests, weakness(0, -0.12), {{"S1", kN}}},
        {"IP21 -.12, weak for S1 alone: no S9", ScanS9WeakHighs, weakness(0, -0.12), {}},
        {"IP21 exactly -.1 is not weak for S1", ScanS1ResistanceTests, weakness(0, -0.1), {}},
        {"ITRS .3, weak for neither: no S9", ScanS9WeakHighs, weakness(0.3, -0.2), {}},
    });
}

TEST_F(SellRepeatedTest, S9ReadsTheHighsOfItsOwnStock) {
    // S1 runs on a quiet stock, whose 50-day high is 101, and finds nothing.
    // The next stock's 50-day high is 100: S9's third test finds day 200's
    // high of 98 2 % under it, where it lies 3 % under 101.  S9 runs on its
    // own, and within the dispatcher's pass after S1 has run on the stock.
    for (const bool dispatcher : {false, true}) {
        SCOPED_TRACE(dispatcher ? "in the dispatcher's pass" : "on its own");
        hits.clear();
        LoadQuietHistory(kN);
        ScanS1ResistanceTests();
        EXPECT_EQ(hits, Hits{});
        LooseResistanceHistory();
        if (dispatcher) {
            RunSignalScans();
        } else {
            ScanS9WeakHighs();
        }
        Hits s9;
        for (const auto& hit : hits)
            if (hit.first == "S9") s9.push_back(hit);
        EXPECT_EQ(s9, (Hits{{"S9", kN}}));
    }
}

TEST_F(SellRepeatedTest, AChangeOfTheHighsWithinAPassStopsTheProgram) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are off in this build (NDEBUG)";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // S1 fills the highs for the pass; S9 reads them after a high changed.
    const auto pass = [](double high150) {
        LooseResistanceHistory();
        Hooks.signalScan = [high150](const SignalScanCall& call) {
            if (call == SignalScanCall(ScanS9WeakHighs)) LowsAndHighsWriter().High[150] = high150;
        };
        RunSignalScans();
        Hooks.signalScan = nullptr;
    };
    pass(100);
    EXPECT_DEATH(pass(99), "nothing in the pass changes what it reads");
}

TEST_F(SellRepeatedTest, S5FirstTestNeedsSevenTouchesTheSecondFour) {
    // Touches on 140 (outside the 50-day window but inside the 66 days), 150,
    // 160, 170, 180, 190 and day 200 itself: C = 7.  With one fewer, C = 6:
    // only the second test can qualify, and it needs ITRS below -.3 (and
    // (100 - 99.5) / 100 = .005 under Ma50, at most .21).
    const Hits hit{{"S5", kN}};
    ExpectCases({
        {"seven touches, ITRS -.1", ScanS5SupportBreak,
         [] { SupportHistory({140, 150, 160, 170, 180, 190}, -0.1); }, hit},
        {"six touches, ITRS -.1", ScanS5SupportBreak, [] { SupportHistory({150, 160, 170, 180, 190}, -0.1); }, {}},
        {"six touches, ITRS -.31", ScanS5SupportBreak, [] { SupportHistory({150, 160, 170, 180, 190}, -0.31); },
         hit},
        {"four touches, ITRS -.31", ScanS5SupportBreak, [] { SupportHistory({170, 180, 190}, -0.31); }, hit},
        {"three touches, ITRS -.31", ScanS5SupportBreak, [] { SupportHistory({180, 190}, -0.31); }, {}},
        // 192 lies in the two days after the touch of 190: C = 3.
        {"a touch two days after a touch is not counted", ScanS5SupportBreak,
         [] { SupportHistory({180, 190, 192}, -0.31); }, {}},
        {"a close exactly at L is no break", ScanS5SupportBreak,
         [] {
             SupportHistory({140, 150, 160, 170, 180, 190}, -0.1);
             S.Close[kN] = 100;
         },
         {}},
    });
}

TEST_F(SellRepeatedTest, S5EndsAtItsFirstBreak) {
    // The break on day 194 (N-6): the first hit ends the scan, and the
    // recorder drops it, so nothing is written.
    SupportHistory({140, 150, 160, 170, 180}, -0.1);
    SetBar(194, 99, 101, 99.5);
    S.ItrsCopy[194] = -0.1;
    S.Ip21[194] = -0.2;
    RunScan(ScanS5SupportBreak);
    EXPECT_EQ(hits, (Hits{{"S5", 194}}));
    EXPECT_FALSE(HasFile("c/ZAREL/S5.txt"));
    EXPECT_FALSE(HasFile("c/ZAREL/histS5.txt"));
}

TEST_F(SellRepeatedTest, S9TriesItsTestsInTurn) {
    // Second test on day 200: close 100 at Ma21, high 110 at least
    // 100 * 1.08, ITRS .2, IP21 0.
    auto highFarAboveMa21 = [] {
        LowsAndHighsWriter prices;
        prices.High[kN] = 110;
        S.Ip21[kN] = 0;
    };
    LoadQuietHistory(kN);
    highFarAboveMa21();
    ScanS9WeakHighs();
    EXPECT_EQ(hits, (Hits{{"S9", kN}}));
    EXPECT_EQ(List("S9"), "ABC\r\n");

    ExpectCases({
        // A new 52-day closing high on day 150 (101 over 100) with IP21 -.1
        // meets the first test there: that hit ends the scan, and is dropped.
        {"the first test's early hit ends the scan", ScanS9WeakHighs,
         [&] {
             highFarAboveMa21();
             S.Close[150] = 101;
             S.Ip21[150] = -0.1;
         },
         {{"S9", 150}}},
        // With the band 0 the second test only asks for a high at Ma21: the
        // quiet high of 101 on day 22 qualifies once IP21 is 0 there.
        {"band 0: a high at Ma21 is enough", ScanS9WeakHighs,
         [] {
             S.SymbolBandUp = 0;
             S.Ip21[22] = 0;
         },
         {{"S9", 22}}},
    });
}

}  // namespace

namespace {

// The 50-day high H and low L of day 200 are those of days 150..199, and its
// 52-day closing high that of days 148..199: an extreme on the window's first
// day decides, one on the day before it does not.
TEST_F(SellRepeatedTest, WindowsAreTheDaysBeforeTheDay) {
    // H = 101 from day 150 alone lets a close of 101.2 pass (at most H + .25);
    // with the touches at 100 of 160..190, day 150 and day 200's high of
    // 99.5 the count is 6.  Without day 150, H = 100 and 101.2 is too high.
    const auto highOn = [](int day) {
        return [day] {
            ResistanceHistory({160, 170, 180, 190}, 99.5, 101.2);
            LowsAndHighsWriter prices;
            prices.High[day] = 101;
        };
    };
    // L = 100 from day 150 alone: two touches (150 and 200), not enough.
    // Without it L = 110, the lows of 110 touch it all along, and ITRS -.5
    // meets the first test.
    const auto lowOn = [](int day) { return [day] { SupportHistory({day}, -0.5); }; };
    // A close of 101 on day 200 with IP21 -.1 is a new 52-day closing high
    // unless a close of 102 lies in its window; the later tests find nothing
    // (the band asks a high of 105, IP21 -.1 is not under -.15).
    const auto closeOn = [](int day) {
        return [day] {
            LoadQuietHistory(kN);
            S.SymbolBandUp = 0.05;
            S.Close[kN] = 101;
            S.Ip21[kN] = -0.1;
            S.Close[day] = 102;
        };
    };
    ExpectCases({
        {"H on day 150", ScanS1ResistanceTests, highOn(150), {{"S1", kN}}},
        {"H on day 149", ScanS1ResistanceTests, highOn(149), {}},
        {"L on day 150", ScanS5SupportBreak, lowOn(150), {}},
        {"L on day 149", ScanS5SupportBreak, lowOn(149), {{"S5", kN}}},
        {"closing high on day 148", ScanS9WeakHighs, closeOn(148), {}},
        {"closing high on day 147", ScanS9WeakHighs, closeOn(147), {{"S9", kN}}},
    });
}

}  // namespace
