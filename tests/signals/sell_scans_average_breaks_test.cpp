// S15, S25, S26, S27 and S29: breaks and turns of averages, the last three on
// averages of their own.
#include "sell_scan_fixture.h"

namespace {

constexpr int kN = 200;

// Closes 1, 2, ..., 199 (volume 1000), then day 200 down to 198 on a volume of
// 100000, and day 101 at the given close.  The scan's own OBV: 0 on day 1,
// 1000 * (d - 1) on days 2..199 (less 2000 from day 102 when day 101 stands
// above day 102), 98000 or 96000 on day 200.  Its 50-day average rises into
// day 199 (199's value replaces 149's, 50000 more) and falls on day 200
// (day 200's value replaces 150's, 51000 less).  The rise over 99 days:
// (198 - close101) / close101.  The shared Obv is set to a falling line that
// would never turn down.
std::function<void()> ObvTurnsDownAfterRise(double close101 = 101) {
    return [close101] {
        for (int d = 1; d < kN; ++d) S.Close[d] = d;
        S.Close[101] = close101;
        S.Close[kN] = 198;
        S.Volume[kN] = 100000;
        for (int d = 1; d <= kN; ++d) S.Obv[d] = -1000.0 * d;
    };
}

// Closes 1, 2, ..., 199, then `close200` on day 200, and day 101 at the given
// close.  The 50-day close average rises into day 199 (199 replaces 149) and
// falls on day 200 when close200 is below day 150's close 150.  Day 101 lies
// outside the windows of days 198 to 200; the rise over 99 days on day 200 is
// (close200 - close101) / close101.
std::function<void()> CloseAverageTurnsDown(double close101, double close200) {
    return [=] {
        for (int d = 1; d < kN; ++d) S.Close[d] = d;
        S.Close[101] = close101;
        S.Close[kN] = close200;
    };
}

// Closes 1..200 (a rise of (200 - 101) / 101 = .98); IP21 0 but the given
// values on days 179 and 200.  The 21-day average on day 199 is ip179 / 21,
// on day 200 (ip179 + ip200 - ip179) / 21.
std::function<void()> Ip21AverageFalls(double ip179, double ip200) {
    return [=] {
        for (int d = 1; d <= kN; ++d) {
            S.Close[d] = d;
            S.Ip21[d] = 0;
        }
        S.Ip21[179] = ip179;
        S.Ip21[kN] = ip200;
    };
}

// A history of n days whose day n closes at `close` (Ma30Wk and Ma200 100,
// closes 100), with Ma200 at the given value on day 210.
std::function<void()> Ma30WkBreak(int n, double close, double ma200at210) {
    return [=] {
        LoadQuietHistory(n);
        S.Close[n] = close;
        S.Ma200[210] = ma200at210;
    };
}

// Quiet closes of 100 (own 50-day average 100), day d-1 at 101 (average
// (4900 + 101) / 50 = 100.02) and day d at 99 (average back to 100).
void BreakOnDay(int d, double ip21) {
    S.Close[d - 1] = 101;
    S.Close[d] = 99;
    S.Ip21[d] = ip21;
}

class SellAverageTest : public SellScanTest {};

TEST_F(SellAverageTest, S25AndS26TurnDownAfterARise) {
    const Hits s26{{"S26", kN}};
    const Hits s25{{"S25", kN}};
    ExpectCases({
        {"S26: a turn after a rise of .96", ScanS26ObvAverageTurnDown, ObvTurnsDownAfterRise(), s26},
        {"S26: (198 - 132) / 132 = .5 exactly", ScanS26ObvAverageTurnDown, ObvTurnsDownAfterRise(132), s26},
        {"S26: (198 - 132.1) / 132.1 = .4989", ScanS26ObvAverageTurnDown, ObvTurnsDownAfterRise(132.1), {}},
        // The close of 198 on day 200 is above day 150's: the price average
        // still rises, whatever OBV does.
        {"S25 averages the close, not OBV", ScanS25AverageTurnDown, ObvTurnsDownAfterRise(), {}},
        {"S25: (147 - 98) / 98 = .5 exactly", ScanS25AverageTurnDown, CloseAverageTurnsDown(98, 147), s25},
        {"S25: (147 - 98.1) / 98.1 = .4985", ScanS25AverageTurnDown, CloseAverageTurnsDown(98.1, 147), {}},
        {"S25: day 200 replaces 150 by 150, the average stays flat", ScanS25AverageTurnDown,
         CloseAverageTurnsDown(98, 150), {}},
    });
}

TEST_F(SellAverageTest, S27IpAverageFallingBelowZero) {
    ExpectCases({
        {"from .1 / 21 to -.05 / 21", ScanS27Ip21AverageBelowZero, Ip21AverageFalls(0.1, -0.05), {{"S27", kN}}},
        {"an average of exactly 0 on the day", ScanS27Ip21AverageBelowZero, Ip21AverageFalls(0.1, 0), {}},
        {"an average of exactly 0 the day before", ScanS27Ip21AverageBelowZero, Ip21AverageFalls(0, -0.05), {}},
    });
}

TEST_F(SellAverageTest, S15BreaksUnderThe30WeekAverage) {
    // Day 240 closes at 99.7, under 100 - .25 = 99.75, after three closes at
    // Ma30Wk, and no close of days 210..240 is above Ma200.
    ExpectCases({
        {"a break of .3", ScanS15Ma30WkBreak, Ma30WkBreak(240, 99.7, 100), {{"S15", 240}}},
        {"a close exactly .25 under", ScanS15Ma30WkBreak, Ma30WkBreak(240, 99.75, 100), {}},
        {"a close above Ma200 on day 210, the first of the 31 days", ScanS15Ma30WkBreak,
         Ma30WkBreak(240, 99.7, 99.99), {}},
        {"a history of 229 days", ScanS15Ma30WkBreak, Ma30WkBreak(229, 99.7, 100), {}},
    });
}

TEST_F(SellAverageTest, S29BreaksItsOwn50DayAverage) {
    ExpectCases({
        {"first test: a cross under with IP21 below 0", ScanS29Ma50Break,
         [] {
             for (int d = 1; d <= kN; ++d) S.Ma50[d] = 50;  // the shared average is not read
             BreakOnDay(kN, -0.01);
         },
         {{"S29", kN}}},
        // IP21 .2: the first test finds nothing; the 60 closes of 100 before
        // day 200 stand exactly at the average, which counts.
        {"second test after 60 days at the average", ScanS29Ma50Break, [] { BreakOnDay(kN, 0.2); }, {{"S29", kN}}},
        // 174 days: day 174's 60 days reach back to day 114; day 114 itself
        // comes before the second test's first day 115.
        {"second test on a history of 174 days", ScanS29Ma50Break,
         [] {
             LoadQuietHistory(174);
             BreakOnDay(174, 0.2);
         },
         {{"S29", 174}}},
        // A close of 99.9 on day 114 (average 4999.9 / 50 = 99.998) is under.
        {"one close under the average among the 60 days", ScanS29Ma50Break,
         [] {
             LoadQuietHistory(174);
             S.Close[114] = 99.9;
             BreakOnDay(174, 0.2);
         },
         {}},
        {"a first-test hit on day 150 ends the scan before day 200 is tried", ScanS29Ma50Break,
         [] {
             BreakOnDay(150, -0.01);
             BreakOnDay(kN, 0.2);
         },
         {{"S29", 150}}},
        // Day 130 (after 60 days at or above the average) ends the second
        // test, though day 200 would qualify (its 60 days 140..199 lie after
        // the break; 129 and 130 sum to 200 in the averages).
        {"the second test ends at its first hit", ScanS29Ma50Break,
         [] {
             BreakOnDay(130, 0.2);
             BreakOnDay(kN, 0.2);
         },
         {{"S29", 130}}},
    });
}

}  // namespace
