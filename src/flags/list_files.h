// The list and record files of each list family of the flags area, taken
// from the family's own table.  Only the flags area includes this header.
#pragma once

#include "shared/result_files.h"

void AddABAndASFiles(FileNames& names);
void AddAccumulationListFiles(FileNames& names);
void AddBreakoutPossibilityFiles(FileNames& names);
void AddClusterListFiles(FileNames& names);
void AddStochasticListFiles(FileNames& names);
void AddHighVolumeFiles(FileNames& names);
void AddMovingAverageListFiles(FileNames& names);
void AddNewHighLowFiles(FileNames& names);
void AddOpenCloseFiles(FileNames& names);
void AddLimitOrderFiles(FileNames& names);
void AddPriceMoveFiles(FileNames& names);
void AddRelativeStrengthFiles(FileNames& names);
void AddTrendBuyBearishFiles(FileNames& names);
void AddTrendTurnBandFiles(FileNames& names);
