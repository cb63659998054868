// The series step: every derived day series and newest-day value of the
// current stock, with the core flag lists written between the computations.
// The order matters: several lists test or print values that the step
// changes afterwards (today's IP21 is rounded to 3 decimals, then to 2).
#include <string>

#include "flags/core_lists.h"
#include "flags/flags.h"
#include "flags/hundred_day_ranges.h"
#include "shared/ai_count.h"
#include "shared/bounds.h"
#include "shared/numtext.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/stochastic.h"
#include "shared/window_sums.h"

DaySeries Op21Ma21;

namespace {
// The step's own stochastic storage (the shared %K, lowest-low and
// highest-high arrays belong to other steps and are left alone).
DaySeries SeriesStochLowestLow, SeriesStochHighestHigh, SeriesStochPctK;
DaySeries Volume21Sum, Accum21Sum;
DaySeries IpaMa4, IpaMa10;

constexpr int kFirstStochasticDay = 200;

// A ratio that is stored: 0 rather than an infinity or NaN when the divisor is 0.
double StoredRatio(double num, double den) { return den == 0.0 ? 0.0 : num / den; }

// Stochastic of period p for days 200..N into the step's own storage and the
// shared %D.  A flat window gets its high raised by `widen`.  On days 200 and
// 201 the %D sums reach days 198 and 199, which hold no window and count as 0.
void StochasticPass(int p, double widen) {
    const StochasticLines lines{SeriesStochLowestLow, SeriesStochHighestHigh, &SeriesStochPctK, S.StochPctD};
    EmptyStochasticLines(lines);
    const StochasticForm form{.period = p, .firstDay = kFirstStochasticDay, .flatWiden = widen};
    ComputeStochastic(form, HundredfoldThenDivided, HundredfoldQuotient, S.DayCount, lines);
}

double WholeNumber(double x) { return Int(x + 0.5); }

void ComputeStochasticValues() {
    const int n = S.DayCount;
    StochasticPass(5, 0.00001);
    S.PctD5Today = WholeNumber(S.StochPctD[n]);
    S.PctD5Yesterday = WholeNumber(S.StochPctD[n - 1]);
    S.PctK5Today = WholeNumber(SeriesStochPctK[n]);
    S.PctK5Yesterday = WholeNumber(SeriesStochPctK[n - 1]);

    StochasticPass(20, 0.000001);
    S.DayChange = RoundTo(S.Close[n] - S.Close[n - 1], 3);
    // Days that hold no %D (all of them for a 199-day history) stay Empty.
    for (int d = n - 1; d <= n; ++d)
        if (!S.StochPctD[d].empty()) S.StochPctD[d] = RoundTo(S.StochPctD[d], 3);
    S.PctK20Today = WholeNumber(SeriesStochPctK[n]);
}

void ClearDerivedSeries() {
    for (DaySeries* s : {&S.IpaOscCopy, &S.Ipa, &S.Obv, &S.Op21, &Op21Ma21, &S.Ip21, &S.Ma30Wk, &S.Ma50, &S.Ma200,
                         &S.Itrs, &S.ItrsCopy, &S.KoviLine})
        s->clear(1, kLastSeriesDay);
    S.Ai50.clear();
    S.Ai200.clear();
}

// "AR" / "BF" / "AF" / "BR": the close above or below the 50-day average, and
// the average rising or falling; empty text when the close equals the average
// or the average did not move.
void ComputeMa50State() {
    const int n = S.DayCount;
    const double c = S.Close[n], m = S.Ma50[n], prev = S.Ma50[n - 1];
    S.Ma50State = "";
    if (c > m && m > prev) S.Ma50State = "AR";
    if (c < m && m < prev) S.Ma50State = "BF";
    if (c > m && m < prev) S.Ma50State = "AF";
    if (c < m && m > prev) S.Ma50State = "BR";
}

// On-balance volume from day 2 (day 1 stays Empty and counts as 0), and
// whether today's OBV is above every earlier one.
void ComputeObv() {
    const int n = S.DayCount;
    double highest = -kNines7;
    S.ObvNewHigh = "NO";
    double obv = S.Obv[1];
    for (int d = 2; d <= n; ++d) {
        // Carried to the next day rather than read back (a day past the
        // slots is not kept, and what it carries on is never seen).
        obv = OnBalanceVolumeStep(obv, d);
        S.Obv[d] = obv;
        if (d < n && S.Obv[d] > highest) highest = S.Obv[d];
    }
    if (S.Obv[n] > highest) S.ObvNewHigh = "YES";
}

// The 50-day price change and ITRS, its excess over the DJI's change.
void ComputeItrs() {
    for (int d = 51; d <= S.DayCount; ++d) {
        S.PriceChange50[d] = StoredRatio(S.Close[d] - S.Close[d - 50], S.Close[d - 50]);
        S.Itrs[d] = RoundTo(S.PriceChange50[d] - S.DjiChange[d], 3);
        S.ItrsCopy[d] = S.Itrs[d];
    }
}

void ComputeIpa() {
    for (int d = 1; d <= S.DayCount; ++d) S.Ipa[d] = S.Ipa[d - 1] + S.DailyAccum[d];
}

// 21-day sums of volume and accumulation, IP21 and OP21.  Day 21 of OP21
// holds the sum of OBV over days 1..21 (every later day the 21-day change),
// both divided by the 21-day volume.
void ComputeIp21AndOp21() {
    const int n = S.DayCount;
    Volume21Sum.clear(1, n);
    Accum21Sum.clear(1, n);
    S.Op21.clear(1, n);
    for (int d = 1; d <= 21; ++d) {
        Volume21Sum[21] = Volume21Sum[21] + S.Volume[d];
        Accum21Sum[21] = Accum21Sum[21] + S.DailyAccum[d];
        S.Op21[21] = S.Op21[21] + S.Obv[d];
    }
    for (int d = 22; d <= n; ++d) {
        Volume21Sum[d] = Volume21Sum[d - 1] + S.Volume[d] - S.Volume[d - 21];
        Accum21Sum[d] = Accum21Sum[d - 1] + S.DailyAccum[d] - S.DailyAccum[d - 21];
        S.Op21[d] = S.Obv[d] - S.Obv[d - 21];
    }
    for (int d = 21; d <= n; ++d) {
        if (Volume21Sum[d] > 0) {
            S.Ip21[d] = Accum21Sum[d] / Volume21Sum[d];
            S.Op21[d] = S.Op21[d] / Volume21Sum[d];
        }
    }
}

// The 21-day average of OP21 from day 42 on, each day's sum added to 0 in day
// order (WindowSumsInDayOrder: those sums bit for bit, four days at a time).
void ComputeOp21Ma21() {
    const Value* const op21 = S.Op21.data();
    const DayNumbers sums = WindowSumsInDayOrder(21, 42, DayCountInSlots(), [op21](int, int j) { return op21[j].v; });
    for (int d = 42; d <= DayCountInSlots(); ++d) Op21Ma21[d] = sums[d] / 21;
}

void ComputeIpaOscillator() {
    const int n = S.DayCount;
    RollingAverage(S.Ipa, 1, 4, n, IpaMa4);
    RollingAverage(S.Ipa, 1, 10, n, IpaMa10);
    for (int d = 10; d <= n; ++d) S.IpaOsc[d] = IpaMa4[d] - IpaMa10[d];
    for (int d = 1; d <= n; ++d) S.IpaOscCopy[d] = S.IpaOsc[d];
}

// Positions of today's close, OBV and IPA in their 100-day ranges, as whole
// percents.  The searches start from fixed values; a flat range in any of the
// three leaves all three at 0.
void ComputeRangePercents() {
    const int n = S.DayCount;
    const HundredDayRanges r = NewestHundredDayRanges(n);
    S.PricePct.clear();
    S.ObvPct.clear();
    S.IpaPct.clear();
    if (!r.close.flat() && !r.obv.flat() && !r.ipa.flat()) {
        S.PricePct = r.close.position(S.Close[n]);
        S.ObvPct = r.obv.position(S.Obv[n]);
        S.IpaPct = r.ipa.position(S.Ipa[n]);
    }
    for (Value* pct : {&S.PricePct, &S.ObvPct, &S.IpaPct}) *pct = Int(*pct * 100 + 0.5);
}
}  // namespace

void ComputeSeriesAndWriteCoreLists() {
    const int n = S.DayCount;
    ComputeStochasticValues();
    ClearDerivedSeries();

    S.Ma21.clear(1, n);
    RollingAverage(S.Close, 1, 21, n, S.Ma21);
    S.DayChange = RoundTo(S.Close[n] - S.Close[n - 1], 3);
    S.LaMa = RoundTo(StoredRatio(S.Close[n], S.Ma21[n]), 2);

    RollingAverage(S.Close, 1, 149, n, S.Ma30Wk);
    RollingAverage(S.Close, 1, 50, n, S.Ma50);
    ComputeMa50State();
    RollingAverage(S.Close, 1, 200, n, S.Ma200);

    ComputeObv();
    ComputeItrs();
    WriteItrsSignLists();

    ComputeIpa();
    ComputeIp21AndOp21();
    S.Ip21[n] = RoundTo(S.Ip21[n], 3);
    RollingAverage(S.Ip21, 21, 21, n, S.KoviLine);
    ComputeOp21Ma21();
    S.Ai200 = CountPositiveIp21(200);
    S.Ai50 = CountPositiveIp21(50);
    S.Ai200Copy = S.Ai200;

    S.VolumeMa50.clear(1, n);
    RollingAverage(S.Volume, 1, 50, n, S.VolumeMa50);
    ComputeIpaOscillator();
    ComputeRangePercents();
    WriteOp21AndNonConfirmationLists();

    S.Ip21[n] = RoundTo(S.Ip21[n], 2);
    WriteIp21AndKoviLists();
    WriteMovingAverageLists();
    WriteClusterAndStochasticLists();
}
