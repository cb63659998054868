// The shared data module: every variable that crosses procedures.  Each
// other module keeps its own arrays private.  Procedures take no arguments
// and read and write these through `S`.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/bounds.h"
#include "shared/value.h"
#include "shared/windowed_series.h"

struct SharedData {
    // ---- Run state --------------------------------------------------------
    std::string StockFolder;   // no trailing "\"
    std::string SingleFolder;  // single-folder request or fallback folder
    std::string Symbol;
    double StockIndex = 0;
    double StockCount = 0;
    double StockCountCopy = 0;
    std::array<std::string, kMaxStocks + 1> MasterSymbol{};  // 1..kMaxStocks
    double FolderIndex = 0;
    std::string RunDate;
    std::string FirstDateText;
    std::string LastDateText;
    double OptimizedCount = 0;
    double HistoryHasOpen = 0;
    // True while the pipeline runs for the first stock of the folder whose
    // pipeline runs (stocks skipped as unusable do not count); the steps that
    // clear their per-folder files "at the first stock" test this, not StockIndex.
    bool FirstPipelineStock = false;
    // Complete records that ReadStockHistory read from the current stock's
    // history file (0 when the file could not be opened or the symbol names no
    // plain file); the stock loop runs the pipeline only for 199 to 270.
    int StockDaysRead = 0;
    // True once this launch has shown the warning about a day without a DJI
    // close; it is shown only the first time such a day is met.
    bool DjiCloseWarningShown = false;

    // Signal settings set per stock before the signal scans.
    double SignalLookback = 0;
    double SignalLookbackSaved = 0;
    double SymbolBand = 0;
    double SymbolBandUp = 0;
    double SymbolBandDown = 0;

    // ---- Day series of the current stock ----------------------------------
    int DayCount = 0;   // N: newest day (today)
    int DateCount = 0;  // records of the dates file
    // High and Low are written only through a LowsAndHighsWriter: a stock's
    // kept price windows are searched in them.
    DaySeries Volume, Open;
    WindowedSeries High, Low;
    DaySeries Close;
    DaySeries DateMonth, DateDay, DateYear;
    DaySeries DjiClose, DjiChange;
    DaySeries DailyAccum, Ipa;

    // Derived series (series step).
    DaySeries Ma21, Ma50, Ma30Wk, Ma200;
    DaySeries Obv, Ip21, KoviLine, Op21;
    DaySeries Itrs, ItrsCopy, IpaOsc, VolumeMa50;
    DaySeries IpaOscCopy, PriceChange50;
    DaySeries RelStr;

    // Stochastic work storage, filled by each stochastic step before reading.
    DaySeries StochLowestLow, StochHighestHigh, StochPctK, StochPctD;

    // ---- Newest-day values of the current stock ---------------------------
    Value PricePct, ObvPct, IpaPct;
    Value DayChange, LaMa;
    std::string Ma50State;
    std::string ObvNewHigh;
    Value Ai200, Ai50, Ai200Copy;
    // Whole-number stochastic values of the series step: the 5-day %D and %K
    // of days N and N-1, and the 20-day %K of day N.
    double PctD5Today = 0, PctD5Yesterday = 0;
    double PctK5Today = 0, PctK5Yesterday = 0;
    double PctK20Today = 0;

    // ---- Rank reports -------------------------------------------------------
    // The price change, OBV value and IP value of each record of the value file
    // that the rank report in progress read, by the record's position in the
    // file (1..kMaxStocks; position 0 is never filled and stands for "no record").
    // The four reports reuse them one after the other; the record count goes
    // to StockCount.
    std::array<double, kMaxStocks + 1> ReportChange{};
    std::array<double, kMaxStocks + 1> ReportObvPct{};
    std::array<double, kMaxStocks + 1> ReportIp21{};
    double ScanStart = 0;  // first day of the period of the last report's period line

    // ---- Signals ------------------------------------------------------------
    std::string SignalName;
    Value ScratchValue;

    // ---- Power ranking ------------------------------------------------------
    // The rank arrays, one element per ranked record (1..kMaxStocks): the power
    // ranking fills them from "keypower.val"; the rank files derived from it
    // read "power.rnk" back into them.  Numbers keep Empty as read (an empty
    // AI/200 field prints as an empty line again).
    std::array<std::string, kMaxStocks + 1> RankSymbol{};
    std::array<Value, kMaxStocks + 1> RankAi200{}, RankObvVsPrice{}, RankIpaVsPrice{}, RankPower{};
    std::array<Value, kMaxStocks + 1> RankIp21{}, RankClose{}, RankLaMa{};
    std::array<std::string, kMaxStocks + 1> RankMa50State{};
    std::array<int, kMaxStocks + 1> RankOrder{};  // element k: index of the record ranked k-th
    // Indexes 1 to this hold a record (read whole from "keypower.val" or a
    // rank file); the indexes above it hold none, whatever their symbol.
    int RankRecordCount = 0;

    // ---- Trading rules --------------------------------------------------------
    Value RuleGain;          // percent gain of the rule just simulated; Empty: no trade
    std::string RuleState;   // "", "B", "S" during a rule's scan, then its state word
    DaySeries BuyMark, SellMark;  // 40 on a marked day of the current rule
    int MaPeriod = 0;        // window of the moving-average rule that ran last
    int StochPeriod = 0;     // period of the stochastic lines of the rules
};

extern SharedData S;

// The drive-letter path of a file of the stock folder in use.
std::string InStockFolder(std::string_view name);

// For tests: puts every shared variable back to its state at program start.
void ResetSharedData();
