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
#include "shared/series.h"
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

// 100 * u / v: the hundredfold first, then the division.  (The formulas are
// function objects, so the day loop of a stochastic computes them in place.)
inline constexpr auto HundredfoldThenDivided = [](double u, double v) { return 100 * u / v; };
// 100 * (u / v): the quotient first, then a hundredfold.
inline constexpr auto HundredfoldQuotient = [](double u, double v) { return 100 * (u / v); };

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
// and the window extremes of those days without the searches' start values:
// the lowest Low of the window ending on day d at low[d], the highest High at
// high[d].  They point into the kept windows of the stock, or into the
// scratch arrays.
struct StochasticWindows {
    int first, last;
    const double* low;
    const double* high;
};
StochasticWindows ReadWindows(const StochasticForm& form, int lastDay, DayNumbers& lowScratch,
                              DayNumbers& highScratch);

// The lines of days first..last of a form that widens its flat windows by
// `widen` (kWidens) or not, and skips them (kSkipsFlat) or not.
template <bool kWidens, bool kSkipsFlat, class PctK, class PctD>
void ComputeDays(const StochasticWindows& w, [[maybe_unused]] double widen, PctK pctK, PctD pctD,
                 const StochasticLines& out) {
    constexpr bool kComputesPctK = !std::is_same_v<PctK, NoPctK>;
    const Value* const close = S.Close.data();
    Value* const lowestLow = out.lowestLow.data();
    Value* const highestHigh = out.highestHigh.data();
    Value* const kLine = kComputesPctK ? out.pctK->data() : nullptr;
    Value* const dLine = out.pctD.data();
    // Close - LL and HH - LL of the day before (1) and the one before that
    // (2), for the %D sums; the two days before the first day read LL and HH
    // as 0.
    double closeLow2 = close[w.first - 2].v - 0.0, closeLow1 = close[w.first - 1].v - 0.0;
    double highLow2 = 0.0, highLow1 = 0.0;
    for (int d = w.first; d <= w.last; ++d) {
        const double lo = LowestFrom(w.low[d], kNines7);
        double hi = HighestFrom(w.high[d], -kNines6);
        if constexpr (kWidens) {
            if (hi == lo) hi = hi + widen;
        }
        lowestLow[d] = lo;
        highestHigh[d] = hi;
        const double closeLow = close[d].v - lo;
        const double highLow = hi - lo;
        if (!kSkipsFlat || !(hi == lo)) {
            if constexpr (kComputesPctK) kLine[d] = highLow == 0.0 ? 0.0 : pctK(closeLow, highLow);
            const double u = (closeLow + closeLow1) + closeLow2;
            const double v = (highLow + highLow1) + highLow2;
            dLine[d] = v == 0.0 ? 0.0 : pctD(u, v);
        }
        closeLow2 = closeLow1;
        closeLow1 = closeLow;
        highLow2 = highLow1;
        highLow1 = highLow;
    }
}
}  // namespace stochastic_detail

// The stochastic of the form for days up to lastDay, its %K of u = Close - LL
// and v = HH - LL by pctK(u, v) (none for NoPctK), its %D of the three-day
// sums u and v by pctD(u, v); a v of 0 stores 0 in either.  The formulas are
// callables, so a step can hand over one the compiler writes into the day
// loop.  While a StockPriceWindows is open, the lowest-Low and highest-High
// windows of each period are searched once and read again by every later
// stochastic of that period.  Precondition: form.period >= 1.
template <class PctK, class PctD>
void ComputeStochastic(const StochasticForm& form, PctK pctK, PctD pctD, int lastDay, const StochasticLines& out) {
    // The scratch arrays are left uninitialised: this runs a dozen times per
    // stock, and only the days the windows fill are read.
    DayNumbers lowScratch, highScratch;
    const stochastic_detail::StochasticWindows w =
        stochastic_detail::ReadWindows(form, lastDay, lowScratch, highScratch);
    if (w.first > w.last) return;
    // The form's differences chosen once, outside the day loop.
    using stochastic_detail::ComputeDays;
    if (form.flatWiden != 0) {
        if (form.skipFlat) {
            ComputeDays<true, true>(w, form.flatWiden, pctK, pctD, out);
        } else {
            ComputeDays<true, false>(w, form.flatWiden, pctK, pctD, out);
        }
    } else if (form.skipFlat) {
        ComputeDays<false, true>(w, 0.0, pctK, pctD, out);
    } else {
        ComputeDays<false, false>(w, 0.0, pctK, pctD, out);
    }
}

// The 20-day stochastic of days 20..lastDay with no %K, its lines emptied
// first; days 18 and 19 hold no window and count 0 in the %D sums of days 20
// and 21.  The steps that use it differ only in their %D.
template <class PctD>
void Stochastic20(PctD pctD, int lastDay, const StochasticLines& out) {
    const StochasticLines lines{out.lowestLow, out.highestHigh, nullptr, out.pctD};
    EmptyStochasticLines(lines);
    ComputeStochastic({.period = 20, .firstDay = 20}, NoPctK{}, pctD, lastDay, lines);
}
