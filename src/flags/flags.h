// Indicator series and flag lists: the steps the per-stock pipeline calls.
#pragma once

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
