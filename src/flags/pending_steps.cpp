// Pipeline steps whose lists are not written yet.
#include "flags/core_lists.h"
#include "flags/flags.h"
#include "flags/trend_step.h"

// Sections of the series step whose lists are not written yet.
void WriteMovingAverageLists() {}
void WriteClusterAndStochasticLists() {}

void WritePriceMoveLists() {}
void WriteHighVolumeLists() {}
void WriteBreakoutPossibilityLists() {}
void WriteNewHighLowLists() {}
void WriteLimitOrderLists() {}
void WriteStochasticLists() {}

// Family groups of the trend step.
void WriteTrendBuyAndBearishLists() {}
void WriteTrendTurnAndBarLists() {}
