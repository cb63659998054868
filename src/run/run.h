// Run control: the launch, the folder run, the readers and the clearing passes.
#pragma once

namespace Form1 {
void Form_Load();      // the whole launch
void Command1_Click(); // the Stop button
}  // namespace Form1

void ClearResultsAndRunFolder();
void StartStockPass();
void ProcessAllStocks();
void RunStockPipeline();
void FinishFolder();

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
