#include "shared/series.h"

#include "shared/bounds.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"

#include <deque>

void RollingAverage(const DaySeries& src, int s, int w, int last, DaySeries& out) {
    const int seed = s + w - 1;
    if (seed > last) return;
    double sum = 0.0;
    for (int d = s; d <= seed; ++d) sum = sum + src[d];
    out[seed] = sum / w;
    for (int d = seed + 1; d <= last; ++d) {
        sum = sum + src[d] - src[d - w];
        out[d] = sum / w;
    }
}

double LowestOf(const DaySeries& x, int from, int to, double start) {
    double best = start;
    if (from >= DaySeries::kFirst && to <= DaySeries::kLast) {
        const Value* v = x.data();
        for (int d = from; d <= to; ++d)
            if (v[d].v < best) best = v[d].v;
        return best;
    }
    for (int d = from; d <= to; ++d)
        if (x[d] < best) best = x[d];
    return best;
}

double HighestOf(const DaySeries& x, int from, int to, double start) {
    double best = start;
    if (from >= DaySeries::kFirst && to <= DaySeries::kLast) {
        const Value* v = x.data();
        for (int d = from; d <= to; ++d)
            if (v[d].v > best) best = v[d].v;
        return best;
    }
    for (int d = from; d <= to; ++d)
        if (x[d] > best) best = x[d];
    return best;
}

void SlidingExtremes(const DaySeries& x, int w, int first, int last, DaySeries& lowest, DaySeries& highest) {
    std::deque<int> lows, highs;  // candidate days, their values rising / falling
    for (int d = first - w + 1; d <= last; ++d) {
        const double v = x[d];
        while (!lows.empty() && x[lows.back()] >= v) lows.pop_back();
        lows.push_back(d);
        while (!highs.empty() && x[highs.back()] <= v) highs.pop_back();
        highs.push_back(d);
        if (lows.front() <= d - w) lows.pop_front();
        if (highs.front() <= d - w) highs.pop_front();
        if (d >= first) {
            lowest[d] = x[lows.front()];
            highest[d] = x[highs.front()];
        }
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

double OnBalanceVolumeStep(double before, int d) {
    if (S.Close[d] > S.Close[d - 1]) return before + S.Volume[d];
    if (S.Close[d] < S.Close[d - 1]) return before - S.Volume[d];
    return before;
}

double AnnualSlope(const DaySeries& a, int d) {
    if (a[d - 1] == 0.0) return 0.0;
    return 250 * (a[d] - a[d - 1]) / a[d - 1];
}

