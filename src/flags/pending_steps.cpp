// Pipeline steps whose lists are not written yet.
#include "flags/core_lists.h"
#include "flags/flags.h"

// Sections of the series step whose lists are not written yet.
void WriteMovingAverageLists() {}
void WriteClusterAndStochasticLists() {}

void WriteRelativeStrengthLists() {}
void WritePriceMoveLists() {}
void WriteHighVolumeLists() {}
void WriteBreakoutPossibilityLists() {}
void WriteNewHighLowLists() {}
void WriteABAndASLists() {}
void WriteOpenCloseLists() {}
void WriteLimitOrderLists() {}
void WriteStochasticLists() {}
