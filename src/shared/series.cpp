#include "shared/series.h"

#include "shared/bounds.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace {

// The rolling line of either kind of day array (see RollingLine).
template <class Days, class Line>
void RollingOver(const Days& src, int s, int w, int last, Rolling kind, Line& out) {
    assert(w >= 1 && "a rolling window of at least 1 day");
    assert(s >= DaySeries::kFirst && last <= DaySeries::kLast && "a rolling line within the day slots");
    const int seed = s + w - 1;
    if (seed > last) return;
    // Every day read or written lies in the slots (d - w >= s), so the loops
    // go by the slots themselves.
    const auto* in = src.data();
    auto* line = out.data();
    double sum = 0.0;
    for (int d = s; d <= seed; ++d) sum = sum + in[d];
    line[seed] = kind == Rolling::Average ? sum / w : sum;
    for (int d = seed + 1; d <= last; ++d) {
        sum = (sum + in[d]) - in[d - w];
        line[d] = kind == Rolling::Average ? sum / w : sum;
    }
}

// The search of days from..to of a series from a start value, a value
// replacing the one kept only when it beats it (is lower, or higher).  Days
// outside the slots read as 0.
template <class Beats>
double SearchInOrder(const DaySeries& x, int from, int to, double start, Beats beats) {
    double best = start;
    for (int d = from; d <= to; ++d)
        if (beats(x[d], best)) best = x[d];
    return best;
}

// The same search over days inside the slots, as four searches of every
// fourth day whose results then meet.  That gives the value the search in day
// order finds: the one extreme value, or the start value when no day beats
// it.  Only which of several equal values is kept can differ, and equal
// values differ only as +0 and -0, so a zero result is searched again in day
// order.
template <class Beats>
double SearchSlots(const DaySeries& x, int from, int to, double start, Beats beats) {
    const Value* v = x.data();
    double b0 = start, b1 = start, b2 = start, b3 = start;
    int d = from;
    for (; d + 3 <= to; d += 4) {
        if (beats(v[d].v, b0)) b0 = v[d].v;
        if (beats(v[d + 1].v, b1)) b1 = v[d + 1].v;
        if (beats(v[d + 2].v, b2)) b2 = v[d + 2].v;
        if (beats(v[d + 3].v, b3)) b3 = v[d + 3].v;
    }
    for (; d <= to; ++d)
        if (beats(v[d].v, b0)) b0 = v[d].v;
    if (beats(b1, b0)) b0 = b1;
    if (beats(b2, b0)) b0 = b2;
    if (beats(b3, b0)) b0 = b3;
    if (b0 != 0.0) return b0;
    return SearchInOrder(x, from, to, start, beats);
}

template <class Beats>
double Search(const DaySeries& x, int from, int to, double start, Beats beats) {
    if (from >= DaySeries::kFirst && to <= DaySeries::kLast) return SearchSlots(x, from, to, start, beats);
    return SearchInOrder(x, from, to, start, beats);
}

// a beats b (operator()); and of an older value and a newer one, the one
// kept (Keep): the older only when it beats the newer, so of equal values the
// newer.  Keep is written as the processor's own minimum and maximum take
// their operands, so it needs no branch.
struct Lower {
    bool operator()(double a, double b) const { return a < b; }
    static double Keep(double older, double newer) { return older < newer ? older : newer; }
};
struct Higher {
    bool operator()(double a, double b) const { return a > b; }
    static double Keep(double older, double newer) { return older > newer ? older : newer; }
};

// SlidingExtreme for one direction, in three passes with no branch on the
// values.  The days from..last are cut into blocks of w days from `from` on;
// `ahead` holds the extreme of each day and the days before it in its block,
// `behind` that of each day and the days after it in its block.  A window of
// w days ending on day d either is the block ending on d, or runs from a day
// j of one block into the next: its extreme is that of behind[j] and
// ahead[d].  Every Keep takes the newer of equal values, so the window's
// extreme is the newest of its values equal to it, as a one-by-one pass that
// lets a value displace the candidates it equals keeps.
template <class Beats>
void Slide(const DaySeries& x, int w, int first, int last, std::optional<double> start, Beats beats,
           DayNumbers& out) {
    assert(w >= 1 && "a sliding window of at least 1 day");
    assert(first >= DaySeries::kFirst && last <= DaySeries::kLast && "window ends within the day slots");
    // Days before day 0 all read 0, so a window reaching before day -1 has
    // the extreme of the same window cut at day -1 (of equal zeros the newer
    // is kept, and they are the same +0): the passes need not start earlier.
    const int from = std::max(first - w + 1, -1);
    if (first > last) return;
    const int m = last - from + 1;  // days from..last at indexes 0..m-1
    std::array<double, DaySeries::kLast + 2> v, ahead, behind;
    // Day -1 reads 0; the other days lie in the slots.
    const Value* days = x.data();
    const int k0 = from < 0 ? 1 : 0;
    if (k0 == 1) v[0] = 0.0;
    for (int k = k0; k < m; ++k) v[k] = days[from + k].v;
    for (int b = 0; b < m; b += w) {
        const int e = std::min(b + w, m);
        ahead[b] = v[b];
        for (int k = b + 1; k < e; ++k) ahead[k] = Beats::Keep(ahead[k - 1], v[k]);
        behind[e - 1] = v[e - 1];
        for (int k = e - 2; k >= b; --k) behind[k] = Beats::Keep(v[k], behind[k + 1]);
    }
    // A window that starts on the first day of a block lies in that block,
    // where behind[j] and ahead[k] are the same value.  The windows of the
    // days before `whole` start before day `from` (at day -1 or earlier):
    // they are ahead[k] alone.
    const int whole = std::min(last + 1, std::max(first, from + w - 1));
    const auto fill = [&](auto pick) {
        for (int d = first; d < whole; ++d) out[d] = pick(ahead[d - from]);
        for (int d = whole; d <= last; ++d) out[d] = pick(Beats::Keep(behind[d - from - w + 1], ahead[d - from]));
    };
    if (start) {
        const double s = *start;
        fill([s, beats](double e) { return beats(e, s) ? e : s; });
    } else {
        fill([](double e) { return e; });
    }
}

}  // namespace

void RollingLine(const DayNumbers& src, int s, int w, int last, Rolling kind, DayNumbers& out) {
    RollingOver(src, s, w, last, kind, out);
}

void RollingAverage(const DaySeries& src, int s, int w, int last, DaySeries& out) {
    RollingOver(src, s, w, last, Rolling::Average, out);
}

double LowestOf(const DaySeries& x, int from, int to, double start) { return Search(x, from, to, start, Lower{}); }

double HighestOf(const DaySeries& x, int from, int to, double start) { return Search(x, from, to, start, Higher{}); }

void SlidingExtreme(const DaySeries& x, int w, int first, int last, Extreme which, std::optional<double> start,
                    DayNumbers& out) {
    if (which == Extreme::Lowest) {
        Slide(x, w, first, last, start, Lower{}, out);
    } else {
        Slide(x, w, first, last, start, Higher{}, out);
    }
}

SeriesRange RangeOf(const DaySeries& x, int from, int to, double lowStart, double highStart) {
    return {LowestOf(x, from, to, lowStart), HighestOf(x, from, to, highStart)};
}

double RangePosition(const DaySeries& x, int from, int to, double lowStart, double highStart) {
    const SeriesRange r = RangeOf(x, from, to, lowStart, highStart);
    if (r.high - r.low == 0.0) return 0.0;
    return r.position(x[to]);
}

double HundredDayPercent(const DaySeries& x, int n) {
    return Int(100 * RangePosition(x, n - 99, n, kNines8, -kNines8) + 0.5);
}

double AnnualSlope(const DaySeries& a, int d) {
    if (a[d - 1] == 0.0) return 0.0;
    return 250 * (a[d] - a[d - 1]) / a[d - 1];
}

