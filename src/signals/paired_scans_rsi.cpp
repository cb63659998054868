// The RSI scan B32/S32 and its extreme lists.
#include "signals/scans.h"

void ScanB32S32RsiDivergence(int /*side*/) {}
