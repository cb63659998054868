// Sell scans on overbought highs and heavy volume.
#include "signals/scans.h"

void ScanS24VolumeClimax() {}
void ScanS2OverboughtNewHigh() {}
void ScanS14Distribution() {}
