// The moving-average rules (2 to 26) on hand-worked histories: the days they
// mark and the gain that follows.  Every history has open = close, high and
// low half a point away and volume 1000 unless it says otherwise.
#include <cmath>

#include "rule_test_support.h"
#include "shared/price_windows.h"

namespace {

using Changes = std::vector<std::pair<int, double>>;

// Closes of `value` on days from..to.
Changes Days(int from, int to, double value) {
    Changes c;
    for (int d = from; d <= to; ++d) c.push_back({d, value});
    return c;
}

Changes Join(std::initializer_list<Changes> parts) {
    Changes all;
    for (const Changes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class AverageRulesTest : public RuleTest {
protected:
    // Ipa 21000 on day 1, 0 on days 2-21, 500 on 22-29, -1000 on 30, 1000 after;
    // closes 100, 125 on day 60.
    static void IpaHistory() {
        SetCloses(Closes(60, 100, {{60, 125}}));
        for (int d = 1; d <= 60; ++d) S.Ipa[d] = d == 1 ? 21000 : d <= 21 ? 0 : d <= 29 ? 500 : d == 30 ? -1000 : 1000;
    }
};

TEST_F(AverageRulesTest, TenDayRules) {
    const std::vector<RuleCase> cases = {
        // A(10) = 100, A(11) = 99 and A(9) = 0: a sell on day 11 with no rise
        // before it.  A falls to 90 on day 20 and rises on day 21 (91): a buy.
        // Short 90 -> 100: 10000 * (1 - 10/90) - 37 = 8851.89; long 100 -> 100:
        // 8814.89 -> 8815; -118.5 rounds down to -119.
        {2, "sell on day 11 from an unset average",
         [] { SetCloses(Closes(40, 100, Join({Days(11, 20, 90)}))); }, {21}, {11}, "-11.9 ", "Buy"},
        {2, "steadily rising closes", [] { SetCloses(Closes(40, 100, [] {
             Changes c;
             for (int d = 1; d <= 40; ++d) c.push_back({d, 100.0 + d});
             return c;
         }())); }, {}, {}, "", ""},
        // Day 11: A = 99.8, 98 < 99.301 and day 10's 100 > 99.5: a first mark
        // that is a sell.  Day 30: A = 98.2, 100 > 98.691 and 98 < 98.49: buy.
        // Short 98 -> 100: 9758.92, long: 9721.92 -> 9722; -27.8 -> -28.
        {3, "first mark a sell",
         [] { SetCloses(Closes(40, 100, Days(11, 29, 98))); }, {30}, {11}, "-2.8 ", "Buy"},
        // The ratio (DJI close 1) rises 101..119 and keeps above its average;
        // day 20: 100 < A = 113.5 while 119 > 114.5: sell.  It then equals its
        // average (no cross), dips to 95 (A 99.5) and jumps to 110 on day 34
        // (A 100.5): buy.  Short 100 -> 110: 8963; long: 8926; -10.8.
        {4, "ratio through its average",
         [] {
             Changes c = Join({Days(20, 32, 100), Days(33, 33, 95), Days(34, 50, 110)});
             for (int d = 1; d <= 19; ++d) c.push_back({d, 100.0 + d});
             SetCloses(Closes(50, 0, c));
             RatioEqualsClose();
         },
         {34}, {20}, "-10.8 ", "Buy"},
        // A flat ratio: A(10) = 90 (day 1 holds 0), then the ratio equals its
        // average on every day: no cross.
        {4, "ratio equal to its average",
         [] {
             SetCloses(Closes(40, 100));
             RatioEqualsClose();
         },
         {}, {}, "", ""},
        // Sums, day 1 holding 0: S(10) = 120 + 800 = 920, S(11) = 1020,
        // S(12) = 1000 (day 2's 120 leaves): a sell on day 12, the first day.
        // Day 30 (90) takes S to 990, day 31 (110) to 1000: buy.  Short 100 ->
        // 110: 8963; long 110 -> 121: 8963 * 1.1 - 37 = 9822.3 -> 9822; -1.8.
        {5, "turns of the undivided sum",
         [] {
             SetCloses(Closes(50, 100, Join({{{2, 120}, {30, 90}}, Days(31, 49, 110), {{50, 121}}})));
             RatioEqualsClose();
         },
         {31}, {12}, "-1.8 ", "Buy"},
        // The sums themselves turn where their averages do not: with day 2
        // at 204, S(10) = 1004; day 11 adds u = 2^-43, the step to the next
        // double, so S(11) = 1004 + u; day 12 (204 - u) replaces day 2 and
        // S(12) = 1004: a sell on day 12.  Divided by 10 the three sums give
        // one and the same double (the average would first turn on day 22).
        // Short 204 - u -> 100: 10000 * (1 + 104 / 204) - 37 = 15061.04; 50.6.
        {5, "turn of the sums finer than their averages",
         [] {
             const double u = std::ldexp(1.0, -43);
             SetCloses(Closes(30, 100, {{2, 204}, {11, u}, {12, 204 - u}}));
             RatioEqualsClose();
         },
         {}, {12}, " 50.6 ", "Sell"},
    };
    CheckRuleCases(cases);
}

TEST_F(AverageRulesTest, TwentyOneDayRules) {
    const std::vector<RuleCase> cases = {
        // Nothing on day 21 (A(20) = A(19) = 0); A(22) = 2079 / 21 = 99 below
        // A(21) = 100 and A(20) = 0: sell on day 22.  A falls to 79, dips to 78
        // on day 44 (close 58) and rises to 79 on day 45: buy.  Short 79 ->
        // 100: 10000 * (1 - 21/79) - 37 = 7304.77; -37: 7267.77 -> 7268; -27.4.
        {6, "sell on day 22, buy on a trough",
         [] { SetCloses(Closes(70, 100, Join({Days(22, 43, 79), {{44, 58}}}))); }, {45}, {22}, "-27.4 ", "Buy"},
        // Day 21: 90 < 0.995 * 2090 / 21 and day 20's 100 lies above 0.995 *
        // A(20) = 0: a sell with no crossing.  Day 50: A = 1900 / 21 = 90.48,
        // 100 > 90.93 and 90 < 90.45: buy.  As rule 2 above: -11.9.
        {7, "sell on the first day", [] { SetCloses(Closes(60, 100, Days(21, 49, 90))); }, {50}, {21}, "-11.9 ",
         "Buy"},
        // Own OBV: rising closes add 1000 a day (X(25) = 24000, A(25) = 14000);
        // day 26 falls on volume 100000: X = -76000 < A = 214000 / 21: sell;
        // day 27 rises on 200000: X = 124000 > A = 333000 / 21: buy.  Short
        // 120 -> 130: 10000 * (1 - 10/120) - 37 = 9129.67; -37: 9093; -9.1.
        {8, "own on-balance volume through its average",
         [] {
             Changes c = Join({{{26, 120}}, Days(27, 60, 130)});
             for (int d = 1; d <= 25; ++d) c.push_back({d, 100.0 + d});
             SetCloses(Closes(60, 0, c));
             S.Volume[26] = 100000;
             S.Volume[27] = 200000;
         },
         {27}, {26}, "-9.1 ", "Buy"},
    };
    CheckRuleCases(cases);
}

TEST_F(AverageRulesTest, AccumulationLineFromDayOneOrTwo) {
    const std::vector<RuleCase> cases = {
        // From day 1: A(21) = 1000, A(22) = 500 / 21 below it with A(20) = 0:
        // sell on 22; A rises on 23: buy; A(30) = 3000 / 21 below A(29) =
        // 4000 / 21: sell; A(31) = 4000 / 21: buy.  Three trades at 100 (9889),
        // then 100 -> 125: 9889 * 1.25 - 37 = 12324.25 -> 12324; 23.2.
        {10, "turns", IpaHistory, {23, 31}, {22, 30}, " 23.2 ", "Buy"},
        // From day 2 (day 1 holds 0): A(21) = 0 = X(21), so day 22 is no
        // crossing; day 30: -1000 < A = 3000 / 21 after 500 > 4000 / 21: sell;
        // day 31: 1000 > 4000 / 21: buy.  9963, then 9963 * 1.25 - 37 =
        // 12416.75 -> 12417; 24.1.
        {11, "crosses", IpaHistory, {31}, {30}, " 24.1 ", "Buy"},
    };
    CheckRuleCases(cases);
}

TEST_F(AverageRulesTest, BodyAndRangeSums) {
    // Body: open 99 on days 2-30 (X(d) = d - 1), 101 from day 31 (X falls by
    // 1 a day); closes 100.
    auto body = [] {
        SetCloses(Closes(60, 100));
        for (int d = 2; d <= 60; ++d) S.Open[d] = d <= 30 ? 99 : 101;
    };
    // Range: open = high = close + .5 on days 1-21 (X(d) = -d), a reach of 41
    // above the open on day 22 (X = 20), none after.
    auto range = [] {
        SetCloses(Closes(60, 100));
        LowsAndHighsWriter prices;
        for (int d = 1; d <= 21; ++d) S.Open[d] = prices.High[d] = 100.5;
        prices.High[22] = 141;
        prices.Low[22] = 100;
    };
    const std::vector<RuleCase> cases = {
        // A rises while X(d) > X(d - 21): up to day 40 (19 > 18); day 41
        // (18 < 19) turns it down: sell.  Short 100 -> 100: -.4.
        {14, "turn of the body sum", body, {}, {41}, "-.4 ", "Sell"},
        // X stays above A until day 36, where X = 23 = A (483 / 21): the fall
        // below A on day 37 is no crossing, and nothing follows.
        {15, "series equal to its average the day before", body, {}, {}, "", ""},
        // A(21) = -231 / 21 = -11 < A(20) = 0 and A(22) = -210 / 21 = -10:
        // a buy on day 22 from the unset day.  Held at 100: -.4.
        {16, "buy on day 22 below zero", range, {22}, {}, "-.4 ", "Buy"},
    };
    CheckRuleCases(cases);
}

TEST_F(AverageRulesTest, FiftyDayRules) {
    const std::vector<RuleCase> cases = {
        // Day 60: 110 > A = 100.2 but day 59's 100 equals its average: no
        // buy.  Day 61: 90 < A = 100 after 110 > 100.2: sell.  -.4.
        {19, "first mark a sell", [] { SetCloses(Closes(80, 100, Join({{{60, 110}}, Days(61, 80, 90)}))); }, {},
         {61}, "-.4 ", "Sell"},
        // A(50) = -100 < A(49) = 0, A(51) = -4950 / 50 = -99: buy on day 51.
        {22, "buy on day 51 below zero",
         [] {
             SetCloses(Closes(120, 100));
             for (int d = 1; d <= 120; ++d) S.Ipa[d] = d <= 50 ? -100 : -50;
         },
         {51}, {}, "-.4 ", "Buy"},
        // A(50) = 100 > A(49) = 0, A(51) = 99: sell on day 51.
        {22, "sell on day 51 above zero",
         [] {
             SetCloses(Closes(120, 100));
             for (int d = 1; d <= 120; ++d) S.Ipa[d] = d <= 50 ? 100 : 50;
         },
         {}, {51}, "-.4 ", "Sell"},
        // Day 50: A(50) = 4897 / 50 = 97.94 > 97 and A(49) = 0: a sell with
        // no crossing.  Day 60: 120 > A = 99.8 after 97 < 99.4: buy.  Short
        // 97 -> 120: 10000 * (1 - 23/97) - 37 = 7591.87; -37: 7555; -24.5.
        {24, "sell on day 50",
         [] {
             SetCloses(Closes(80, 100, Join({Days(50, 59, 97), Days(60, 80, 120)})));
             RatioEqualsClose();
         },
         {60}, {50}, "-24.5 ", "Buy"},
    };
    CheckRuleCases(cases);
}

}  // namespace
