// Sell scans that test single days.
#include "signals/scans.h"

void ScanS4Ma30WkBreakdown() {}
void ScanS3RallyToFallingMa50() {}
void ScanS6ReversalOnVolume() {}
void ScanS7FallingMa30WkRetest() {}
void ScanS7FallingMa30WkBreak() {}
void ScanS12ItrsBreakdown() {}
void ScanS16Ma21CrossesDownMa30Wk() {}
void ScanS18GapDownWeakClose() {}
