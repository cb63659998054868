// Value records and rankings not written yet.
#include "ranking/ranking.h"

void WriteKeyPowerValues() {}
void WriteKeyValues() {}
void WriteMoreKeyValues() {}
void RankStocksByPower() {}
void WritePowerDerivedRankings() {}
void WriteAiExtremeRankings() {}
void WriteRankReport21() {}
void WriteRankReport50() {}
void WriteRankReport100() {}
void WriteRankReport250() {}
void RankStocksByUpDays() {}
void WriteDjiPredictFile() {}
