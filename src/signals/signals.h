// Buy/sell signals: the status record, the signal dispatcher, the hit
// recorder and the MACD lines.
#pragma once

#include <memory>

#include "shared/result_files.h"
#include "shared/stock_scope.h"

#include "shared/value.h"

void WriteStatusRecord();
void RunSignalScans();

// Hands over one hit under the label in S.SignalName: a hit of today goes to
// "<label>.txt" and "ALLSIG.RES", a hit of the five days before today to
// "hist<label>.txt", any other day is dropped.
void RecordSignalHit(int day);

// Adds the status record file, the signal record file and the RSI extreme
// lists (the "<label>.txt" and "hist<label>.txt" lists follow the labels).
void AddSignalResultFiles(FileNames& names);

// One side's MACD parameters: the smoothing factors of the fast and the slow
// average of Close, and the period of the signal line.
struct MacdSet {
    double fastFactor = 0;
    double slowFactor = 0;
    double signalPeriod = 0;
};

// The MACD factors and signal periods of "c:\stocks\macdparm.par".
struct MacdParameters {
    double SellFastFactor = 0.22;
    double SellSlowFactor = 0.11;
    double BuyFastFactor = 0.15;
    double BuySlowFactor = 0.075;
    double SellSignalPeriod = 9;
    double BuySignalPeriod = 9;

    MacdSet Sell() const { return {SellFastFactor, SellSlowFactor, SellSignalPeriod}; }
    MacdSet Buy() const { return {BuyFastFactor, BuySlowFactor, BuySignalPeriod}; }
};

// One side's MACD lines over days 1..DayCount, nothing rounded.
struct MacdLines {
    DaySeries Fast;    // fast exponential average of Close
    DaySeries Slow;    // slow exponential average of Close
    DaySeries Macd;    // Fast - Slow
    DaySeries Signal;  // exponential average of Macd
};

MacdParameters ReadMacdParameters();

// The current stock's MACD lines of a parameter set into `lines`, every slot
// written whatever it held: days 1..DayCount computed (day 1 also when there
// is no day), the others emptied.
void FillMacdLines(const MacdSet& set, MacdLines& lines);
// The same lines, new.
MacdLines ComputeMacdLines(double fastFactor, double slowFactor, double signalPeriod);
// Whether every slot of the four lines is the same, bit for bit with its set
// mark.
bool SameMacdLines(const MacdLines& a, const MacdLines& b);

// The sides of the parameter file.
enum class MacdSide { Sell, Buy };

// MACD lines held by their reader: the lines stay as they were handed out
// for as long as the reader holds them, whatever is requested meanwhile (a
// request never writes lines that a reader still holds).
using HeldMacdLines = std::shared_ptr<const MacdLines>;

// The current stock's MACD lines of one side of the parameter file (read anew
// at each call), for the status record and the crossing scan.  While a
// StockMacdLines is open, the lines of a parameter set are computed at its
// first request and the later requests read them (a side whose set equals the
// other's reads the other's lines); where asserts are on, every request
// computes the lines afresh and checks the ones it gives equal bit for bit.
// While none is open, each request computes its lines.
HeldMacdLines SideMacdLines(MacdSide side);

// The MACD lines of one stock, kept while it is open (see StockScope).
class StockMacdLines : public StockScope {
public:
    StockMacdLines();
};
