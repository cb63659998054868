// Indicator series and flag lists: the steps the per-stock pipeline calls.
#pragma once

#include "shared/result_files.h"

void ComputeSeriesAndWriteCoreLists();
void WriteTrendFlagLists();
void WriteRelativeStrengthLists();
void WritePriceMoveLists();
void WriteHighVolumeLists();
void WriteBreakoutPossibilityLists();
void WriteNewHighLowLists();
void WriteABAndASLists();
void WriteOpenCloseLists();
void WriteLimitOrderLists();
void WriteStochasticLists();

// Adds the name of every list and record file the flags area writes in the
// stock folder.
void AddFlagResultFiles(FileNames& names);
