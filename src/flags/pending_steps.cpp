// Pipeline steps whose lists are not written yet.
#include "flags/flags.h"

void WriteRelativeStrengthLists() {}
void WriteHighVolumeLists() {}
void WriteBreakoutPossibilityLists() {}
void WriteNewHighLowLists() {}
void WriteABAndASLists() {}
void WriteOpenCloseLists() {}
