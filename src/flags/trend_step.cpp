// The trend step: its own 50-day average and 20-day stochastic, the record
// values every later record of the stock prints (range positions as 3-decimal
// fractions, day change, newest IP21, LA/MA), then the trend list families.
#include "flags/flags.h"
#include "flags/hundred_day_ranges.h"
#include "flags/trend_step.h"
#include "shared/numtext.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/stochastic.h"

DaySeries TrendMa50;
DaySeries TrendStochLowestLow;
DaySeries TrendStochHighestHigh;
DaySeries TrendStochPctD;

namespace {

// Positions of the newest close, OBV and IPA in their ranges of days N-99..N,
// as fractions.  Each extreme starts from its fixed start value, which stays
// when no day passes it.  A flat close or OBV range leaves the close and OBV
// positions Empty; the IPA range is always widened a little, so it never is.
void SetTrendRangePositions(int n) {
    const HundredDayRanges r = NewestHundredDayRanges(n);
    S.PricePct.clear();
    S.ObvPct.clear();
    if (!r.close.flat() && !r.obv.flat()) {
        S.PricePct = r.close.position(S.Close[n]);
        S.ObvPct = r.obv.position(S.Obv[n]);
    }
    SeriesRange ipa = r.ipa;
    ipa.high = ipa.high + 0.0001;
    if (ipa.flat()) ipa.low = ipa.low - 1;
    S.IpaPct = ipa.position(S.Ipa[n]);
}

// The values every record written from here on prints, rounded in this order.
void SetTrendRecordValues(int n) {
    S.DayChange = RoundTo(S.Close[n] - S.Close[n - 1], 3);
    S.PricePct = RoundTo(S.PricePct, 3);  // an Empty position becomes 0
    S.ObvPct = RoundTo(S.ObvPct, 3);
    S.IpaPct = RoundTo(S.IpaPct, 3);
    S.Ip21[n] = RoundTo(S.Ip21[n], 3);
    S.LaMa = RoundTo(S.Close[n] / S.Ma21[n], 2);
    TrendStochPctD[n - 1] = RoundTo(TrendStochPctD[n - 1], 3);
    TrendStochPctD[n] = RoundTo(TrendStochPctD[n], 3);
}

}  // namespace

void WriteTrendFlagLists() {
    const int n = S.DayCount;
    RollingAverage(S.Close, 1, 50, n, TrendMa50);
    // Without a 21-day average there is nothing to measure against: the stock
    // gets no trend list or record, and the later records keep the integer
    // percents of the series step.
    if (S.Ma21[n] == 0) return;
    Stochastic20(HundredfoldQuotient, n, {TrendStochLowestLow, TrendStochHighestHigh, nullptr, TrendStochPctD});
    SetTrendRangePositions(n);
    SetTrendRecordValues(n);
    WriteTrendBuyAndBearishLists();
    WriteTrendTurnAndBarLists();
}
