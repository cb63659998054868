// Sell scans on the rebuilt OBV series: S8 (a new 25-day closing high that
// OBV, the accumulation line and the stochastic do not confirm) and S10 (close,
// OBV and accumulation line all at their 130-day low).
#include "signals/scans.h"

void ScanS8BearishDivergence() {
    // Obv stays rebuilt for every step after the dispatcher.
    RebuildObv();
}

void ScanS10TripleLow() {
    RebuildObv();
}
