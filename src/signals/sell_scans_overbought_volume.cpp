// Sell scans on overbought highs and heavy volume: S2 (a new 50-day high far
// above the 21-day average while the accumulation oscillator lags), S14
// (distribution) and S24 (a volume climax after a 50 % rise).
#include "shared/bounds.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/scans.h"
#include "signals/sell_scan_frame.h"

namespace {

// S2 on day i, step by step; a day that is out skips the later steps.
SellDay OverboughtNewHigh(int i) {
    const double oscMax = HighestOf(S.IpaOsc, i - 49, i, -kNines9);
    const double highMax = HighestOf(S.High, i - 49, i, -kNines8);
    if (S.ItrsCopy[i] > 0.1) return SellDay::Out;
    if (!(S.High[i] == highMax)) return SellDay::Out;
    // With the oscillator's 50-day high exactly 0 the ratio cannot be formed,
    // and the scan stops at this day.
    if (oscMax == 0) return SellDay::EndsScan;
    const double ratio = S.IpaOsc[i] / oscMax;
    const double ext = S.High[i] / S.Ma21[i] - 1;
    if (ext < 0.5 * S.SymbolBandUp) return SellDay::Out;
    return ToSellDay((ext > 0.05 && ratio < 0.25) || (ext > 0.025 && S.IpaOsc[i] < 0));
}

// S14, first test: more than three down days on rising volume among days
// i-6..i, with the close just under the 50-day average and IP21 below 0.
bool DownDaysUnderMa50(int i) {
    int downDays = 0;
    for (int k = i - 6; k <= i; ++k)
        if (S.Close[k] < S.Close[k - 1] && S.Volume[k] > S.Volume[k - 1]) ++downDays;
    return downDays > 3 && S.Close[i] / S.Ma50[i] > 0.92 && S.Close[i] < S.Ma50[i] && S.Ip21[i] < 0;
}

// S14, second test: a down close at or above the 21-day average on a volume at
// least 1.2 times that of every up day of the 32 days before.
bool HeavyDownClose(int i) {
    if (S.Close[i] / S.Ma21[i] < 1 || S.Ip21[i] > 0.15 || !(S.Close[i] < S.Close[i - 1])) return false;
    for (int k = i - 32; k <= i - 1; ++k)
        if (S.Close[k] > S.Close[k - 1] && 1.2 * S.Volume[k] > S.Volume[i]) return false;
    return true;
}

// S24: after a rise of 50 % over 100 days, a close not above the day before on
// the highest volume of 101 days.
bool VolumeClimax(int i) {
    const double base = S.Close[i - 100];
    if (base == 0 || !((S.Close[i] - base) / base >= 0.5)) return false;
    return S.Close[i] <= S.Close[i - 1] && S.Volume[i] > HighestOf(S.Volume, i - 100, i - 1, -kNines6);
}

constexpr SellScanRow kS14First{"S14", 75, DownDaysUnderMa50, AfterSellHit::End};
constexpr SellScanRow kS14Second{"S14", 50, HeavyDownClose, AfterSellHit::Skip};
constexpr SellScanRow kS24{"S24", 101, VolumeClimax, AfterSellHit::Skip};

}  // namespace

void ScanS24VolumeClimax() { RunSellScan(kS24); }

void ScanS2OverboughtNewHigh() { ScanSellDays("S2", 50, AfterSellHit::End, OverboughtNewHigh); }

// The second test runs only when the first found no day up to today.
void ScanS14Distribution() {
    if (!RunSellScan(kS14First)) RunSellScan(kS14Second);
}
