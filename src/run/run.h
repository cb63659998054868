// Run control: the launch, the folder run, the readers and the clearing passes.
#pragma once

#include <span>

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

// The clearing passes: the first from the launch, the second at the start of
// the folder run (ClearResultsAndRunFolder).
void ClearPreviousResults();

// The deletion families the two passes call, each under its procedure's name,
// for the tests that clear one family on its own.
struct ClearingFamily {
    const char* name;
    void (*run)();
};
std::span<const ClearingFamily> ClearingFamilies();
