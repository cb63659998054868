// Value records and rankings not written yet.
#include "ranking/ranking.h"

void WriteKeyPowerValues() {}
void WriteKeyValues() {}
void WriteMoreKeyValues() {}
void RankStocksByPower() {}
void WritePowerDerivedRankings() {}
void WriteAiExtremeRankings() {}
void RankStocksByUpDays() {}
void WriteDjiPredictFile() {}
