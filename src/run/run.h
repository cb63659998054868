// Run control: the launch, the folder run, the readers and the clearing passes.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "shared/result_files.h"

class AppWindow;

// The program's launch in the window `makeWindow` makes, and its exit status:
// 0 for a normal end, 1 for an end on an error.  Every way the launch can end
// writes out the records held in memory; a failure the program did not
// expect (out of memory, an internal error) ends it as an error does, with
// one "ERROR - ..." line naming it and the counter not stored.  While it
// works, the launch holds the working directory: a launch started there
// meanwhile shows "ERROR - Another launch is running in this directory." and
// ends with status 1 before it reads or writes a file of the drives.
int RunProgram(std::unique_ptr<AppWindow> (*makeWindow)());

namespace Form1 {
void Form_Load();      // the whole launch
void Command1_Click(); // the Stop button
}  // namespace Form1

void ClearResultsAndRunFolder();
void StartStockPass();
void ProcessAllStocks();
void RunStockPipeline();
void FinishFolder();
// For tests: forgets the stocks a folder run passed over, as at program
// start (a test may finish a folder without running its stock loop).
void ForgetSkippedStocks();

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

