// The on-balance volume rebuild of the B8, S8 and S10 scans.
#include "shared/bounds.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/scans.h"

void RebuildObv() {
    const int n = S.DayCount;
    S.Obv.clear(1, kLastSeriesDay);
    // Day 0 holds no close and no OBV, so day 1 always counts as a rise.
    // Each day's value is carried to the next rather than read back (a day
    // past the slots is not kept, so what it carries on is never seen).
    double obv = S.Obv[0];
    for (int d = 1; d <= n; ++d) {
        obv = OnBalanceVolumeStep(obv, d);
        S.Obv[d] = obv;
    }
}
