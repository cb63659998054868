// The paired range-position divergence scan B30/S30.
#include "signals/scans.h"

void ScanB30S30RangeDivergence(int /*side*/) {}
