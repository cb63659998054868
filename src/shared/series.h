// Helpers over day series shared by several steps.
#pragma once

#include <algorithm>
#include <optional>

#include "shared/shared_data.h"
#include "shared/value.h"

// What a rolling line holds on each day: its window's sum, or that sum
// divided by the window (the simple average).
enum class Rolling { Sum, Average };

// The rolling line of window w over a source whose first day is s: the sum of
// day s+w-1 is that of days s..s+w-1, added in day order to 0; each later day
// d up to `last` takes the sum before it, adds x[d], then drops x[d-w].  Each
// day from s+w-1 on stores its sum, or (Average) the sum divided by w.  Days
// before s+w-1 keep what they hold; nothing is written when s+w-1 > last.
// Preconditions: w >= 1, and days s..last lie in the day slots (s >= 0,
// last <= DaySeries::kLast).
void RollingLine(const DayNumbers& src, int s, int w, int last, Rolling kind, DayNumbers& out);
// The same average into a day series.
void RollingAverage(const DaySeries& src, int s, int w, int last, DaySeries& out);

// Lowest / highest of days from..to, starting from a fixed start value and
// replacing it only on a strict improvement.
double LowestOf(const DaySeries& x, int from, int to, double start);
double HighestOf(const DaySeries& x, int from, int to, double start);

// Which extreme a search keeps.
enum class Extreme { Lowest, Highest };

// What a search from the start value s keeps of an extreme e it found: e
// where it is beyond s (lower, or higher), else s.
inline double LowestFrom(double e, double s) { return e < s ? e : s; }
inline double HighestFrom(double e, double s) { return e > s ? e : s; }

// The lowest (or highest) value of each window of w days ending on days
// first..last (days before day 0 read as 0), stored in `out` at the window's
// last day; other days keep what they hold.  With a start value, a window's
// extreme takes its place only when strictly beyond it (else the start value
// is stored); with none (nullopt), the window's own extreme is stored.
//
// Three passes over blocks of w days, with no branch on the values, keep
// this cheap.  Of equal values the newest is kept, where a search of the
// window in day order (LowestOf, HighestOf) keeps the oldest.  That tells
// only for a zero extreme held as +0 on one day of the window and as -0 on
// another: the two searches then give zeros of different signs.  Otherwise,
// for windows of numbers, they give the same value.  (A NaN compares with
// nothing, and the windows holding one need not agree with such a search
// either.)
//
// Preconditions: w >= 1, and days first..last lie in the day slots (first >=
// 0, last <= DaySeries::kLast).
void SlidingExtreme(const DaySeries& x, int w, int first, int last, Extreme which, std::optional<double> start,
                    DayNumbers& out);

// The lowest and highest value of days from..to, each search from its own
// start value, and where a value stands in that range.
struct SeriesRange {
    double low = 0, high = 0;
    bool flat() const { return high == low; }
    // (x - low) / (high - low): 0 at the low, 1 at the high.
    double position(double x) const { return (x - low) / (high - low); }
};
SeriesRange RangeOf(const DaySeries& x, int from, int to, double lowStart, double highStart);

// Position of x[to] in the range of days from..to as a fraction:
// (x[to] - lowest) / (highest - lowest); 0 when the range is flat.
double RangePosition(const DaySeries& x, int from, int to, double lowStart, double highStart);

// Whole-percent position of x[n] in the range of days n-99..n, the extremes
// searched from kNines8 / -kNines8: Int(100 * position + 0.5), 0 when flat.
double HundredDayPercent(const DaySeries& x, int n);

// One day of on-balance volume: the day before's value plus Volume[d] when
// Close[d] is above Close[d-1], minus it when below, unchanged when equal.
// (Inline: the lines that add it up call it on every day.)
inline double OnBalanceVolumeStep(double before, int d) {
    // All three results are formed and one is picked by index, which spares
    // a guess at the close's direction on every day.
    const double close = S.Close[d], previous = S.Close[d - 1], volume = S.Volume[d];
    const double results[3] = {before, before + volume, before - volume};
    return results[(close > previous ? 1 : 0) + (close < previous ? 2 : 0)];
}

// DayCount held within the day slots (the readers keep it there): the newest
// day of a line computed from the history.
inline int DayCountInSlots() { return std::min(S.DayCount, DaySeries::kLast); }

// Annualised one-day slope 250 * (a[d] - a[d-1]) / a[d-1]; 0 when a[d-1] is 0.
double AnnualSlope(const DaySeries& a, int d);

