// The B24 bulge scan and its record file "c:\halvoran\B24BULG.txt".
#include "signals/scans.h"

void ScanB24Bulge() {}
