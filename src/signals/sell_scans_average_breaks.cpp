// Sell scans on breaks and turns of averages.
#include "signals/scans.h"

void ScanS25AverageTurnDown() {}
void ScanS26ObvAverageTurnDown() {}
void ScanS27Ip21AverageBelowZero() {}
void ScanS29Ma50Break() {}
void ScanS15Ma30WkBreak() {}
