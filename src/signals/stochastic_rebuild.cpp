// The 20-day stochastic rebuild of the B8, B11/S11 and S8 scans, which each
// leave their own %D in the shared stochastic storage.
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/scans.h"

void RebuildStochastic20(double (*pctD)(double u, double v)) {
    DaySeries& ll = S.StochLowestLow;
    DaySeries& hh = S.StochHighestHigh;
    ll.clear(1, 270);
    hh.clear(1, 270);
    S.StochPctD.clear(1, 270);
    for (int d = 20; d <= S.DayCount; ++d) {
        ll[d] = LowestOf(S.Low, d - 19, d, 9999999);
        hh[d] = HighestOf(S.High, d - 19, d, -999999);
        double u = 0, v = 0;
        for (int k = 0; k <= 2; ++k) {
            u = u + (S.Close[d - k] - ll[d - k]);
            v = v + (hh[d - k] - ll[d - k]);
        }
        S.StochPctD[d] = v == 0 ? 0.0 : pctD(u, v);
    }
}
