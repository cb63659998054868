// The paired range-position divergence scan B30/S30.
//
// B30: the on-balance volume or the accumulation line stands more than half
// its 101-day range above where the close stands in its own range, the close
// lies more than 5 % under its 21-day average, and the IP21 average rises.
// S30 is the mirror image (more than 5 % over the average, the IP21 average
// falling).  Only the first qualifying day from day 121 on is recorded, so a
// stock whose first such day lies before the recent-hit window gets no line.
#include <array>
#include <cassert>

#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/paired_scans.h"
#include "signals/pass_kept.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

constexpr int kFirstDay = 121;
constexpr int kWindowDays = 100;  // days before the examined day in its range

struct RangeDivergenceSide {
    PairedSide row;
    double ma21Limit;  // Close / Ma21 must lie beyond it, against the row's direction
};

const std::array<RangeDivergenceSide, 2> kSides = {{
    {{1, "B30", +1}, 0.95},
    {{2, "S30", -1}, 1.05},
}};

// The lowest and highest of days i-100..i of the close, the OBV and the
// accumulation line, for every examined day i: the lowest of series k at
// line 2k, the highest at 2k + 1.  Which zero the search keeps of +0 and -0
// (see SlidingExtreme) can change only the sign of a zero position, which no
// comparison below sees.  Both calls of a pass read the lines of its first
// (PassKept): nothing between them changes the three series.  Only the
// examined days are filled and read (RangePositionOf checks the day where
// asserts are on), so the lines are not emptied before each fill.
using WindowRanges = std::array<DayNumbers, 6>;
const std::array<const DaySeries*, 3> kRangeSeries = {&S.Close, &S.Obv, &S.Ipa};

void FillRanges(WindowRanges& out) {
    for (size_t k = 0; k < kRangeSeries.size(); ++k) {
        const DaySeries& x = *kRangeSeries[k];
        SlidingExtreme(x, kWindowDays + 1, kFirstDay, S.DayCount, Extreme::Lowest, std::nullopt, out[2 * k]);
        SlidingExtreme(x, kWindowDays + 1, kFirstDay, S.DayCount, Extreme::Highest, std::nullopt, out[2 * k + 1]);
    }
}
bool SameRanges(const WindowRanges& a, const WindowRanges& b) {
    for (size_t k = 0; k < a.size(); ++k)
        if (!SameDays(a[k], b[k], kFirstDay, S.DayCount)) return false;
    return true;
}
PassKept<WindowRanges> KeptRanges(FillRanges, SameRanges, BeforeFill::AsLeft);

// Position of day i of series k in the range of days i-100..i; false when the
// range is flat.
bool RangePositionOf(const WindowRanges& ranges, size_t k, int i, double& position) {
    assert(i >= kFirstDay && i <= S.DayCount && "an examined day, whose ranges the fill wrote");
    const double lowest = ranges[2 * k][i];
    const double highest = ranges[2 * k + 1][i];
    if (highest == lowest) return false;
    position = ((*kRangeSeries[k])[i] - lowest) / (highest - lowest);
    return true;
}

// The tests only read, so their order changes no result: the close against
// its average and the IP21 average's direction come first, and spare most
// days the three range positions.
bool Qualifies(const RangeDivergenceSide& s, const WindowRanges& ranges, int i) {
    const int dir = s.row.dir;
    if (!Beyond(dir, s.ma21Limit, Quotient::Of(S.Close[i], S.Ma21[i]))) return false;
    if (!Beyond(dir, S.KoviLine[i], S.KoviLine[i - 1])) return false;
    double close = 0, obv = 0, ipa = 0;
    if (!RangePositionOf(ranges, 0, i, close) || !RangePositionOf(ranges, 1, i, obv) ||
        !RangePositionOf(ranges, 2, i, ipa))
        return false;
    return Beyond(dir, obv - close, dir * 0.5) || Beyond(dir, ipa - close, dir * 0.5);
}

}  // namespace

void ScanB30S30RangeDivergence(int side) {
    const WindowRanges& ranges = KeptRanges.Get();
    for (const RangeDivergenceSide& s : kSides) {
        if (s.row.side != side) continue;
        ScanLabel(s.row.label, DaysFrom(kFirstDay), AfterHit::End, [&](int i) { return Qualifies(s, ranges, i); });
    }
}
