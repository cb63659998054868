// The files each step of the values and rankings area writes in the stock
// folder, taken from the step's own tables.  Only the ranking area includes
// this header.
#pragma once

#include "shared/result_files.h"

void AddRankReportFiles(FileNames& names);
void AddPriceChangeValueFiles(FileNames& names);
void AddMoreKeyValueFiles(FileNames& names);
void AddUpDayRankingFiles(FileNames& names);
void AddDjiPredictFiles(FileNames& names);
void AddKeyPowerValueFiles(FileNames& names);
void AddPowerRankingFiles(FileNames& names);
void AddPowerDerivedRankingFiles(FileNames& names);
