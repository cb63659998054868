// Pipeline steps whose lists are not written yet.
#include "flags/core_lists.h"
#include "flags/flags.h"
#include "flags/trend_step.h"

void WriteRelativeStrengthLists() {}
void WriteABAndASLists() {}
void WriteOpenCloseLists() {}

// Family groups of the trend step.
void WriteTrendBuyAndBearishLists() {}
void WriteTrendTurnAndBarLists() {}
