// The paired moving-average cross and IP21-average hook scans B33/S33 and B34/S34.
#include "signals/scans.h"

void ScanB33S33Ma21CrossMa50(int /*side*/) {}
void ScanB34S34Ip21AverageHook(int /*side*/) {}
