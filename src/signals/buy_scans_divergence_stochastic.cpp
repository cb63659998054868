// Buy scans on the rebuilt stochastic and OBV series: B8 (a new 30-day closing
// low that OBV, the accumulation line and the stochastic do not confirm) and
// B11/S11 (the stochastic leaving its oversold or overbought zone).  Both
// leave their rebuilt series in the shared storage for the later steps.
#include "shared/bounds.h"
#include "shared/numtext.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/stochastic.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

// B8 keeps the %D rounded to one decimal, B11/S11 unrounded.  (A function
// object, which the stochastic's day loop computes in place.)
constexpr auto RoundedPctD = [](double u, double v) { return Int(1000 * (u / v) + 0.5) / 10; };

bool B8Test(int d) {
    if (S.Close[d] > S.Close[d - 1] || S.Low[d] > S.Ma21[d] * (1 - 0.8 * S.SymbolBandUp)) return false;
    if (!(S.Close[d] < LowestOf(S.Close, d - 30, d - 1, kNines6))) return false;
    const double o = LowestOf(S.Obv, d - 30, d - 1, kNines7);
    const double a = LowestOf(S.Ipa, d - 30, d - 1, kNines9);
    const double s = LowestOf(S.StochPctD, d - 30, d - 1, kNines11);
    return S.Obv[d] > o && S.Ipa[d] > a && S.StochPctD[d] - 1 > s;
}

// The %D rises out of the oversold zone.
bool B11Test(int d) {
    if (S.ItrsCopy[d] < -0.3 || S.Ip21[d] < -0.4) return false;
    return S.StochPctD[d - 1] <= 20 && S.StochPctD[d] > 20;
}

// The %D falls out of the overbought zone.
bool S11Test(int d) {
    if (S.ItrsCopy[d] > 0.3 || S.Ip21[d] > 0.4) return false;
    return S.StochPctD[d - 1] >= 80 && S.StochPctD[d] < 80;
}

const ScanRow kB8{"B8", LookbackWindow, B8Test, AfterHit::Skip};
const ScanRow kB11{"B11", LookbackWindow, B11Test, AfterHit::Skip};
const ScanRow kS11{"S11", LookbackWindow, S11Test, AfterHit::Skip};

}  // namespace

void ScanB8BullishDivergence() {
    Stochastic20(RoundedPctD, S.DayCount, SharedStochasticLines());
    // Obv stays rebuilt for every step after the dispatcher.
    RebuildObv();
    RunScan(kB8);
}

// Two complete passes, B11 first; the side is not read.
void ScanB11S11Stochastic(int /*side*/) {
    Stochastic20(HundredfoldQuotient, S.DayCount, SharedStochasticLines());
    RunScan(kB11);
    RunScan(kS11);
}
