// The extremes of the windows of a stock's Lows and Highs: the lowest Low
// and the highest High of each window of p days.  Several steps read the
// same windows (the stochastics of every period, the 50-day highs and lows of
// the signal scans), so while one stock's pipeline runs each is searched
// once and read again by every later step.
#pragma once

#include <optional>

#include "shared/series.h"
#include "shared/stock_scope.h"
#include "shared/value.h"

// The lowest Low (Extreme::Lowest) or highest High (Extreme::Highest) of each
// window of p days ending on days first..last, stored at the window's last
// day in `out`: what SlidingExtreme(S.Low or S.High, p, first, last, which,
// start, out) stores.  Preconditions: p >= 1, and days first..last lie in
// the day slots.
void PriceWindows(Extreme which, int p, int first, int last, std::optional<double> start, DayNumbers& out);

// The same extremes without a start value, read in place: the result holds
// the extreme of the window ending on day d at index d, for d in first..last.
// It points into the kept windows, which stay where they are until the
// stock's windows close, or into `scratch` when they are not kept.
const double* RawPriceWindows(Extreme which, int p, int first, int last, DayNumbers& scratch);

// The windows of one stock, kept while it is open (see StockScope): they are
// searched in S.Low and S.High as those stand, so nothing writes a Low or a
// High while a stock's windows are open.  Opening them while a
// LowsAndHighsWriter lives ends the launch (in every build).  Where asserts
// are on, each kept window read is searched again and compared bit for bit.
class StockPriceWindows : public StockScope {
public:
    StockPriceWindows();
};

// The one way to write S.Low and S.High: Low and High are those two series,
// writable.  Making a writer ends the launch (in every build) when a stock's
// windows are open, whose kept windows the write would leave stale; while a
// writer lives, no stock's windows open.  A writer's check is one comparison,
// so a reader makes one per stock and writes every day through it.
// REQUIRES: no reference taken from Low or High outlives the writer.
class LowsAndHighsWriter {
public:
    LowsAndHighsWriter();
    ~LowsAndHighsWriter();
    LowsAndHighsWriter(const LowsAndHighsWriter&) = delete;
    LowsAndHighsWriter& operator=(const LowsAndHighsWriter&) = delete;

    DaySeries& Low;
    DaySeries& High;
};
