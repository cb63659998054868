// Sell scans on repeated tests of a 50-day high or low.
#include "signals/scans.h"

void ScanS1ResistanceTests() {}
void ScanS5SupportBreak() {}
void ScanS9WeakHighs() {}
