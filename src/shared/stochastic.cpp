#include "shared/stochastic.h"

#include <algorithm>
#include <cassert>

#include "shared/bounds.h"
#include "shared/same_bits.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {

template <class Reset>
void ForEachLine(const StochasticLines& lines, Reset reset) {
    for (DaySeries* line : {&lines.lowestLow, &lines.highestHigh, lines.pctK, &lines.pctD})
        if (line) reset(*line);
}

// The lowest Low and highest High of the windows of p days ending on days
// first..n (first >= p, so no window reaches before day 1), each search from
// the stochastic's start values.
void SearchWindows(int p, int first, int n, DayNumbers& ll, DayNumbers& hh) {
    SlidingExtreme(S.Low, p, first, n, Extreme::Lowest, kNines7, ll);
    SlidingExtreme(S.High, p, first, n, Extreme::Highest, -kNines6, hh);
}

// The windows of one period, searched for days first..last.
struct KeptWindows {
    int period = 0, first = 0, last = 0;
    DayNumbers lowest, highest;
};

// The windows kept while a StockStochasticWindows is open.  The steps use
// five periods (5, 14, 20, 50, 90); room for a few more, and a period beyond
// the room is searched afresh each time.
class WindowStore {
public:
    bool open = false;

    // The windows of period p for days first..n into ll and hh: kept ones when
    // they cover those days, else searched (from the period's own first day,
    // so any later first day reads them) and kept.
    void Read(int p, int first, int n, DayNumbers& ll, DayNumbers& hh) {
        const KeptWindows* w = open ? Find(p, first, n) : nullptr;
        if (!w) {
            SearchWindows(p, first, n, ll, hh);
            return;
        }
        std::copy(w->lowest.begin() + first, w->lowest.begin() + n + 1, ll.begin() + first);
        std::copy(w->highest.begin() + first, w->highest.begin() + n + 1, hh.begin() + first);
        assert(SameAsSearched(p, first, n, ll, hh) && "a kept window is the one searched in today's prices");
    }

    void Forget() { count_ = 0; }

private:
    static constexpr int kRoom = 8;
    KeptWindows kept_[kRoom];
    int count_ = 0;

    // The kept windows of period p covering days first..n (first is at least
    // p and 3); a period's windows are searched again, to the later last day,
    // when a stochastic reads beyond them.
    const KeptWindows* Find(int p, [[maybe_unused]] int first, int n) {
        KeptWindows* const end = kept_ + count_;
        KeptWindows* w = std::find_if(kept_, end, [p](const KeptWindows& k) { return k.period == p; });
        if (w != end && n <= w->last) return w;
        if (w == end) {
            if (count_ == kRoom) return nullptr;
            ++count_;
            w->last = n;
        }
        w->period = p;
        w->first = std::max(p, 3);
        w->last = std::max(w->last, n);
        assert(w->first <= first && "a stochastic's first day is at least its period and 3");
        SearchWindows(p, w->first, w->last, w->lowest, w->highest);
        return w;
    }

    // Whether ll and hh hold, bit for bit, the windows a fresh search gives.
    [[maybe_unused]] static bool SameAsSearched(int p, int first, int n, const DayNumbers& ll, const DayNumbers& hh) {
        DayNumbers freshLow, freshHigh;
        SearchWindows(p, first, n, freshLow, freshHigh);
        return SameDays(ll, freshLow, first, n) && SameDays(hh, freshHigh, first, n);
    }
};

WindowStore gWindows;

}  // namespace

StockStochasticWindows::StockStochasticWindows() {
    assert(!gWindows.open && "one stock's windows kept at a time");
    gWindows.Forget();
    gWindows.open = true;
}

StockStochasticWindows::~StockStochasticWindows() {
    gWindows.open = false;
    gWindows.Forget();
}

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

namespace stochastic_detail {

StochasticDays ReadWindows(const StochasticForm& form, int lastDay, DayNumbers& ll, DayNumbers& hh) {
    const int p = form.period;
    assert(p >= 1 && "a stochastic period of at least 1 day");
    // Day d reads days d-2 and d-p+1, so the first day is at least 3 and p.
    const StochasticDays days{std::max(std::max(form.firstDay, p), 3), std::min(lastDay, DaySeries::kLast)};
    if (days.first > days.last) return days;
    // No Low or High is 0 (the history reader turns a 0 into 0.000001), so
    // which zero the sliding search keeps of +0 and -0 never arises here.
    for (int d = days.first - 2; d < days.first; ++d) ll[d] = hh[d] = 0.0;
    gWindows.Read(p, days.first, days.last, ll, hh);
    return days;
}

}  // namespace stochastic_detail

void Stochastic20(double (*pctD)(double u, double v), int lastDay, const StochasticLines& out) {
    const StochasticLines lines{out.lowestLow, out.highestHigh, nullptr, out.pctD};
    EmptyStochasticLines(lines);
    ComputeStochastic({.period = 20, .firstDay = 20}, NoPctK{}, pctD, lastDay, lines);
}
