// The stochastic of the program's steps, written once.  For each day d from
// the form's first day to the last day: LL and HH are the lowest Low and the
// highest High of days d-p+1..d, the searches starting from kNines7 and
// -kNines6; %K compares Close - LL with HH - LL, and %D the sums of those
// over days d, d-1 and d-2 (a day before the first day counts 0 in them).
// The steps differ only in what the form names and in their %K and %D
// formulas.
#pragma once

#include <type_traits>

#include "shared/bounds.h"
#include "shared/shared_data.h"
#include "shared/value.h"

struct StochasticForm {
    int period = 0;    // at least 1
    int firstDay = 0;  // the period's own last day or later
    // Added to the HH of a window with no range, before anything reads it (0: none).
    double flatWiden = 0;
    // A window with no range computes no %K or %D on its day (they keep what they held).
    bool skipFlat = false;
};

// The %K formula of a stochastic that computes no %K.
struct NoPctK {};

// 100 * u / v: the hundredfold first, then the division.
inline double HundredfoldThenDivided(double u, double v) { return 100 * u / v; }
// 100 * (u / v): the quotient first, then a hundredfold.
inline double HundredfoldQuotient(double u, double v) { return 100 * (u / v); }

// Where the lines go; days before the first day are not written.
struct StochasticLines {
    DaySeries& lowestLow;
    DaySeries& highestHigh;
    DaySeries* pctK;  // may be nullptr when the stochastic computes no %K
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

namespace stochastic_detail {
// The days first..last of the form's stochastic (none when first > last),
// and the window extremes of those days in ll and hh, with 0 on the two days
// before the first.
struct StochasticDays {
    int first, last;
};
StochasticDays ReadWindows(const StochasticForm& form, int lastDay, DayNumbers& ll, DayNumbers& hh);
}  // namespace stochastic_detail

// The stochastic of the form for days up to lastDay, its %K of u = Close - LL
// and v = HH - LL by pctK(u, v) (none for NoPctK), its %D of the three-day
// sums u and v by pctD(u, v); a v of 0 stores 0 in either.  The formulas are
// callables, so a step can hand over one the compiler writes into the day
// loop.  While a StockStochasticWindows is open, the lowest-Low and
// highest-High windows of each period are searched once and read again by
// every later stochastic of that period.  Precondition: form.period >= 1.
template <class PctK, class PctD>
void ComputeStochastic(const StochasticForm& form, PctK pctK, PctD pctD, int lastDay, const StochasticLines& out) {
    constexpr bool kComputesPctK = !std::is_same_v<PctK, NoPctK>;
    // The window extremes of days first..n (the arrays are left uninitialised
    // elsewhere: this runs a dozen times per stock); the %D sums read the
    // extremes of the two days before the first day as 0.
    DayNumbers ll, hh;
    const auto [first, n] = stochastic_detail::ReadWindows(form, lastDay, ll, hh);
    if (first > n) return;

    // Close - LL and HH - LL of each day, each formed once and read again in
    // the %D sums of the next two days.
    const Value* close = S.Close.data();
    DayNumbers closeLow, highLow;
    for (int d = first - 2; d < first; ++d) {
        closeLow[d] = close[d].v - ll[d];
        highLow[d] = hh[d] - ll[d];
    }
    // Days first..n lie in the slots: the lines are written there directly.
    Value* const lowestLow = out.lowestLow.data();
    Value* const highestHigh = out.highestHigh.data();
    Value* const kLine = kComputesPctK ? out.pctK->data() : nullptr;
    Value* const dLine = out.pctD.data();
    for (int d = first; d <= n; ++d) {
        if (form.flatWiden != 0 && hh[d] == ll[d]) hh[d] = hh[d] + form.flatWiden;
        lowestLow[d] = ll[d];
        highestHigh[d] = hh[d];
        closeLow[d] = close[d].v - ll[d];
        highLow[d] = hh[d] - ll[d];
        if (form.skipFlat && hh[d] == ll[d]) continue;
        if constexpr (kComputesPctK) {
            const double range = highLow[d];
            kLine[d] = range == 0.0 ? 0.0 : pctK(closeLow[d], range);
        }
        const double u = (closeLow[d] + closeLow[d - 1]) + closeLow[d - 2];
        const double v = (highLow[d] + highLow[d - 1]) + highLow[d - 2];
        dLine[d] = v == 0.0 ? 0.0 : pctD(u, v);
    }
}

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
