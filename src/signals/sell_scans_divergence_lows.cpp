// Sell scans on the rebuilt OBV series: S8 (a new 25-day closing high that
// OBV, the accumulation line and the stochastic do not confirm) and S10 (close,
// OBV and accumulation line all at their 130-day low).
#include "shared/bounds.h"
#include "shared/numtext.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/stochastic.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

// S8's %D: 100 * Sc / Sr of the three-day sums, rounded to one decimal.  (A
// function object, which the stochastic's day loop computes in place.)
constexpr auto RoundedSellPctD = [](double closeSum, double rangeSum) {
    return RoundTo(HundredfoldThenDivided(closeSum, rangeSum), 1);
};

// S8 on day i: a high well above the 21-day average and a close above every
// close of the 25 days before, while OBV, the accumulation line and %D stay
// under their highs of those 25 days.
bool BearishDivergence(int i) {
    if (!(S.High[i] >= S.Ma21[i] * (1 + 0.5 * S.SymbolBandUp) && S.Close[i] >= S.Close[i - 1])) return false;
    if (!(S.Close[i] > HighestOf(S.Close, i - 25, i - 1, -kNines6))) return false;
    return S.Obv[i] < HighestOf(S.Obv, i - 25, i - 1, -kNines7) &&
           S.Ipa[i] < HighestOf(S.Ipa, i - 25, i - 1, -kNines9) &&
           S.StochPctD[i] < HighestOf(S.StochPctD, i - 25, i - 1, -kNines11);
}

// S10 on day i: weak IP21 and close, OBV and accumulation line each at or
// under every value of the 129 days before.
bool TripleLow(int i) {
    if (!(S.Ip21[i] <= -0.1)) return false;
    for (int k = i - 129; k <= i - 1; ++k)
        if (!(S.Close[i] <= S.Close[k] && S.Obv[i] <= S.Obv[k] && S.Ipa[i] <= S.Ipa[k])) return false;
    return true;
}

const ScanRow kS8{"S8", DaysFromDay<51>, BearishDivergence, AfterHit::Skip};
const ScanRow kS10{"S10", DaysFromDay<130>, TripleLow, AfterHit::End};

}  // namespace

// The rebuilt stochastic storage and Obv stay for the later scans and for
// every step after the dispatcher.
void ScanS8BearishDivergence() {
    Stochastic20(RoundedSellPctD, S.DayCount, SharedStochasticLines());
    RebuildObv();
    RunScan(kS8);
}

void ScanS10TripleLow() {
    RebuildObv();
    RunScan(kS10);
}
