#include "shared/stochastic.h"

#include <algorithm>
#include <cassert>

#include "shared/bounds.h"
#include "shared/price_windows.h"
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
    from = std::max(from, DaySeries::kFirst);
    to = std::min(to, DaySeries::kLast);
    ForEachLine(lines, [from, to](DaySeries& x) {
        Value* const days = x.data();
        for (int d = from; d <= to; ++d) days[d] = 0.0;
    });
}

namespace stochastic_detail {

StochasticWindows ReadWindows(const StochasticForm& form, int lastDay, DayNumbers& lowScratch,
                              DayNumbers& highScratch) {
    const int p = form.period;
    assert(p >= 1 && "a stochastic period of at least 1 day");
    // Day d reads days d-2 and d-p+1, so the first day is at least 3 and p.
    StochasticWindows w{std::max(std::max(form.firstDay, p), 3), std::min(lastDay, DaySeries::kLast), nullptr,
                        nullptr};
    if (w.first > w.last) return w;
    // No Low or High is 0 (the history reader turns a 0 into 0.000001), so
    // which zero the sliding search keeps of +0 and -0 never arises here.
    w.low = RawPriceWindows(Extreme::Lowest, p, w.first, w.last, lowScratch);
    w.high = RawPriceWindows(Extreme::Highest, p, w.first, w.last, highScratch);
    return w;
}

}  // namespace stochastic_detail
