// The type of S.Low and S.High, the day series that a stock's kept price
// windows are searched in (see price_windows.h).  Everyone reads them as day
// series; only a LowsAndHighsWriter writes them, and it checks first that no
// stock's windows are open, so a write that would leave kept windows stale
// cannot be written without that check.
#pragma once

#include "shared/value.h"

class LowsAndHighsWriter;

class WindowedSeries {
public:
    WindowedSeries() = default;
    // A copy is taken as a DaySeries; assigning one would be a write that no
    // writer checked.
    WindowedSeries(const WindowedSeries&) = delete;
    WindowedSeries& operator=(const WindowedSeries&) = delete;

    // Reads cost what a read of a const DaySeries costs.
    const Value& operator[](long i) const { return days_[i]; }
    const Value* data() const { return days_.data(); }
    operator const DaySeries&() const { return days_; }  // NOLINT: read wherever a day series is read

private:
    friend class LowsAndHighsWriter;
    DaySeries days_;
};
