// Buy scans on breakouts and support tests.
#include "signals/scans.h"

void ScanB10NewHighBreakout() {}
void ScanB1SupportTests() {}
void ScanB2OversoldNewLow() {}
void ScanB5ResistanceBreakout() {}
