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
void ComputeRelStrSeries();

void ReadMasterList();
void ReadDjiHistory();
void ReadStockHistory();
void WriteRunDateFile();

void ClearPreviousResults();
