// Run-control steps not written yet.
#include "run/run.h"

namespace Form1 {
// RunProgram calls this once, after installing the window and taking the working directory, and
// lets the directory go only after it returns.
void Form_Load() {}
void Command1_Click() {}
}  // namespace Form1

void ClearResultsAndRunFolder() {}
void StartStockPass() {}
void ProcessAllStocks() {}
void RunStockPipeline() {}
void FinishFolder() {}
void ComputeRelStrSeries() {}
void ReadMasterList() {}
void ReadDjiHistory() {}
void ReadStockHistory() {}
void WriteRunDateFile() {}
void ClearPreviousResults() {}
