// The paired regression channel and CCI scans B35/S35, B36/S36 and B37/S37.
#include "signals/scans.h"

void ScanB35S35CciReversal(int /*side*/) {}
void ScanB36S36RegressionBandTouch(int /*side*/) {}
void ScanB37S37RegressionBandBreak(int /*side*/) {}
