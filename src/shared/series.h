// Helpers over day series shared by several steps.
#pragma once

#include "shared/value.h"

// Rolling simple average of window w over a source whose first day is s:
// day s+w-1 is seeded with the sum of days s..s+w-1 (ascending); each later
// day up to `last` adds the new value and drops the one w days back; every
// element from day s+w-1 on is that sum divided by w.
void RollingAverage(const DaySeries& src, int s, int w, int last, DaySeries& out);

// Lowest / highest of days from..to, starting from a fixed start value and
// replacing it only on a strict improvement.
double LowestOf(const DaySeries& x, int from, int to, double start);
double HighestOf(const DaySeries& x, int from, int to, double start);

// The lowest and highest value of each window of w days ending on days
// first..last (days before day 0 read as 0), stored at the window's last
// day.  These are the true extremes of the window, the values a search of
// each window from its own first value finds; one pass keeps them cheap.
void SlidingExtremes(const DaySeries& x, int w, int first, int last, DaySeries& lowest, DaySeries& highest);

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
double OnBalanceVolumeStep(double before, int d);

// DayCount held within the day slots (the readers keep it there): the newest
// day of a line computed from the history.
int DayCountInSlots();

// Annualised one-day slope 250 * (a[d] - a[d-1]) / a[d-1]; 0 when a[d-1] is 0.
double AnnualSlope(const DaySeries& a, int d);

