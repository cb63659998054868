// Buy/sell signals: the status record, the signal dispatcher, the hit
// recorder and the MACD lines.
#pragma once

#include "shared/result_files.h"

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

// The MACD factors and signal periods of "c:\stocks\macdparm.par".
struct MacdParameters {
    double SellFastFactor = 0.22;
    double SellSlowFactor = 0.11;
    double BuyFastFactor = 0.15;
    double BuySlowFactor = 0.075;
    double SellSignalPeriod = 9;
    double BuySignalPeriod = 9;
};

// One side's MACD lines over days 1..DayCount, nothing rounded.
struct MacdLines {
    DaySeries Fast;    // fast exponential average of Close
    DaySeries Slow;    // slow exponential average of Close
    DaySeries Macd;    // Fast - Slow
    DaySeries Signal;  // exponential average of Macd
};

MacdParameters ReadMacdParameters();
MacdLines ComputeMacdLines(double fastFactor, double slowFactor, double signalPeriod);
