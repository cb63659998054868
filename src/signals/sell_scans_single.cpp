// Sell scans whose test looks only at a few days around the examined day:
// S3, S4, S6, the two S7 scans, S12, S16 and S18.  Each is one row of label,
// start day, day test and rule after a hit.
#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

// S3: a rally up to a falling 50-day average in a weak stock.
bool RallyToFallingMa50(int i) {
    // The distance to the 30-week average counts only from day 150 on.
    if (i >= 150 && !(Quotient::Of(S.Ma30Wk[i] - S.Close[i], S.Ma30Wk[i]) <= 0.3)) return false;
    return AnnualSlope(S.Ma50, i) <= -0.4 && Quotient::Of(S.Close[i], S.Ma21[i]) >= 1 && S.Close[i] <= S.Ma50[i] &&
           S.Ma21[i] <= S.Ma21[i - 1] && S.ItrsCopy[i] <= 0 && S.Ip21[i] <= -0.03;
}

// S4: a close 2 % under the 30-week average after three closes above that line.
bool Ma30WkBreakdown(int i) {
    if (!(S.Close[i] < 0.98 * S.Ma30Wk[i])) return false;
    for (int k = 1; k <= 3; ++k)
        if (!(S.Close[i - k] > 0.98 * S.Ma30Wk[i - k])) return false;
    return true;
}

// The whole history's average daily volume, formed by S6 before its first
// examined day.
double gAverageVolume = 0;

// S6: a wide bar closing low, just above the 21-day average, on heavy volume.
bool ReversalOnVolume(int i) {
    const double range = S.High[i] - S.Low[i];
    if (!(range >= 0.25)) return false;
    if (!(S.Close[i] >= S.Ma21[i] && S.Close[i] <= S.Ma21[i] * (1 + S.SymbolBandUp + 0.03))) return false;
    if (!(S.ItrsCopy[i] <= 0.35 && Quotient::Of(S.Close[i] - S.Low[i], range) < 0.3)) return false;
    const double heavy = 2 * gAverageVolume;
    return S.Volume[i - 1] > heavy || S.Volume[i - 2] > heavy || S.Volume[i] > heavy;
}

// S7 (retest): a close just under a falling 30-week average.
bool FallingMa30WkRetest(int i) {
    return S.ItrsCopy[i] <= 0.1 && AnnualSlope(S.Ma30Wk, i) < -0.3 && S.Close[i] < S.Ma30Wk[i] &&
           Quotient::Of(S.Ma30Wk[i] - S.Close[i], S.Ma30Wk[i]) < 0.02;
}

// S7 (break): a close half a point under a falling 30-week average that it
// stood above two days before.
bool FallingMa30WkBreak(int i) {
    return AnnualSlope(S.Ma30Wk, i) <= -0.3 && S.Close[i - 2] > S.Ma30Wk[i - 2] && S.Close[i] - S.Ma30Wk[i] < -0.5;
}

// S12: ITRS falling through -0.3 with weak IP21.
bool ItrsBreakdown(int i) { return S.ItrsCopy[i - 1] > -0.3 && S.ItrsCopy[i] < -0.3 && S.Ip21[i] < -0.1; }

// S16: the 21-day average crossing down through the 30-week average.
bool Ma21CrossesDownMa30Wk(int i) { return S.Ma21[i - 1] > S.Ma30Wk[i - 1] && S.Ma21[i] < S.Ma30Wk[i]; }

// S18: a gap down on rising volume that closes in the bottom quarter of its bar.
bool GapDownWeakClose(int i) {
    return S.High[i] <= 0.99 * S.Low[i - 1] && S.Volume[i] >= 1.2 * S.Volume[i - 1] &&
           Quotient::Of(S.Close[i] - S.Low[i], S.High[i] - S.Low[i]) <= 0.25;
}

const ScanRow kS6{"S6", DaysFromDay<22>, ReversalOnVolume, AfterHit::Skip};

}  // namespace

using enum AfterHit;

const ScanRow ScanS3RallyToFallingMa50{"S3", DaysFromDay<76>, RallyToFallingMa50, Skip};
const ScanRow ScanS4Ma30WkBreakdown{"S4", DaysFromDay<170>, Ma30WkBreakdown, Skip};
const ScanRow ScanS7FallingMa30WkRetest{"S7", DaysFromDay<150>, FallingMa30WkRetest, Skip};
const ScanRow ScanS7FallingMa30WkBreak{"S7", DaysFromDay<151>, FallingMa30WkBreak, Skip};
const ScanRow ScanS12ItrsBreakdown{"S12", DaysFromDay<76>, ItrsBreakdown, Skip};
const ScanRow ScanS16Ma21CrossesDownMa30Wk{"S16", DaysFromDay<152>, Ma21CrossesDownMa30Wk, Skip};
const ScanRow ScanS18GapDownWeakClose{"S18", DaysFromDay<50>, GapDownWeakClose, Skip};

void ScanS6ReversalOnVolume() {
    const int n = S.DayCount;
    double total = 0;
    for (int d = 1; d <= n; ++d) total = total + S.Volume[d];
    gAverageVolume = n > 0 ? total / n : 0.0;
    RunScan(kS6);
}

