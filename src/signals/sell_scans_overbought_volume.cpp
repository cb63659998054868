// Sell scans on overbought highs and heavy volume: S2 (a new 50-day high far
// above the 21-day average while the accumulation oscillator lags), S14
// (distribution) and S24 (a volume climax after a 50 % rise).
#include <algorithm>

#include "shared/bounds.h"
#include "shared/price_windows.h"
#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

// The highest accumulation oscillator and the highest high of the 50 days up
// to each day from day 50 on, each from its search's start value, filled
// before the S2 scan.  (Of equal values the line keeps the newest day's where
// a search in day order keeps the oldest's; equal values differ only as +0
// and -0, no High is 0, and an oscillator high of either zero stops the scan.)
DayNumbers OscOf50, HighOf50;

// S2 on day i, step by step; a day that is out skips the later steps.
DayFinding OverboughtNewHigh(int i) {
    // (The readers keep N, the last day scanned, within the slots.)
    const double oscMax = OscOf50[std::min(i, DaySeries::kLast)];
    const double highMax = HighOf50[std::min(i, DaySeries::kLast)];
    if (S.ItrsCopy[i] > 0.1) return DayFinding::Miss;
    if (!(S.High[i] == highMax)) return DayFinding::Miss;
    // With the oscillator's 50-day high exactly 0 the ratio cannot be formed,
    // and the scan stops at this day.
    if (oscMax == 0) return DayFinding::Stop;
    const Quotient ratio = Quotient::Of(S.IpaOsc[i], oscMax);
    const Quotient ext = Quotient::Of(S.High[i], S.Ma21[i]) - 1;
    if (ext < 0.5 * S.SymbolBandUp) return DayFinding::Miss;
    return ToFinding((ext > 0.05 && ratio < 0.25) || (ext > 0.025 && S.IpaOsc[i] < 0));
}

// S14, first test: more than three down days on rising volume among days
// i-6..i, with the close just under the 50-day average and IP21 below 0.
// (The tests only read: those of day i come first and spare most days the
// count.)
bool DownDaysUnderMa50(int i) {
    if (!(S.Close[i] < S.Ma50[i] && S.Ip21[i] < 0 && Quotient::Of(S.Close[i], S.Ma50[i]) > 0.92)) return false;
    int downDays = 0;
    for (int k = i - 6; k <= i; ++k)
        if (S.Close[k] < S.Close[k - 1] && S.Volume[k] > S.Volume[k - 1]) ++downDays;
    return downDays > 3;
}

// S14, second test: a down close at or above the 21-day average on a volume at
// least 1.2 times that of every up day of the 32 days before.
bool HeavyDownClose(int i) {
    if (Quotient::Of(S.Close[i], S.Ma21[i]) < 1 || S.Ip21[i] > 0.15 || !(S.Close[i] < S.Close[i - 1])) return false;
    for (int k = i - 32; k <= i - 1; ++k)
        if (S.Close[k] > S.Close[k - 1] && 1.2 * S.Volume[k] > S.Volume[i]) return false;
    return true;
}

// S24: after a rise of 50 % over 100 days, a close not above the day before on
// the highest volume of 101 days.
bool VolumeClimax(int i) {
    const double base = S.Close[i - 100];
    if (!(Quotient::Of(S.Close[i] - base, base) >= 0.5)) return false;
    return S.Close[i] <= S.Close[i - 1] && S.Volume[i] > HighestOf(S.Volume, i - 100, i - 1, -kNines6);
}

const ScanRow kS14First{"S14", DaysFromDay<75>, DownDaysUnderMa50, AfterHit::End};
const ScanRow kS14Second{"S14", DaysFromDay<50>, HeavyDownClose, AfterHit::Skip};

}  // namespace

const ScanRow ScanS24VolumeClimax{"S24", DaysFromDay<101>, VolumeClimax, AfterHit::Skip};

void ScanS2OverboughtNewHigh() {
    SlidingExtreme(S.IpaOsc, 50, 50, DayCountInSlots(), Extreme::Highest, -kNines9, OscOf50);
    PriceWindows(Extreme::Highest, 50, 50, DayCountInSlots(), -kNines8, HighOf50);
    ScanLabel("S2", DaysFrom(50), AfterHit::End, OverboughtNewHigh);
}

// The second test runs only when the first found no day up to today.
void ScanS14Distribution() {
    if (!RunScan(kS14First)) RunScan(kS14Second);
}
