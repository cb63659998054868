// Run control: the launch, the folder run, the readers and the clearing passes.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "shared/result_files.h"

namespace Form1 {
void Form_Load();      // the whole launch
void Command1_Click(); // the Stop button
}  // namespace Form1

void ClearResultsAndRunFolder();
void StartStockPass();
void ProcessAllStocks();
void RunStockPipeline();
void FinishFolder();
void ComputeRelStrSeries();

// The master list's symbols at 1..1000.
using MasterSymbols = std::array<std::string, 1001>;
// Reads the stock folder's master list into `symbols` (slots past a list cut
// short stay empty); gives the stock count, at most 1000, 0 without a list.
double ReadMasterSymbols(MasterSymbols& symbols);
void ReadMasterList();
void ReadDjiHistory();
void ReadStockHistory();
void WriteRunDateFile();

// The clearing passes and the deletion family they call.
void ClearPreviousResults();
void DeleteSplitAdjustFile();
void DeleteEditStockFile();
void DeleteMatchReportFile();
void DeleteRelativeStrengthFiles();
void DeleteBreakoutAndOptimumFiles();
void DeleteABAndASFiles();
void DeleteLimitOrderFiles();
void DeleteTrendFlagFiles();
void DeletePriceChangeFiles();
void DeletePriceMoveFiles();
void DeleteSignalFiles();
void DeleteNewHighLowFiles();
void DeleteHighVolumeFiles();
void DeleteNewHipFiles();
void DeleteNearHighLowFiles();
void DeleteAverageAndRankFiles();
void DeleteOpenCloseFiles();

// The names of the files the run itself writes or clears in the stock folder.
void AddReaderFiles(FileNames& names);
void AddDateStampFiles(FileNames& names);
void AddClearedFiles(FileNames& names);

// Every name above and those of the flag lists, signals, rules and rankings:
// the files a launch may write, append or delete in the stock folder (the
// key-value file, named after the newest day, aside).
FileNames ResultFileNames();

// Before any file of the stock folder is deleted or written: a stock whose
// history file has the name of a result file would lose its history to a
// clearing pass or get list lines appended to it, so the launch ends with an
// error instead.
void CheckStockFileNames();

// True when a master-list symbol names a plain file of the stock folder (not
// empty, no "\", "/", ":" or control character, not "." or "..").
bool IsPlainSymbol(const std::string& symbol);

// Called with the name of each step of the per-stock pipeline and of the
// end of the folder as the run reaches it (empty: no tracing).  Tests use it
// to see the call order.
extern std::function<void(const char* step)> RunStepTrace;
