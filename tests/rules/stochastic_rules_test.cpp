// The stochastic lines of the rules and the stochastic rules 27 to 51.
#include <cmath>

#include "rule_test_support.h"
#include "shared/price_windows.h"

namespace {

class StochasticTest : public RuleTest {
protected:
    // Closes (100 unless changed) inside a fixed band: high 110 and low 90 on
    // every day, so every window has LL = 90, HH = 110 and %K = 5 * (close -
    // 90): 92 -> 10, 94 -> 20, 96 -> 30, 100 -> 50, 104 -> 70, 108 -> 90,
    // 109 -> 95.  From day p + 2 on %D is 100 * (sum of three (close - 90)) / 60.
    static void Band(int n, const std::vector<std::pair<int, double>>& changes) {
        SetCloses(Closes(n, 100, changes));
        LowsAndHighsWriter prices;
        for (int d = 1; d <= n; ++d) {
            prices.High[d] = 110;
            prices.Low[d] = 90;
        }
    }

    static void Compute(int period) {
        S.StochPeriod = period;
        ComputeStochasticSeries();
    }
};

TEST_F(StochasticTest, LinesOfAPeriod) {
    Band(80, {{10, 92}});
    S.StochPctK[271] = 7;  // days after 270 are not touched
    Compute(5);
    EXPECT_EQ(double(S.StochLowestLow[10]), 90);
    EXPECT_EQ(double(S.StochHighestHigh[10]), 110);
    EXPECT_EQ(double(S.StochPctK[10]), 10);  // 100 * 2 / 20
    EXPECT_EQ(double(S.StochPctK[11]), 50);
    // Three full windows: 100 * ((10 + 10 + 2) / 60).
    EXPECT_NEAR(S.StochPctD[10], 36.6666666667, 1e-9);
    // Days p and p + 1 take the whole closes of the cleared days before p:
    // day 5: 100 * ((10 + 100 + 100) / 20) = 1050; day 6: 100 * (120 / 40) = 300.
    EXPECT_EQ(double(S.StochPctD[5]), 1050);
    EXPECT_EQ(double(S.StochPctD[6]), 300);
    // Days before p and after N hold the number 0, not an empty value.
    for (int d : {1, 4, 81, 270}) {
        EXPECT_FALSE(S.StochPctK[d].empty()) << d;
        EXPECT_EQ(double(S.StochPctK[d]), 0) << d;
        EXPECT_EQ(double(S.StochLowestLow[d]), 0) << d;
    }
    EXPECT_EQ(double(S.StochPctK[271]), 7);

    // A second period leaves only its own lines.
    Compute(50);
    EXPECT_EQ(double(S.StochPctK[10]), 0);
    EXPECT_EQ(double(S.StochPctK[50]), 50);
    EXPECT_EQ(double(S.StochPctD[5]), 0);
}

TEST_F(StochasticTest, PeriodGuard) {
    // N = 60: a period of N - 20 computes, N - 19 leaves every day at 0.
    Band(60, {});
    Compute(40);
    EXPECT_EQ(double(S.StochPctK[40]), 50);
    Compute(41);
    EXPECT_EQ(double(S.StochPctK[41]), 0);
    EXPECT_EQ(double(S.StochPctK[60]), 0);
    EXPECT_EQ(double(S.StochHighestHigh[60]), 0);
    Compute(3);
    EXPECT_EQ(double(S.StochPctK[30]), 0);
}

TEST_F(StochasticTest, FlatWindowsAndStartValues) {
    // Every high and low at 50: HH = LL + .01, so %K = 100 * (50.005 - 50) /
    // .01 is about 50 instead of a division by zero.
    Band(60, {});
    LowsAndHighsWriter prices;
    for (int d = 1; d <= 60; ++d) prices.High[d] = prices.Low[d] = S.Close[d] = 50;
    S.Close[30] = 50.005;
    Compute(5);
    EXPECT_EQ(double(S.StochHighestHigh[30]), 50 + 0.01);
    EXPECT_EQ(double(S.StochPctK[29]), 0);
    EXPECT_NEAR(S.StochPctK[30], 50, 1e-6);

    // Every low above the start value 9999999: the lowest low stays at it.
    // %K = 100 * (20000000 - 9999999) / (30000000 - 9999999) = 50.0000025.
    for (int d = 1; d <= 60; ++d) {
        prices.Low[d] = 20000000;
        prices.High[d] = 30000000;
        S.Close[d] = 20000000;
    }
    Compute(5);
    EXPECT_EQ(double(S.StochLowestLow[30]), 9999999);
    EXPECT_NEAR(S.StochPctK[30], 50.0000025, 1e-6);
}

TEST_F(StochasticTest, Rules) {
    // Long 96 -> 104: 10000 * (1 + 8/96) - 37 = 10796.33; short 104 -> 100:
    // 10796.33 * (1 + 4/104) - 37 = 11174.58 -> 11175; 117.5 -> 11.7.
    const char* longThenShort = " 11.7 ";
    const std::vector<RuleCase> cases = {
        // %K 10 -> 30 on day 11: buy; 90 -> 70 on day 21: sell.
        {27, "%K through 20 and 80", [] { Band(30, {{10, 92}, {11, 96}, {20, 108}, {21, 104}}); }, {11}, {21},
         longThenShort, "Sell"},
        // %D 10 on day 12, 23.3 on day 13: buy; 90 on day 22, 76.7 on day 23:
        // sell.  Long and short at 100: 9963, 9926; -7.4 -> -.8.
        {28, "%D through 20 and 80",
         [] { Band(30, {{10, 92}, {11, 92}, {12, 92}, {20, 108}, {21, 108}, {22, 108}}); }, {13}, {23}, "-.8 ",
         "Sell"},
        // Day 13: %K 30 over %D 15 (< 40) after 5 under 8.33: buy.  Day 23:
        // %K 70 under %D 85 (> 60) after 95 over 91.67: sell.
        {29, "%K through %D",
         [] {
             Band(30, {{10, 92}, {11, 92}, {12, 91}, {13, 96}, {20, 108}, {21, 108}, {22, 109}, {23, 104}});
         },
         {13}, {23}, longThenShort, "Sell"},
        // %K 50, 10, 30: a turn up from below 20 on day 11; 50, 90, 70: a turn
        // down from above 80 on day 21.
        {30, "turns of %K", [] { Band(30, {{10, 92}, {11, 96}, {20, 108}, {21, 104}}); }, {11}, {21},
         longThenShort, "Sell"},
        // A trough of exactly 20 is no buy; the sell of day 21 opens a short
        // 104 -> 100: 10000 * (1 + 4/104) - 37 = 10347.6 -> 10348; 3.4.
        {30, "a trough at 20", [] { Band(30, {{10, 94}, {11, 96}, {20, 108}, {21, 104}}); }, {}, {21}, " 3.4 ",
         "Sell"},
        // A %K rise through 20 on day 24 lies before rule 32's first day 25.
        {32, "cross before the first day", [] { Band(40, {{23, 92}, {24, 96}}); }, {}, {}, "", ""},
        // On day 25 it counts: long 96 -> 100: 10416.67 - 37 -> 10380; 3.8.
        {32, "cross on the first day", [] { Band(40, {{24, 92}, {25, 96}}); }, {25}, {}, " 3.8 ", "Buy"},
        // Rule 35 scans from day 22, where %K of day 20 (50) is already set.
        {35, "turn on day 22", [] { Band(40, {{21, 92}, {22, 96}}); }, {22}, {}, " 3.8 ", "Buy"},
        // The same %D trough on days 30-33 and 60-63: rule 51 sees only the
        // second (first day 54).  Held at 100: -.4.
        {51, "turn before day 54",
         [] { Band(80, {{30, 92}, {31, 92}, {32, 92}, {60, 92}, {61, 92}, {62, 92}}); }, {63}, {}, "-.4 ", "Buy"},
        // A line that never crosses: nothing, two empty lines.
        {47, "flat line", [] { Band(40, {}); }, {}, {}, "", ""},
    };
    CheckRuleCases(cases);
    // Each rule leaves its own period's lines.
    EXPECT_EQ(S.StochPeriod, 14);
}

}  // namespace
