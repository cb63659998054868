// Value records and rankings not written yet.
#include "ranking/ranking.h"

void WritePowerDerivedRankings() {}
void WriteAiExtremeRankings() {}
void RankStocksByUpDays() {}
void WriteDjiPredictFile() {}
