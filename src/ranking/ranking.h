// Values and rankings: per-stock value records and the end-of-folder rankings.
#pragma once

void WritePriceChangeValues();
void WriteKeyPowerValues();
void WriteKeyValues();
void WriteMoreKeyValues();

void RankStocksByPower();
void WritePowerDerivedRankings();
void WriteAiExtremeRankings();
void WriteRankReport21();
void WriteRankReport50();
void WriteRankReport100();
void WriteRankReport250();
void RankStocksByUpDays();
void WriteDjiPredictFile();
