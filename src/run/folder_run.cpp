// The run of one stock data folder: the stock loop with its progress line, the fixed per-stock pipeline, the end of the folder
// with its date stamps, rankings, reports and the folder counter.
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "flags/flags.h"
#include "platform/files.h"
#include "platform/window.h"
#include "ranking/ranking.h"
#include "rules/rules.h"
#include "run/launch_life.h"
#include "run/run.h"
#include "shared/bounds.h"
#include "shared/folder_inputs.h"
#include "shared/master_list.h"
#include "shared/numtext.h"
#include "shared/price_windows.h"
#include "shared/shared_data.h"
#include "platform/test_hooks.h"
#include "shared/textout.h"
#include "signals/signals.h"

namespace {

struct Step {
    const char* name;
    void (*run)();
};

void RunSteps(const Step* steps, size_t count) {
    for (size_t k = 0; k < count; ++k) {
        if (Hooks.runStep) Hooks.runStep(steps[k].name);
        steps[k].run();
    }
}
template <size_t N>
void RunSteps(const Step (&steps)[N]) {
    RunSteps(steps, N);
}

// Symbols of the stocks whose pipeline did not run in this folder.
std::vector<std::string> gSkipped;

// The shared data that the stock loop and the history reader change for a
// stock before its pipeline runs, the highs and lows as given: S's own to
// read them, a LowsAndHighsWriter's to write them.
template <class Series>
auto StockReadFields(Series& high, Series& low) {
    return std::tie(S.Symbol, S.SymbolBand, S.DayCount, S.DateCount, S.StockDaysRead, S.HistoryHasOpen,
                    S.FirstDateText, S.LastDateText, S.DateMonth, S.DateDay, S.DateYear, S.Volume, S.Open, high,
                    low, S.Close, S.DailyAccum, S.Ipa);
}
// A copy of those fields' values.
template <class... T>
std::tuple<T...> ValuesOf(const std::tuple<T&...>& fields) {
    return fields;
}

// Before the signal scans: the scans that examine a window look at days
// N - SignalLookback to N, and the bands follow the symbol's length (a symbol
// of 6 characters or more keeps the previous stock's bands).
void SetSignalSettings() {
    if (S.SignalLookback > 1) S.SignalLookbackSaved = S.SignalLookback;
    if (S.SignalLookback < 10) S.SignalLookback = 1;
    const size_t length = S.Symbol.size();
    if (length < 4) {
        S.SymbolBandDown = -0.08;
        S.SymbolBandUp = 0.08;
    } else if (length <= 5) {
        S.SymbolBandDown = -0.88;
        S.SymbolBandUp = 0.12;
    }
}

void RestoreSignalLookback() { S.SignalLookback = S.SignalLookbackSaved; }

constexpr Step kPipeline[] = {
    {"ComputeSeriesAndWriteCoreLists", ComputeSeriesAndWriteCoreLists},
    {"SelectBestRule", SelectBestRule},
    {"WriteStatusRecord", WriteStatusRecord},
    {"SetSignalSettings", SetSignalSettings},
    {"RunSignalScans", RunSignalScans},
    {"WriteTrendFlagLists", WriteTrendFlagLists},
    {"WriteRelativeStrengthLists", WriteRelativeStrengthLists},
    {"WritePriceMoveLists", WritePriceMoveLists},
    {"WriteHighVolumeLists", WriteHighVolumeLists},
    {"WriteBreakoutPossibilityLists", WriteBreakoutPossibilityLists},
    {"WriteNewHighLowLists", WriteNewHighLowLists},
    {"RestoreSignalLookback", RestoreSignalLookback},
    {"WriteABAndASLists", WriteABAndASLists},
    {"WritePriceChangeValues", WritePriceChangeValues},
    {"WriteKeyPowerValues", WriteKeyPowerValues},
    {"WriteKeyValues", WriteKeyValues},
    {"WriteMoreKeyValues", WriteMoreKeyValues},
    {"WriteOpenCloseLists", WriteOpenCloseLists},
    {"WriteLimitOrderLists", WriteLimitOrderLists},
    {"WriteStochasticLists", WriteStochasticLists},
};

// A date stamp file: the date of day N of the last stock whose pipeline ran,
// rewritten whole (as for a folder without stocks when none ran).
void WriteDateStamp(const char* name) {
    const std::string path = InStockFolder(name);
    const int n = S.DayCount;
    DeleteFile(path);
    TextOut::Output(path).TextLine(DateText(S.DateMonth[n], S.DateDay[n], S.DateYear[n])).Close();
}
const char* const kFlagDateFile = "flagdate.val";
const char* const kRankDateFile = "rankdate.val";
void WriteFlagDateFile() { WriteDateStamp(kFlagDateFile); }
void WriteRankDateFile() { WriteDateStamp(kRankDateFile); }

// A master list that counts more than the 1000 stocks the loop takes: one
// message box saying how many of its stocks were left out (of a fractional
// count its whole part, as the loop takes stocks 1 up to the count).
void ShowStocksBeyondLimit() {
    static_assert(kMaxStocks == 1000, "the box names the limit");
    const double beyond = std::floor(MasterListCount().value_or(0)) - kMaxStocks;
    if (beyond <= 0) return;
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", beyond);
    MsgBox("WARNING - " + std::string(digits) + " stock(s) of the master list beyond the first 1000 not processed.");
}

// One message box naming the stocks whose pipeline did not run.
void ShowSkippedStocks() {
    if (gSkipped.empty()) return;
    std::string text = "WARNING - " + std::to_string(gSkipped.size()) +
                       " stock(s) skipped (history missing, unreadable or not 199 to 270 days): ";
    for (size_t k = 0; k < gSkipped.size() && k < 20; ++k) text += (k ? ", " : "") + gSkipped[k];
    if (gSkipped.size() > 20) text += ", ...";
    MsgBox(text);
}

// The folder is finished: its index goes into the counter file.  Every
// pending record is written out first, and everything the launch wrote is
// put on the disk, so a file that could not be written, or a disk that did
// not take it, ends the program before the counter claims the folder done.
// The counter is replaced whole: a crash or a full disk leaves the old one, and the next
// launch repeats the folder rather than starting the cycle again.  Nothing
// fails a replacement once the new counter stands on the disk, so from the
// moment Close returns the folder is done, and so is the launch unless it
// serves a request (whose file goes after).
void StoreFolderCounter() {
    SyncWrittenFiles(S.StockFolder);
    TextOut::Replace("C:\\halvoran\\folderkt.txt").NumLine(S.FolderIndex).Close();
    TheLaunch().Made(LastChange::CounterStored);
}

constexpr Step kFinish[] = {
    {"WriteFlagDateFile", WriteFlagDateFile},
    {"RankStocksByPower", RankStocksByPower},
    {"WritePowerDerivedRankings", WritePowerDerivedRankings},
    {"WriteAiExtremeRankings", WriteAiExtremeRankings},
    {"WriteRankDateFile", WriteRankDateFile},
    {"WriteRankReport21", [] { WriteRankReport(WriteRankReport21); }},
    {"WriteRankReport50", [] { WriteRankReport(WriteRankReport50); }},
    {"WriteRankReport100", [] { WriteRankReport(WriteRankReport100); }},
    {"WriteRankReport250", [] { WriteRankReport(WriteRankReport250); }},
    {"RankStocksByUpDays", RankStocksByUpDays},
    {"WriteDjiPredictFile", WriteDjiPredictFile},
    {"HandlePendingEvents", DoEvents},
    {"ShowStocksBeyondLimit", ShowStocksBeyondLimit},
    {"ShowSkippedStocks", ShowSkippedStocks},
    {"StoreFolderCounter", StoreFolderCounter},
};

}  // namespace

void ForgetSkippedStocks() { gSkipped.clear(); }

void StartStockPass() {
    DoEvents();
    SetStatus(1, "");
    SetStatus(2,
              " Analysis/Flagging series and then ranking is in process for each Zarel directory you have "
              "specified... Please be patient. ");
    DoEvents();
    ProcessAllStocks();
}

void ProcessAllStocks() {
    ReadMasterList();
    ReadDjiHistory();
    ForgetHistoryCloses();
    gSkipped.clear();
    bool pipelineRan = false;
    for (S.StockIndex = 1; S.StockIndex <= S.StockCount; ++S.StockIndex) {
        const auto beforeRead = ValuesOf(StockReadFields<const DaySeries>(S.High, S.Low));
        S.Symbol = S.MasterSymbol[static_cast<size_t>(S.StockIndex)];
        S.SymbolBand = S.Symbol.size() < 4 ? 0.08 : 0.15;
        SetStatus(1, "  Processing " + S.Symbol + " " + Str(S.StockIndex) + " of " + Str(S.StockCount));
        DoEvents();
        ReadStockHistory();
        // A stock without a usable history (no file, no record, or a day count
        // the analysis cannot take) is passed over and named at the end.  It
        // leaves nothing behind: the next stock and the end of the folder see
        // the shared data of the last stock whose pipeline ran.
        if (S.StockDaysRead < 199 || S.StockDaysRead > kLastSeriesDay) {
            gSkipped.push_back(S.Symbol);
            LowsAndHighsWriter prices;
            StockReadFields(prices.High, prices.Low) = beforeRead;
            continue;
        }
        S.FirstPipelineStock = !pipelineRan;
        RunStockPipeline();
        S.FirstPipelineStock = false;
        pipelineRan = true;
    }
    SetStatus(1, "All Stocks Read in: Totals Being Calculated");
    FinishFolder();
}

void RunStockPipeline() {
    // The stock's history is read and stays as it is until the pipeline ends.
    const StockPriceWindows windows;
    const StockMacdLines macd;
    RunSteps(kPipeline);
}

void FinishFolder() { RunSteps(kFinish); }

void AddDateStampFiles(FileNames& names) { names.insert(names.end(), {kFlagDateFile, kRankDateFile}); }
