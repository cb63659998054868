// Buy scans on the rebuilt stochastic and OBV series: B8 (a new 30-day closing
// low that OBV, the accumulation line and the stochastic do not confirm) and
// B11/S11 (the stochastic leaving its oversold or overbought zone).
#include "signals/scans.h"

void ScanB8BullishDivergence() {
    // Obv stays rebuilt for every step after the dispatcher.
    RebuildObv();
}

void ScanB11S11Stochastic(int /*side*/) {}
