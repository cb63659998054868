// Values and rankings: per-stock value records and the end-of-folder rankings.
#pragma once

#include "shared/result_files.h"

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

// Adds the name of every value, rank and report file this area writes in the
// stock folder.  The key-value file is named after each stock's newest day
// (".val"), so it has no fixed name to add.
void AddRankingResultFiles(FileNames& names);
