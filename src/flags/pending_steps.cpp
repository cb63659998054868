// Pipeline steps whose lists are not written yet.
#include "flags/flags.h"

void ComputeSeriesAndWriteCoreLists() {}
void WriteTrendFlagLists() {}
void WriteRelativeStrengthLists() {}
void WritePriceMoveLists() {}
void WriteHighVolumeLists() {}
void WriteBreakoutPossibilityLists() {}
void WriteNewHighLowLists() {}
void WriteABAndASLists() {}
void WriteOpenCloseLists() {}
void WriteLimitOrderLists() {}
void WriteStochasticLists() {}
