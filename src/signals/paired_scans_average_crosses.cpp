// The paired moving-average cross and IP21-average hook scans B33/S33 and B34/S34.
//
// B33/S33: every day from day 51 on on which the 21-day average of the close
// crosses the 50-day average, up (B33) or down (S33); a crossing through
// equality does not count.  B34/S34: the first day from day 60 on on which
// the IP21 average, still on the wrong side of zero, hooks towards IP21 that
// already stands on the other side; only when a side has no such hook, its
// first day on which the average crosses zero in the direction of IP21.
#include <array>

#include "shared/shared_data.h"
#include "signals/paired_scans.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

constexpr int kFirstCrossDay = 51;
constexpr int kFirstHookDay = 60;

// dir +1: upward (B33, B34); -1: downward (S33, S34).
const std::array<PairedSide, 2> kCrossSides = {{{1, "B33", +1}, {2, "S33", -1}}};
const std::array<PairedSide, 2> kHookSides = {{{1, "B34", +1}, {2, "S34", -1}}};

// B34: the negative average fell from day i-2 to i-1 and ends day i above its
// level of day i-2, with IP21 positive (S34 mirrored).
bool IsHook(int dir, int i) {
    const DaySeries& k = S.KoviLine;
    return Beyond(dir, 0, k[i]) && Beyond(dir, k[i - 2], k[i - 1]) && Beyond(dir, k[i], k[i - 2]) &&
           Beyond(dir, S.Ip21[i], 0);
}

// B34: the average goes from below 0 to above 0, with IP21 positive (S34 mirrored).
bool IsZeroCross(int dir, int i) {
    const DaySeries& k = S.KoviLine;
    return Beyond(dir, 0, k[i - 1]) && Beyond(dir, k[i], 0) && Beyond(dir, S.Ip21[i], 0);
}

// Hands over the first day from day 60 on that passes the test; false when none does.
bool RecordFirstDay(const PairedSide& row, bool (*test)(int dir, int i)) {
    return ScanLabel(row.label, DaysFrom(kFirstHookDay), AfterHit::End, [&](int i) { return test(row.dir, i); }) > 0;
}

}  // namespace

void ScanB33S33Ma21CrossMa50(int side) {
    const PairedSide* row = SideRow(kCrossSides, side);
    if (!row) return;
    const int dir = row->dir;
    ScanLabel(row->label, DaysFrom(kFirstCrossDay), AfterHit::Next, [&](int i) {
        return Beyond(dir, S.Ma50[i - 1], S.Ma21[i - 1]) && Beyond(dir, S.Ma21[i], S.Ma50[i]);
    });
}

void ScanB34S34Ip21AverageHook(int side) {
    const PairedSide* row = SideRow(kHookSides, side);
    if (!row) return;
    if (!RecordFirstDay(*row, IsHook)) RecordFirstDay(*row, IsZeroCross);
}
