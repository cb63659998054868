// The on-balance volume rebuild of the B8, S8 and S10 scans.
#include <algorithm>
#include <cassert>

#include "shared/bounds.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/pass_kept.h"
#include "signals/scans.h"

namespace {

// The rebuild itself, into any day series.
void RebuildObvInto(DaySeries& obvSeries) {
    const int n = S.DayCount;
    // Days 1..N are written below: only the days after them are emptied.
    obvSeries.clear(std::max(n, 0) + 1, kLastSeriesDay);
    // Day 0 holds no close and no OBV, so day 1 always counts as a rise.
    // Each day's value is carried to the next rather than read back (a day
    // past the slots is not kept, so what it carries on is never seen).
    double obv = obvSeries[0];
    for (int d = 1; d <= n; ++d) {
        obv = OnBalanceVolumeStep(obv, d);
        obvSeries[d] = obv;
    }
}

// Whether Obv holds what a rebuild now would, bit for bit, set marks included.
[[maybe_unused]] bool ObvIsRebuilt() {
    DaySeries fresh = S.Obv;
    RebuildObvInto(fresh);
    return SameBits(fresh, S.Obv);
}

PassOnce Rebuilt;  // the dispatcher's pass whose first rebuild Obv holds

}  // namespace

// The first rebuild of a dispatcher's pass does the work; nothing in the pass
// changes Obv or the closes and volumes it is built from after it (checked
// where asserts are on), so the later ones of the pass find it done.
void RebuildObv() {
    if (Rebuilt.DoneInThisPass()) {
        assert(ObvIsRebuilt() && "Obv rebuilt within a pass stays as rebuilt: nothing in it changes Obv");
        return;
    }
    RebuildObvInto(S.Obv);
    Rebuilt.MarkDone();
}
