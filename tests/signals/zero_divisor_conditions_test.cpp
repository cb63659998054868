// Scan conditions that divide, with a divisor of 0 or a quotient that is not
// a finite number: such a condition is false whatever its comparison, so a
// condition that must hold fails the day, and a condition that would exclude
// the day excludes nothing.  Each case bends the quiet 200-day history
// (close 100, averages 100, IP21 and ITRS .2) on day 200.
#include "sell_scan_fixture.h"
#include "shared/price_windows.h"

namespace {

constexpr int kN = 200;

class ZeroDivisorConditionsTest : public SellScanTest {};

// The accumulation line rising by 1 a day, so its 50-day average rises too.
void RisingAccumulation() {
    for (int d = 1; d <= kN; ++d) S.Ipa[d] = d;
}

TEST_F(ZeroDivisorConditionsTest, BuyScans) {
    ExpectCases({
        // -1 / 0 - 1 = -inf would pass "<= .85 x band".
        {"B7: a negative close over a 21-day average of 0", ScanB7AccumulationRising,
         [] {
             RisingAccumulation();
             S.Close[kN] = -1;
             S.Ma21[kN] = 0;
         },
         {}},
        // 100 / 0 = inf would pass ">= 1".
        {"B21: a close 50 days back of 0", ScanB21PullbackInUptrend,
         [] {
             S.Close[kN - 50] = 0;
             S.Ip21[kN] = 0.3;
         },
         {}},
        // -1 / 0 = -inf would pass "<= 1".
        {"B21: a negative close over a 21-day average of 0", ScanB21PullbackInUptrend,
         [] {
             S.Close[kN - 50] = S.Close[kN] = -1;
             S.Ma21[kN] = 0;
             S.Ip21[kN] = 0.3;
         },
         {}},
        // The average rises from 5E-311 to 1E-310 (slope 250), and
        // (-1 - 1E-310) / 1E-310 overflows to -inf, which would pass "< .03".
        {"B4: a quotient that overflows", ScanB4Ma50Pullback,
         [] {
             S.Ma50[kN - 1] = 5e-311;
             S.Ma50[kN] = 1e-310;
             S.Close[kN] = -1;
             S.Ip21[kN] = 0.3;
         },
         {}},
        // 1 - (-1 / 0) = inf would pass the depth test of form 1.
        {"B2: a negative low over a 21-day average of 0", ScanB2OversoldNewLow,
         [] {
             for (int d = 1; d <= kN; ++d) S.IpaOsc[d] = 1;
             S.IpaOsc[kN - 1] = -1;
             LowsAndHighsWriter prices;
             prices.Low[kN] = -1;
             S.Ma21[kN] = 0;
         },
         {}},
        // Yesterday's slope over an average of 0 has no value: "below 2" fails.
        {"B20: a 50-day average of 0 two days back", ScanB20Ma50Acceleration,
         [] {
             S.Ma50[kN - 2] = 0;
             S.Ma50[kN] = 101;
         },
         {}},
        // 102 / 0 = inf is not "above 3.5": form 1 is not excluded and hits.
        {"B10: a close 60 days back of 0 excludes nothing", ScanB10NewHighBreakout,
         [] {
             S.Close[kN - 60] = 0;
             S.Close[kN] = 102;
         },
         {{"B10", kN}, {"B10", kN}}},
    });
}

TEST_F(ZeroDivisorConditionsTest, SellScans) {
    // S3's day: a falling 50-day average (slope -1.25), a close of 99.5 at the
    // 21-day and 50-day averages, weak ITRS and IP21.
    const auto rallyToFallingMa50 = [] {
        S.Ma50[kN] = S.Ma21[kN] = S.Close[kN] = 99.5;
        S.ItrsCopy[kN] = 0;
        S.Ip21[kN] = -0.05;
    };
    ExpectCases({
        // (0 - 99.5) / 0 = -inf would pass "at most .3".
        {"S3: a 30-week average of 0", ScanS3RallyToFallingMa50,
         [&] {
             rallyToFallingMa50();
             S.Ma30Wk[kN] = 0;
         },
         {}},
        // 99.5 / 0 = inf would pass "at least 1".
        {"S3: a 21-day average of 0", ScanS3RallyToFallingMa50,
         [&] {
             rallyToFallingMa50();
             S.Ma21[kN] = 0;
         },
         {}},
        // 105 / 0 - 1 = inf would pass "above .05" (the oscillator ratio is .1).
        {"S2: a 21-day average of 0", ScanS2OverboughtNewHigh,
         [] {
             S.ItrsCopy[kN] = 0;
             LowsAndHighsWriter prices;
             prices.High[kN] = 105;
             S.IpaOsc[kN - 10] = 1000;
             S.IpaOsc[kN] = 100;
             S.Ma21[kN] = 0;
         },
         {}},
        // Four down days on rising volume, a close of -1 under a 50-day
        // average of -1E-310: -1 / -1E-310 overflows to inf, which would pass
        // "above .92".
        {"S14: a quotient that overflows", ScanS14Distribution,
         [] {
             for (int k = 0; k <= 6; ++k) {
                 S.Close[kN - 7 + k] = 100 - k;
                 S.Volume[kN - 7 + k] = k % 2 ? 1100 : 1000;
             }
             S.Close[kN] = -1;
             S.Volume[kN] = 2000;
             S.Ma50[kN] = -1e-310;
             S.Ip21[kN] = -0.1;
         },
         {}},
        // (100 - 0) / 0 = inf would pass the rise of at least .5.
        {"S27: a close 99 days back of 0", ScanS27Ip21AverageBelowZero,
         [] {
             S.Close[kN - 99] = 0;
             S.Ip21[kN] = -5;
         },
         {}},
    });
}

}  // namespace
