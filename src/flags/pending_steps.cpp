// Pipeline steps whose lists are not written yet.
#include "flags/flags.h"

void WriteRelativeStrengthLists() {}
void WriteABAndASLists() {}
void WriteOpenCloseLists() {}
