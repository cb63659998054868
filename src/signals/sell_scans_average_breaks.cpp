// Sell scans on breaks and turns of averages: S15 (a break under the 30-week
// average), S25 and S26 (the 50-day average of the close, or of OBV, turning
// down after a 50 % rise), S27 (the 21-day IP21 average falling below 0 after
// such a rise) and S29 (a break under the 50-day average).  S25, S26, S27 and
// S29 build their averages in series of their own that no other step reads;
// S25 and S29 read one 50-day close average, kept once a pass (PassKept).
#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/pass_kept.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

// The rise of the close over the 99 days up to day i.
Quotient Rise99(int i) { return Quotient::Of(S.Close[i] - S.Close[i - 99], S.Close[i - 99]); }

// The rolling 50-day (or 21-day) average of days 1..DayCount of a series,
// into an empty series.
void AverageFromDayOne(const DaySeries& series, int window, DaySeries& average) {
    RollingAverage(series, 1, window, S.DayCount, average);
}

// The 50-day close average of S25 and S29, made in the kept series itself
// (PassKept hands it over emptied).
void FillCloseAverage(DaySeries& out) { AverageFromDayOne(S.Close, 50, out); }
PassKept<DaySeries> KeptCloseAverage(FillCloseAverage, SameBits);

// After a 50 % rise over 99 days, an average that rose into day i-1 and falls
// on day i.  (The tests only read: the turn, seldom met, is tested first, and
// spares most days the quotient of the rise.)
bool TurnsDownAfterRise(const DaySeries& average, int i) {
    return average[i - 1] > average[i - 2] && average[i] < average[i - 1] && Rise99(i) >= 0.5;
}

// S15: three closes at or above the 30-week average, then a close more than a
// quarter point under it, with no close above the 200-day average over days
// i-30..i.
bool Ma30WkBreak(int i) {
    for (int k = 1; k <= 3; ++k)
        if (!(S.Close[i - k] >= S.Ma30Wk[i - k])) return false;
    if (!(S.Close[i] < S.Ma30Wk[i] - 0.25)) return false;
    for (int k = i - 30; k <= i; ++k)
        if (!(S.Close[k] <= S.Ma200[k])) return false;
    return true;
}

}  // namespace

const ScanRow ScanS15Ma30WkBreak{"S15", DaysFromDay<230>, Ma30WkBreak, AfterHit::Skip};

// S25: after the rise, the 50-day price average turns down.
void ScanS25AverageTurnDown() {
    const DaySeries& average = KeptCloseAverage.Get();
    ScanLabel("S25", DaysFrom(101), AfterHit::Skip, [&](int i) { return TurnsDownAfterRise(average, i); });
}

// S26 builds its own on-balance volume the series step's way (day 1 is 0), not
// the rebuilt Obv that the OBV scans leave.
void ScanS26ObvAverageTurnDown() {
    const int n = S.DayCount;
    DaySeries obv;
    obv[1] = 0;
    for (int d = 2; d <= n; ++d) obv[d] = OnBalanceVolumeStep(obv[d - 1], d);
    DaySeries average;
    AverageFromDayOne(obv, 50, average);
    ScanLabel("S26", DaysFrom(100), AfterHit::Skip, [&](int i) { return TurnsDownAfterRise(average, i); });
}

void ScanS27Ip21AverageBelowZero() {
    DaySeries average;
    AverageFromDayOne(S.Ip21, 21, average);
    ScanLabel("S27", DaysFrom(100), AfterHit::Skip,
                 [&](int i) { return average[i - 1] > 0 && average[i] < 0 && Rise99(i) >= 0.5; });
}

// Two tests on the own 50-day close average, each ending the scan at its hit;
// the second runs only when the first found no day up to today.
void ScanS29Ma50Break() {
    const DaySeries& average = KeptCloseAverage.Get();
    const bool crossedWeak = ScanLabel("S29", DaysFrom(60), AfterHit::End, [&](int i) {
        return S.Close[i - 1] > average[i - 1] && S.Close[i] < average[i] && S.Ip21[i] < 0;
    });
    if (crossedWeak) return;
    ScanLabel("S29", DaysFrom(115), AfterHit::End, [&](int i) {
        for (int k = i - 60; k <= i - 1; ++k)
            if (!(S.Close[k] >= average[k])) return false;
        return S.Close[i] < average[i];
    });
}

