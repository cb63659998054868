#include "shared/series.h"

#include "shared/bounds.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace {

// The rolling line of either kind of day array (see RollingLine), each
// day's sum stored as store(sum).
template <class Days, class Line, class Store>
void RollingOver(const Days& src, int s, int w, int last, Line& out, Store store) {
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
    line[seed] = store(sum);
    for (int d = seed + 1; d <= last; ++d) {
        sum = (sum + in[d]) - in[d - w];
        line[d] = store(sum);
    }
}

// The sum itself, or the sum divided by the window (the window as a double
// once: the division by the int converts it the same way each day).
template <class Days, class Line>
void RollingOver(const Days& src, int s, int w, int last, Rolling kind, Line& out) {
    if (kind == Rolling::Average) {
        const double width = w;
        RollingOver(src, s, w, last, out, [width](double sum) { return sum / width; });
    } else {
        RollingOver(src, s, w, last, out, [](double sum) { return sum; });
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

// The days of a slide at indexes 0, 1, ...: the days themselves where they
// all lie in the slots, else copied with day -1 read as 0.
struct SlotDays {
    const Value* base;
    double operator[](int k) const { return base[k].v; }
};
struct CopiedDays {
    const double* base;
    double operator[](int k) const { return base[k]; }
};

// SlidingExtreme for one direction, with no branch on the values.  The days
// from..last are cut into blocks of w days from `from` on (index k is day
// from + k); `behind` holds the extreme of each day and the days after it in
// its block, and a pass through each block forward keeps the extreme of the
// day and the days before it in the block (`ahead`).  A window of w days
// ending on day d either is the block ending on d, or runs from a day j of
// one block into the next: its extreme is that of behind[j] and ahead.  Every
// Keep takes the newer of equal values, so the window's extreme is the newest
// of its values equal to it, as a one-by-one pass that lets a value displace
// the candidates it equals keeps.  Only the first block holds days before
// `first` (k < kFirst) and windows that start before day `from` (k < kWhole),
// which are ahead alone.
template <class Beats, class Days, class Pick>
void SlideBlocks(const Days& v, int from, int m, int w, int kFirst, int kWhole, Pick pick, DayNumbers& out) {
    std::array<double, DaySeries::kLast + 2> behind;
    for (int b = 0; b < m; b += w) {
        const int e = std::min(b + w, m);
        behind[e - 1] = v[e - 1];
        for (int k = e - 2; k >= b; --k) behind[k] = Beats::Keep(v[k], behind[k + 1]);
        double ahead = v[b];
        if (b == 0) {
            for (int k = 0; k < e; ++k) {
                if (k > 0) ahead = Beats::Keep(ahead, v[k]);
                if (k >= kWhole) {
                    out[from + k] = pick(Beats::Keep(behind[k - w + 1], ahead));
                } else if (k >= kFirst) {
                    out[from + k] = pick(ahead);
                }
            }
            continue;
        }
        out[from + b] = pick(Beats::Keep(behind[b - w + 1], ahead));
        for (int k = b + 1; k < e; ++k) {
            ahead = Beats::Keep(ahead, v[k]);
            out[from + k] = pick(Beats::Keep(behind[k - w + 1], ahead));
        }
    }
}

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
    // The windows of the days before `whole` start before day `from` (at
    // day -1 or earlier).  Both lie in the first block.
    const int whole = std::min(last + 1, std::max(first, from + w - 1));
    const auto slide = [&](const auto& days) {
        if (start) {
            const double s = *start;
            SlideBlocks<Beats>(days, from, m, w, first - from, whole - from,
                               [s, beats](double e) { return beats(e, s) ? e : s; }, out);
        } else {
            SlideBlocks<Beats>(days, from, m, w, first - from, whole - from, [](double e) { return e; }, out);
        }
    };
    if (from >= 0) {
        slide(SlotDays{x.data() + from});
        return;
    }
    // Day -1 reads 0; the other days lie in the slots.
    std::array<double, DaySeries::kLast + 2> v;
    v[0] = 0.0;
    for (int k = 1; k < m; ++k) v[k] = x.data()[from + k].v;
    slide(CopiedDays{v.data()});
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

