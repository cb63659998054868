// The paired regression channel and CCI scans B35/S35, B36/S36 and B37/S37.
//
// The channel is the least-squares line of the close over the whole history,
// with a band at twice the root mean square of the close's fractional
// deviations from the line and break lines at one and a half bands.  B36/S36
// and B37/S37 judge today against it; B35/S35 record the first day from day
// 100 on on which the 13-day CCI turns back from beyond -150 or +150 (S35 only
// while the line has risen by less than 20 % over the history).  The channel
// and the CCI are computed once a dispatcher pass, by the first of the six
// calls, and kept for the others (PassKept).
#include <array>
#include <cmath>

#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/window_sums.h"
#include "signals/paired_scans.h"
#include "signals/pass_kept.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

constexpr int kCciDays = 13;
constexpr int kFirstCciScanDay = 100;
constexpr double kCciTurnLevel = 150;
constexpr double kMaxTrendRiseForS35 = 0.2;

// dir +1: a turn down from beyond +150 (S35); -1: a turn up from beyond -150 (B35).
const std::array<PairedSide, 2> kCciSides = {{{2, "S35", +1}, {1, "B35", -1}}};
// dir +1: the upper band and break line (S36); -1: the lower ones (B36).
const std::array<PairedSide, 2> kTouchSides = {{{2, "S36", +1}, {1, "B36", -1}}};
// dir +1: a close above the upper break line (B37); -1: below the lower one (S37).
const std::array<PairedSide, 2> kBreakSides = {{{1, "B37", +1}, {2, "S37", -1}}};

// A channel line of day n on the row's side: L + L x B above and L - L x B
// below for factor 1 (the band), L +/- (L x 1.5) x B for factor 1.5 (the
// break lines).
double ChannelLevel(const RegressionChannel& ch, int n, int dir, double factor) {
    const double l = ch.Line[n];
    return l + dir * ((l * factor) * ch.Band);
}

// The S35 trend test: the line's rise over the history, relative to its
// first day, is under 20 %.  A rise that cannot be formed fails it.
bool TrendRiseAllowsS35(const RegressionChannel& ch, int n) {
    return ch.LineDefined && Quotient::Of(ch.Line[n] - ch.Line[1], ch.Line[1] + 0.000001) < kMaxTrendRiseForS35;
}

// The channel the six calls of a pass read: the one with its band, whose line
// and LineDefined are those of the line alone (B35/S35 read no more).
void FillChannel(RegressionChannel& out) { out = ComputeRegressionChannel(true); }
bool SameChannel(const RegressionChannel& a, const RegressionChannel& b) {
    return SameBits(a.Slope, b.Slope) && SameBits(a.Intercept, b.Intercept) && SameBits(a.Line, b.Line) &&
           SameBits(a.Band, b.Band) && a.LineDefined == b.LineDefined && a.Defined == b.Defined;
}
PassKept<RegressionChannel> KeptChannel(FillChannel, SameChannel);

void FillCci(DayNumbers& out) { out = ComputeCci13(); }
PassKept<DayNumbers> KeptCci(FillCci, SameBits);

}  // namespace

RegressionChannel ComputeRegressionChannel(bool withBand) {
    const int n = DayCountInSlots();
    RegressionChannel ch;
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (int d = 1; d <= n; ++d) {
        sx = sx + d;
        sy = sy + S.Close[d];
        sxy = sxy + d * S.Close[d];
        sxx = sxx + double(d) * d;
    }
    const double slopeDivisor = n * sxx - sx * sx;
    if (slopeDivisor == 0.0) {  // fewer than two days: no line
        ch.LineDefined = ch.Defined = false;
        return ch;
    }
    ch.Slope = (n * sxy - sx * sy) / slopeDivisor;
    ch.Intercept = sy / n - ch.Slope * (sx / n);
    for (int d = 1; d <= n; ++d) ch.Line[d] = ch.Slope * d + ch.Intercept;
    if (!withBand) return ch;

    // The deviations are not centred on their mean.
    double sumSquares = 0;
    for (int d = 1; d <= n; ++d) {
        if (ch.Line[d] == 0.0) {  // no fractional deviation on a day where the line is 0
            ch.Defined = false;
            return ch;
        }
        const double dev = (S.Close[d] - ch.Line[d]) / ch.Line[d];
        sumSquares = sumSquares + dev * dev;
    }
    const double sd = std::pow(sumSquares / (n - 1), 0.5);
    ch.Band = sd * 2;
    return ch;
}

// Typical price (High + Low + Close) / 3, its 13-day rolling average, the mean
// absolute deviation of the last 13 typical prices from that average (0
// becomes 0.00001), and CCI = (typical price - average) / (0.015 x deviation).
//
// Each day's deviation adds its 13 terms to 0 in day order, oldest first.
// The sums of four days at a time are built side by side
// (WindowSumsInDayOrder), each adding its day's terms in that same order: the
// same sums bit for bit, without one chain of 13 additions after another.
DayNumbers ComputeCci13() {
    const int n = DayCountInSlots();
    DayNumbers typical{}, average{};
    for (int d = 1; d <= n; ++d) typical[d] = (S.High[d] + S.Low[d] + S.Close[d]) / 3;
    RollingLine(typical, 1, kCciDays, n, Rolling::Average, average);
    const DayNumbers deviationSum =
        WindowSumsInDayOrder(kCciDays, kCciDays + 1, n, [&](int i, int j) { return std::fabs(average[i] - typical[j]); });
    DayNumbers cci{};
    for (int i = kCciDays + 1; i <= n; ++i) {
        double deviation = deviationSum[i] / kCciDays;
        if (deviation == 0.0) deviation = 0.00001;
        cci[i] = (typical[i] - average[i]) / (0.015 * deviation);
    }
    return cci;
}

void ScanB35S35CciReversal(int side) {
    const PairedSide* row = SideRow(kCciSides, side);
    if (!row) return;
    const int n = DayCountInSlots();
    const int dir = row->dir;
    const RegressionChannel& ch = KeptChannel.Get();
    const DayNumbers& cci = KeptCci.Get();
    if (dir > 0 && !TrendRiseAllowsS35(ch, n)) return;
    ScanLabel(row->label, {kFirstCciScanDay, n, 1}, AfterHit::End, [&](int i) {
        return Beyond(dir, cci[i - 1], dir * kCciTurnLevel) && Beyond(dir, cci[i - 1], cci[i]);
    });
}

void ScanB36S36RegressionBandTouch(int side) {
    const PairedSide* row = SideRow(kTouchSides, side);
    if (!row) return;
    const int n = DayCountInSlots();
    const int dir = row->dir;
    const RegressionChannel& ch = KeptChannel.Get();
    if (!ch.Defined) return;
    const double reach = dir > 0 ? S.High[n] : S.Low[n];
    if (AtOrBeyond(dir, reach, ChannelLevel(ch, n, dir, 1)) && Beyond(dir, ChannelLevel(ch, n, dir, 1.5), S.Close[n]))
        HandOver(row->label, n);
}

void ScanB37S37RegressionBandBreak(int side) {
    const PairedSide* row = SideRow(kBreakSides, side);
    if (!row) return;
    const int n = DayCountInSlots();
    const RegressionChannel& ch = KeptChannel.Get();
    if (ch.Defined && Beyond(row->dir, S.Close[n], ChannelLevel(ch, n, row->dir, 1.5))) HandOver(row->label, n);
}
