// Signal steps not written yet.
#include "signals/signals.h"

void WriteStatusRecord() {}
void RunSignalScans() {}
