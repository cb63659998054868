// The stochastic of the program's steps, written once.  For each day d from
// the form's first day to the last day: LL and HH are the lowest Low and the
// highest High of days d-p+1..d, the searches starting from kNines7 and
// -kNines6; %K compares Close - LL with HH - LL, and %D the sums of those
// over days d, d-1 and d-2 (a day before the first day counts 0 in them).
// The steps differ only in what the form names.
#pragma once

#include "shared/bounds.h"
#include "shared/value.h"

struct StochasticForm {
    int period = 0;    // at least 1
    int firstDay = 0;  // the period's own last day or later
    // Added to the HH of a window with no range, before anything reads it (0: none).
    double flatWiden = 0;
    // A window with no range computes no %K or %D on its day (they keep what they held).
    bool skipFlat = false;
    // %K of u = Close - LL and v = HH - LL; nullptr computes no %K.  A v of 0 stores 0.
    double (*pctK)(double u, double v) = nullptr;
    // %D of the three-day sums u and v; a v of 0 stores 0.
    double (*pctD)(double u, double v) = nullptr;
};

// 100 * u / v: the hundredfold first, then the division.
inline double HundredfoldThenDivided(double u, double v) { return 100 * u / v; }
// 100 * (u / v): the quotient first, then a hundredfold.
inline double HundredfoldQuotient(double u, double v) { return 100 * (u / v); }

// Where the lines go; days before the first day are not written.
struct StochasticLines {
    DaySeries& lowestLow;
    DaySeries& highestHigh;
    DaySeries* pctK;  // may be nullptr when the form computes no %K
    DaySeries& pctD;
};

// The lines of the shared stochastic storage.
StochasticLines SharedStochasticLines();

// Days 1 to 270 of the lines emptied, or set to the number 0, as a step does
// before it computes them; ZeroStochasticLines sets only the days from..to
// when it is given them (a step that writes the days between leaves the same
// lines as one that sets all of them to 0 first).
void EmptyStochasticLines(const StochasticLines& lines);
void ZeroStochasticLines(const StochasticLines& lines, int from = 1, int to = kLastSeriesDay);

// Precondition: form.period >= 1.  While a StockStochasticWindows is open,
// the lowest-Low and highest-High windows of each period are searched once
// and read again by every later stochastic of that period.
void ComputeStochastic(const StochasticForm& form, int lastDay, const StochasticLines& out);

// The 20-day stochastic of days 20..lastDay with no %K, its lines emptied
// first; days 18 and 19 hold no window and count 0 in the %D sums of days 20
// and 21.  The steps that use it differ only in their %D.
void Stochastic20(double (*pctD)(double u, double v), int lastDay, const StochasticLines& out);

// The window extremes of one stock's stochastics, kept by period while it is
// open: one stock's pipeline opens it after its history is read and closes it
// when the pipeline ends, so no kept window outlives the prices it was searched
// in.  While it is closed every stochastic searches its own windows.  Where
// asserts are on, each kept window read is searched again and compared bit for
// bit.  One is open at a time.
class StockStochasticWindows {
public:
    StockStochasticWindows();
    ~StockStochasticWindows();
    StockStochasticWindows(const StockStochasticWindows&) = delete;
    StockStochasticWindows& operator=(const StockStochasticWindows&) = delete;
};
