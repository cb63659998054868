#include "shared/stochastic.h"

#include <algorithm>
#include <cassert>

#include "shared/bounds.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {

template <class Reset>
void ForEachLine(const StochasticLines& lines, Reset reset) {
    for (DaySeries* line : {&lines.lowestLow, &lines.highestHigh, lines.pctK, &lines.pctD})
        if (line) reset(*line);
}

}  // namespace

StochasticLines SharedStochasticLines() {
    return {S.StochLowestLow, S.StochHighestHigh, &S.StochPctK, S.StochPctD};
}

void EmptyStochasticLines(const StochasticLines& lines) {
    ForEachLine(lines, [](DaySeries& x) { x.clear(1, kLastSeriesDay); });
}

void ZeroStochasticLines(const StochasticLines& lines, int from, int to) {
    ForEachLine(lines, [from, to](DaySeries& x) {
        for (int d = from; d <= to; ++d) x[d] = 0.0;
    });
}

void ComputeStochastic(const StochasticForm& form, int lastDay, const StochasticLines& out) {
    const int p = form.period;
    assert(p >= 1 && "a stochastic period of at least 1 day");
    // Day d reads days d-2 and d-p+1, so the first day is at least 3 and p.
    const int first = std::max(std::max(form.firstDay, p), 3);
    const int n = std::min(lastDay, DaySeries::kLast);
    if (first > n) return;

    // The window extremes of days first..n (the arrays are left uninitialised
    // elsewhere: this runs a dozen times per stock); the %D sums read the
    // extremes of the two days before the first day as 0.  No Low or High is
    // 0 (the history reader turns a 0 into 0.000001), so which zero the
    // sliding search keeps of +0 and -0 never arises here.
    DayNumbers ll, hh;
    for (int d = first - 2; d < first; ++d) ll[d] = hh[d] = 0.0;
    SlidingExtreme(S.Low, p, first, n, Extreme::Lowest, kNines7, ll);
    SlidingExtreme(S.High, p, first, n, Extreme::Highest, -kNines6, hh);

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
    Value* const pctK = out.pctK ? out.pctK->data() : nullptr;
    Value* const pctD = out.pctD.data();
    for (int d = first; d <= n; ++d) {
        if (form.flatWiden != 0 && hh[d] == ll[d]) hh[d] = hh[d] + form.flatWiden;
        lowestLow[d] = ll[d];
        highestHigh[d] = hh[d];
        closeLow[d] = close[d].v - ll[d];
        highLow[d] = hh[d] - ll[d];
        if (form.skipFlat && hh[d] == ll[d]) continue;
        if (form.pctK) {
            const double range = highLow[d];
            pctK[d] = range == 0.0 ? 0.0 : form.pctK(closeLow[d], range);
        }
        const double u = (closeLow[d] + closeLow[d - 1]) + closeLow[d - 2];
        const double v = (highLow[d] + highLow[d - 1]) + highLow[d - 2];
        pctD[d] = v == 0.0 ? 0.0 : form.pctD(u, v);
    }
}

void Stochastic20(double (*pctD)(double u, double v), int lastDay, const StochasticLines& out) {
    const StochasticLines lines{out.lowestLow, out.highestHigh, nullptr, out.pctD};
    EmptyStochasticLines(lines);
    ComputeStochastic({.period = 20, .firstDay = 20, .pctD = pctD}, lastDay, lines);
}
