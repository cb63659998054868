// B8 and B11/S11: the stochastic and OBV series they rebuild and leave for the
// later steps, and their tests on hand-worked histories.
#include <string>
#include <vector>

#include "scan_test_support.h"
#include "signals/scans.h"

namespace {

constexpr int N = kScanToday;

class BuyScansStochasticTest : public ScanTest {
protected:
    // B8's history.  Close 20 in 19..21 on 1000 shares up to day N-21 (Ma21 20
    // on every day).  Day N-20 falls to 16 (15..17) and day N-19 comes back to
    // 17 (16..18), both on `swingVolume` shares; 17 (16..18) up to day N-1;
    // day N closes at 15 (14..16), the new 30-day closing low (below 16).
    //
    // Rebuilt OBV (1000 on day 1) with a swing of 100000: -99000 on day N-20,
    // 1000 from day N-19, 0 on day N: above the 30-day low -99000.  The
    // accumulation line is 0 but -50 on day N-20.
    //
    // 20-day %D, rounded to 1 decimal: day N has LL 14, HH 18; day N-1 15,
    // 18; day N-2 15, 21: U = 1 + 2 + 2 = 5, V = 4 + 3 + 6 = 13, and
    // Int(1000 * 5 / 13 + .5) / 10 = 38.5.  The lowest %D of days N-30..N-1 is
    // day N-18's: U = 2 + 2 + 1 = 5, V = 6 + 6 + 6 = 18, 27.8; 38.5 - 1 > 27.8.
    // The low 14 lies below 20 * (1 - .8 * .08) = 18.72.
    static void B8History(double swingVolume = 100000) {
        QuietStock();
        for (int d = 1; d <= N; ++d) {
            SetBar(d, 20, 21, 19, 1000);
            S.Ma21[d] = 20;
        }
        SetBar(N - 20, 16, 17, 15, swingVolume);
        for (int d = N - 19; d <= N - 1; ++d) SetBar(d, 17, 18, 16, 1000);
        S.Volume[N - 19] = swingVolume;
        SetBar(N, 15, 16, 14, 1000);
        S.Ipa[N - 20] = -50;
    }
};

TEST_F(BuyScansStochasticTest, B8Cases) {
    struct Case {
        const char* what;
        void (*change)();
        int list;
    } cases[] = {
        {"divergence today", [] { B8History(); }, 1},
        {"close equal to the 30-day low", [] { B8History(), S.Close[N] = 16; }, 0},
        {"accumulation line at its 30-day low", [] { B8History(), S.Ipa[N] = -50; }, 0},
        // 14.9 * .936 = 13.95: the low 14 lies above it.
        {"low not deep enough below Ma21", [] { B8History(), S.Ma21[N] = 14.9; }, 0},
        // A swing of 1000 shares: OBV 0 on day N-20 and on day N: no higher.
        {"OBV at its 30-day low", [] { B8History(1000); }, 0},
        // Day 1's 20000000 shares lift every rebuilt OBV above 9999999: the
        // search keeps its start value 9999999, and day N's 19999000 is above it.
        {"every OBV above the start value",
         [] {
             B8History(1000);
             S.Volume[1] = 20000000;
         },
         1},
    };
    for (const auto& c : cases) {
        c.change();
        ScanB8BullishDivergence();
        EXPECT_EQ(ListLines("B8"), c.list) << c.what;
        EXPECT_EQ(HistLines("B8"), 0) << c.what;
        EXPECT_EQ(RecordLabels(), std::vector<std::string>(size_t(c.list), "B8")) << c.what;
        DeleteSignalOutputs({"B8"});
    }
}

TEST_F(BuyScansStochasticTest, B8LeavesItsRebuiltSeries) {
    B8History();
    S.StochPctD[230] = 5;  // left over from a longer stock
    S.StochLowestLow[5] = 5;
    S.Obv[230] = 5;
    ScanB8BullishDivergence();
    // Day 20: LL 19, HH 21, and days 18 and 19 add their whole closes:
    // U = 1 + 20 + 20 = 41, V = 2, Int(1000 * 20.5 + .5) / 10 = 2050.
    EXPECT_EQ(S.StochPctD[20], 2050);
    EXPECT_EQ(S.StochPctD[N], 38.5);
    EXPECT_EQ(S.StochPctD[N - 18], 27.8);
    EXPECT_EQ(S.StochLowestLow[N], 14);
    EXPECT_EQ(S.StochHighestHigh[N - 2], 21);
    for (const DaySeries* s : {&S.StochPctD, &S.StochLowestLow, &S.StochHighestHigh}) {
        EXPECT_TRUE((*s)[19].empty());
        EXPECT_TRUE((*s)[5].empty());
        EXPECT_TRUE((*s)[230].empty());
    }
    EXPECT_EQ(S.Obv[1], 1000);
    EXPECT_EQ(S.Obv[N - 20], -99000);
    EXPECT_EQ(S.Obv[N], 0);
    EXPECT_TRUE(S.Obv[230].empty());
}

// B11/S11's history: highs 20 and lows 10 on every day, so from day 22 on
// %D = 100 * (the last three closes - 30) / 30; closes 15 but the given
// closes of days N-3..N.
void StochasticCloses(double c3, double c2, double c1, double c0) {
    QuietStock();
    for (int d = 1; d <= N; ++d) SetBar(d, 15, 20, 10, 1000);
    S.Close[N - 3] = c3;
    S.Close[N - 2] = c2;
    S.Close[N - 1] = c1;
    S.Close[N] = c0;
}

TEST_F(BuyScansStochasticTest, B11AndS11LeaveTheirZones) {
    struct Case {
        const char* what;
        double closes[4];  // days N-3..N
        double ip21;       // day N
        int b11, s11;      // lines in today's lists
    } cases[] = {
        // %D: day N-1 100 * 6 / 30 = 20, day N 100 * 6.003 / 30 = 20.01.
        {"%D 20 -> 20.01", {12, 12, 12, 12.003}, 0, 1, 0},
        {"%D 20 -> 20", {12, 12, 12, 12}, 0, 0, 0},
        {"IP21 below -.4", {12, 12, 12, 12.003}, -0.41, 0, 0},
        // %D: day N-1 100 * 24 / 30 = 80, day N 100 * 23.997 / 30 = 79.99.
        {"%D 80 -> 79.99", {18, 18, 18, 17.997}, 0, 0, 1},
        {"IP21 above .4", {18, 18, 18, 17.997}, 0.41, 0, 0},
    };
    for (const auto& c : cases) {
        StochasticCloses(c.closes[0], c.closes[1], c.closes[2], c.closes[3]);
        S.Ip21[N] = c.ip21;
        S.Obv[5] = 123;
        ScanB11S11Stochastic(1);
        EXPECT_EQ(ListLines("B11"), c.b11) << c.what;
        EXPECT_EQ(ListLines("S11"), c.s11) << c.what;
        EXPECT_EQ(HistLines("B11") + HistLines("S11"), 0) << c.what;
        // Unrounded %D; day 20 adds the whole closes of days 18 and 19:
        // U = 5 + 15 + 15 = 35, V = 10, 100 * 3.5 = 350.  OBV is not touched.
        EXPECT_EQ(S.StochPctD[20], 350) << c.what;
        EXPECT_EQ(S.Obv[5], 123) << c.what;
        DeleteSignalOutputs({"B11", "S11"});
    }
}

}  // namespace
