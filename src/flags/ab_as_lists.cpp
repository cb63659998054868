// The AB and AS lists ("AB10", "AB12", "AB20", "AB24", "AS4", "AS29").  Each
// member scans a few of the newest days in ascending order; on the first day
// that passes its trend, accumulation and relative-strength tests it appends
// the stock to its list and its record file and stops, so a stock is listed at
// most once per member.  The record carries the newest day's values, whatever
// day qualified.
#include "flags/ab_as_lists.h"

#include <algorithm>

#include "flags/flag_record.h"
#include "flags/flags.h"
#include "flags/list_files.h"
#include "shared/bounds.h"
#include "shared/numtext.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {

// At least (bullish) or at most (bearish).
bool Holds(double a, double b, bool bullish) { return bullish ? a >= b : a <= b; }

bool AnyAbove(const DaySeries& x, int from, int to, double level) {
    for (int d = from; d <= to; ++d)
        if (x[d] > level) return true;
    return false;
}

// A count against its limit; a limit of 0 switches the test off.
bool CountPasses(double count, double limit, const AbAsSettings& m) {
    if (limit <= 0) return true;
    if (m.bullish) return count > limit;
    return m.countsMayEqual ? count <= limit : count < limit;
}

// The close at or beyond its average, and the average at or beyond the day before.
bool AverageHolds(const DaySeries& avg, int d, bool bullish) {
    return Holds(S.Close[d], avg[d], bullish) && Holds(avg[d], avg[d - 1], bullish);
}

// AB10: a close at or above the day before, not more than 2.5 times the close
// 60 days back, that either breaks above the high of days d-100..d-40 with no
// close above that high since, or is a strong stock above its 21-day average
// (ITRS of 0.4 at 8 or more, 0.45 below 8, 0.5 below 5; none below 4).
bool BreakoutStage(int d) {
    const double close = S.Close[d];
    if (!(close >= S.Close[d - 1])) return false;
    const double base = S.Close[d - 60];
    if (base == 0 || !(close / base <= 2.5)) return false;

    const double baseHigh = HighestOf(S.High, std::max(1, d - 100), d - 40, -kNines6);
    const bool breaksOut = !AnyAbove(S.Close, d - 39, d - 1, baseHigh) && close > baseHigh;

    const double itrs = S.Itrs[d];
    bool strong = close >= 4 && S.Ip21[d] >= 0.25 && close >= S.Ma21[d];
    if (close >= 8 && !(itrs >= 0.4)) strong = false;
    if (close < 8 && !(itrs >= 0.45)) strong = false;
    if (close < 5 && !(itrs >= 0.5)) strong = false;
    return breaksOut || strong;
}

// The annualised one-day slope of the 50-day average on day k, rounded to 2
// decimals (the change as a fraction first, then times 250).  False when the
// day before holds no average to divide by.
bool RoundedMa50Slope(int k, double& slope) {
    const double before = S.Ma50[k - 1];
    if (before == 0) return false;
    const double x = (S.Ma50[k] - before) / before;
    slope = RoundTo(250 * x, 2);
    return true;
}

// AB20: the rounded slope of the 50-day average crosses 2 from below.
bool SlopeCrossing(int d) {
    double yesterday = 0, today = 0;
    if (!RoundedMa50Slope(d - 1, yesterday) || !RoundedMa50Slope(d, today)) return false;
    return yesterday < 2 && today > 2;
}

// AB24 (newest day only): IP21 above .45 on some day from day 151 to N-5, and
// the close above the highest high of the 100 days before.
bool EarlierStrengthAndHigh(int) {
    const int n = S.DayCount;
    return AnyAbove(S.Ip21, 151, n - 5, 0.45) && S.Close[n] > HighestOf(S.High, n - 100, n - 1, -kNines6);
}

// AS4: the close crosses down through the 30-week average.
bool CrossesDownThroughMa30Wk(int d) {
    return S.Close[d - 1] >= S.Ma30Wk[d - 1] && S.Close[d] <= S.Ma30Wk[d];
}

// AS29: the close crosses below the 50-day average with negative accumulation.
bool CrossesBelowMa50(int d) {
    return S.Close[d] < S.Ma50[d] && S.Close[d - 1] > S.Ma50[d - 1] && S.KoviLine[d] < 0 && S.Ip21[d] < 0;
}

// The AB members do not test AI/50: their limit of 0 switches that test off
// (the AS members keep their limit of 40).
constexpr double kAbAi50Limit = 0;

}  // namespace

const std::array<AbAsSettings, 6> kAbAsMembers{{
    // WriteAB10List
    {.list = "AB10.txt", .record = "AB10.res", .scanDays = 5, .bullish = true, .entry = BreakoutStage,
     .useVolumeTest = true, .useIp21MaTest = true, .ai50Limit = kAbAi50Limit, .ai200Limit = 100,
     .countsMayEqual = false, .useMa30WkTest = true, .useMa50Test = true, .ip21Limit = 0.22, .itrsLimit = 0.2,
     .useObvExtremeTest = true, .usePriceExtremeTest = true},
    // WriteAB12List
    {.list = "AB12.txt", .record = "AB12.res", .scanDays = 10, .bullish = true, .entry = nullptr,
     .useVolumeTest = false, .useIp21MaTest = true, .ai50Limit = kAbAi50Limit, .ai200Limit = 100,
     .countsMayEqual = false, .useMa30WkTest = true, .useMa50Test = true, .ip21Limit = 0.45, .itrsLimit = 0.3,
     .useObvExtremeTest = true, .usePriceExtremeTest = true},
    // WriteAB20List
    {.list = "AB20.txt", .record = "AB20.res", .scanDays = 5, .bullish = true, .entry = SlopeCrossing,
     .useVolumeTest = false, .useIp21MaTest = true, .ai50Limit = kAbAi50Limit, .ai200Limit = 100,
     .countsMayEqual = false, .useMa30WkTest = true, .useMa50Test = false, .ip21Limit = 0.22, .itrsLimit = 0.2,
     .useObvExtremeTest = true, .usePriceExtremeTest = false},
    // WriteAB24List
    {.list = "AB24.txt", .record = "AB24.res", .scanDays = 0, .bullish = true, .entry = EarlierStrengthAndHigh,
     .useVolumeTest = false, .useIp21MaTest = true, .ai50Limit = kAbAi50Limit, .ai200Limit = 100,
     .countsMayEqual = false, .useMa30WkTest = true, .useMa50Test = true, .ip21Limit = 0.22, .itrsLimit = 0.2,
     .useObvExtremeTest = true, .usePriceExtremeTest = true},
    // WriteAS4List
    {.list = "AS4.txt", .record = "As4.res", .scanDays = 2, .bullish = false, .entry = CrossesDownThroughMa30Wk,
     .useVolumeTest = false, .useIp21MaTest = true, .ai50Limit = 40, .ai200Limit = 100, .countsMayEqual = false,
     .useMa30WkTest = true, .useMa50Test = false, .ip21Limit = -0.1, .itrsLimit = 0, .useObvExtremeTest = true,
     .usePriceExtremeTest = false},
    // WriteAS29List
    {.list = "AS29.txt", .record = "AS29.res", .scanDays = 5, .bullish = false, .entry = CrossesBelowMa50,
     .useVolumeTest = false, .useIp21MaTest = true, .ai50Limit = 40, .ai200Limit = 100, .countsMayEqual = true,
     .useMa30WkTest = false, .useMa50Test = true, .ip21Limit = -0.1, .itrsLimit = 0, .useObvExtremeTest = false,
     .usePriceExtremeTest = false},
}};

bool AbAsDayQualifies(const AbAsSettings& m, int d) {
    const bool up = m.bullish;
    if (m.entry && !m.entry(d)) return false;
    if (m.useVolumeTest && !(S.Volume[d] >= 3 * S.VolumeMa50[d - 1])) return false;
    if (m.useIp21MaTest && !(Holds(S.KoviLine[d], S.KoviLine[d - 1], up) && Holds(S.Ip21[d], S.KoviLine[d], up)))
        return false;
    if (!CountPasses(S.Ai50, m.ai50Limit, m) || !CountPasses(S.Ai200, m.ai200Limit, m)) return false;
    if (m.useMa30WkTest && !AverageHolds(S.Ma30Wk, d, up)) return false;
    if (m.useMa50Test && !AverageHolds(S.Ma50, d, up)) return false;
    if (!Holds(S.Ip21[d], m.ip21Limit, up) || !Holds(S.Itrs[d], m.itrsLimit, up)) return false;
    if (m.useObvExtremeTest) {
        const bool beyond = up ? S.Obv[d] > HighestOf(S.Obv, d - 149, d - 1, -kNines8)
                               : S.Obv[d] < LowestOf(S.Obv, d - 149, d - 1, kNines8);
        if (!beyond) return false;
    }
    if (m.usePriceExtremeTest && !(S.Close[d] > HighestOf(S.High, 1, d - 1, -kNines7))) return false;
    return true;
}

void WriteAbAsList(const AbAsSettings& m) {
    const int n = S.DayCount;
    for (int d = n - m.scanDays; d <= n; ++d) {
        if (!AbAsDayQualifies(m, d)) continue;
        AppendToFlagList(m.list);
        AppendFlagRecord(m.record);
        return;
    }
}

void WriteABAndASLists() {
    for (const AbAsSettings& member : kAbAsMembers) WriteAbAsList(member);
}

void AddABAndASFiles(FileNames& names) { AddRowFiles(kAbAsMembers, names); }
