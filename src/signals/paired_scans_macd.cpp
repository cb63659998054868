// The paired MACD crossing scan B31/S31.
#include "signals/scans.h"

void ScanB31S31MacdCross(int /*side*/) {}
