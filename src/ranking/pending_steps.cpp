// Value records and rankings not written yet.
#include "ranking/ranking.h"

void WriteKeyValues() {}
void WriteMoreKeyValues() {}
