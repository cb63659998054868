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
// The rank reports: one writer and a row for each report, named after the
// report's procedure.
struct RankReport;
extern const RankReport WriteRankReport21;
extern const RankReport WriteRankReport50;
extern const RankReport WriteRankReport100;
extern const RankReport WriteRankReport250;
void WriteRankReport(const RankReport& report);
void RankStocksByUpDays();
void WriteDjiPredictFile();

// Adds the name of every value, rank and report file this area writes in the
// stock folder.  The key-value file is named after each stock's newest day
// (".val"), so it has no fixed name to add.
void AddRankingResultFiles(FileNames& names);
