// The paired range-position divergence scan B30/S30.
//
// B30: the on-balance volume or the accumulation line stands more than half
// its 101-day range above where the close stands in its own range, the close
// lies more than 5 % under its 21-day average, and the IP21 average rises.
// S30 is the mirror image (more than 5 % over the average, the IP21 average
// falling).  Only the first qualifying day from day 121 on is recorded, so a
// stock whose first such day lies before the recent-hit window gets no line.
#include <array>

#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/paired_scans.h"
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

// The lowest and highest of days i-100..i of one series, for every examined
// day i.  Which zero the search keeps of +0 and -0 (see SlidingExtreme) can
// change only the sign of a zero position, which no comparison below sees.
struct WindowRange {
    DayNumbers lowest, highest;
    void Fill(const DaySeries& x) {
        SlidingExtreme(x, kWindowDays + 1, kFirstDay, S.DayCount, Extreme::Lowest, std::nullopt, lowest);
        SlidingExtreme(x, kWindowDays + 1, kFirstDay, S.DayCount, Extreme::Highest, std::nullopt, highest);
    }
};
WindowRange CloseRange, ObvRange, IpaRange;

// Position of x[i] in the range of days i-100..i; false when the range is flat.
bool RangePositionOf(const DaySeries& x, const WindowRange& range, int i, double& position) {
    const double lowest = range.lowest[i];
    const double highest = range.highest[i];
    if (highest == lowest) return false;
    position = (x[i] - lowest) / (highest - lowest);
    return true;
}

bool Qualifies(const RangeDivergenceSide& s, int i) {
    const int dir = s.row.dir;
    double close = 0, obv = 0, ipa = 0;
    if (!RangePositionOf(S.Close, CloseRange, i, close) || !RangePositionOf(S.Obv, ObvRange, i, obv) ||
        !RangePositionOf(S.Ipa, IpaRange, i, ipa))
        return false;
    if (!Beyond(dir, obv - close, dir * 0.5) && !Beyond(dir, ipa - close, dir * 0.5)) return false;
    if (!Beyond(dir, s.ma21Limit, Quotient::Of(S.Close[i], S.Ma21[i]))) return false;
    return Beyond(dir, S.KoviLine[i], S.KoviLine[i - 1]);
}

}  // namespace

void ScanB30S30RangeDivergence(int side) {
    CloseRange.Fill(S.Close);
    ObvRange.Fill(S.Obv);
    IpaRange.Fill(S.Ipa);
    for (const RangeDivergenceSide& s : kSides) {
        if (s.row.side != side) continue;
        ScanLabel(s.row.label, DaysFrom(kFirstDay), AfterHit::End, [&](int i) { return Qualifies(s, i); });
    }
}
