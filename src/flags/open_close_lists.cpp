// Open/close line lists: where the price moves inside the trading day.  Three
// cumulative lines (the gap from the previous close to the open, the move from
// the open to the close, and the balance of the day's range above and below
// the open) with their 21-day averages, runs of gaps and of closes against
// opens, five-day streaks, closeness to the all-data high and low, OBV and
// IPA at all-data extremes while the price is not, and the share of up days.
#include <algorithm>
#include <array>

#include "flags/flag_record.h"
#include "flags/flags.h"
#include "flags/list_files.h"
#include "shared/bounds.h"
#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {

DaySeries GapLine, IntradayLine, RangeLine;
DaySeries GapLineMa21, IntradayLineMa21, RangeLineMa21;

constexpr int kLineHighDays = 66;
constexpr int kCountDays = 21;
constexpr double kGapMargin = 0.125;

enum class Extreme { None, High, Low };
enum class UpShare { None, Above, Below };

struct OpenCloseValues {
    bool gapNewHigh = false, intradayNewHigh = false, rangeNewHigh = false;
    char gapMark = ' ', intradayMark = ' ';  // 'U' rising, 'D' falling, ' ' neither
    int gapUpDays = 0, gapDownDays = 0;
    int strongCloseDays = 0, weakCloseDays = 0;
    int streakUpDays = 0, streakDownDays = 0;
    Extreme near = Extreme::None, obv = Extreme::None, ipa = Extreme::None;
    UpShare upShare = UpShare::None;
};

using V = OpenCloseValues;
const std::array<FlagListRow<V>, 25> kOpenCloseRows{{
    {"opennh.txt", "opennh.res", [](const V& v) { return v.gapNewHigh; }},
    {"closenh.txt", "closenh.res", [](const V& v) { return v.intradayNewHigh; }},
    {"tttnh.txt", "tttnh.res", [](const V& v) { return v.rangeNewHigh; }},
    {"twonh.txt", "twonh.res", [](const V& v) { return v.gapNewHigh && v.intradayNewHigh; }},
    {"threenh.txt", "threenh.res",
     [](const V& v) { return v.rangeNewHigh && v.gapNewHigh && v.intradayNewHigh; }},
    {"riseopen.txt", "riseopen.res", [](const V& v) { return v.gapMark == 'U'; }},
    {"fallopen.txt", "fallopen.res", [](const V& v) { return v.gapMark == 'D'; }},
    {"riseclos.txt", "riseclos.res", [](const V& v) { return v.intradayMark == 'U'; }},
    {"fallclos.txt", "fallclos.res", [](const V& v) { return v.intradayMark == 'D'; }},
    {"bothup.txt", "bothup.res", [](const V& v) { return v.intradayMark == 'U' && v.gapMark == 'U'; }},
    {"bothdown.txt", "bothdown.res", [](const V& v) { return v.intradayMark == 'D' && v.gapMark == 'D'; }},
    {"openup.txt", "openup.res", [](const V& v) { return v.gapUpDays > 15; }},
    {"opendown.txt", "opendown.res", [](const V& v) { return v.gapDownDays > 15; }},
    {"closeup.txt", "closeup.res", [](const V& v) { return v.strongCloseDays > 15; }},
    {"closdown.txt", "closdown.res", [](const V& v) { return v.weakCloseDays > 15; }},
    {"streakup.txt", "streakup.res", [](const V& v) { return v.streakUpDays == 5; }},
    {"streakdn.txt", "streakdn.res", [](const V& v) { return v.streakDownDays == 5; }},
    {"almostnh.txt", "almostnh.res", [](const V& v) { return v.near == Extreme::High; }},
    {"almostnl.txt", "almostnl.res", [](const V& v) { return v.near == Extreme::Low; }},
    {"obvatnh.txt", "obvatnh.res", [](const V& v) { return v.obv == Extreme::High; }},
    {"obvatnl.txt", "obvatnl.res", [](const V& v) { return v.obv == Extreme::Low; }},
    {"ipaatnh.txt", "ipaatnh.res", [](const V& v) { return v.ipa == Extreme::High; }},
    {"ipaatnl.txt", "ipaatnl.res", [](const V& v) { return v.ipa == Extreme::Low; }},
    {"uppcta53.txt", "uppcta53.res", [](const V& v) { return v.upShare == UpShare::Above; }},
    {"uppctb38.txt", "uppctb38.res", [](const V& v) { return v.upShare == UpShare::Below; }},
}};

// The three lines from day 1 (0) to day N, and their 21-day averages over
// source days 2..N (defined from day 22, Empty before).  Every day 1..N of
// the lines is written, and of the averages every day from 22 on: only the
// averages' days before 22 are emptied (the steps read no day past N).
void BuildLines(int n) {
    constexpr int kAverageFrom = 2, kAverageDays = 21;
    for (DaySeries* s : {&GapLineMa21, &IntradayLineMa21, &RangeLineMa21})
        s->clear(1, std::min(n, kAverageFrom + kAverageDays - 2));
    GapLine[1] = 0;
    IntradayLine[1] = 0;
    RangeLine[1] = 0;
    for (int d = 2; d <= n; ++d) {
        GapLine[d] = GapLine[d - 1] + (S.Open[d] - S.Close[d - 1]);
        IntradayLine[d] = IntradayLine[d - 1] + (S.Close[d] - S.Open[d]);
        RangeLine[d] = RangeLine[d - 1] + ((S.High[d] - S.Open[d]) - (S.Open[d] - S.Low[d]));
    }
    RollingAverage(GapLine, kAverageFrom, kAverageDays, n, GapLineMa21);
    RollingAverage(IntradayLine, kAverageFrom, kAverageDays, n, IntradayLineMa21);
    RollingAverage(RangeLine, kAverageFrom, kAverageDays, n, RangeLineMa21);
}

// 'U' when the line rose above its rising average today, 'D' when it fell
// below its falling average, ' ' otherwise.
char LineMark(const DaySeries& line, const DaySeries& avg, int n) {
    char mark = ' ';
    if (line[n] > line[n - 1] && line[n] > avg[n] && avg[n] > avg[n - 1]) mark = 'U';
    if (line[n] < line[n - 1] && line[n] < avg[n] && avg[n] < avg[n - 1]) mark = 'D';
    return mark;
}

// High when today's value tops every earlier one while the close stays below
// the earlier highest high; then low when it undercuts every earlier one while
// the close stays above the earlier lowest low (a low replaces a high).
Extreme UnconfirmedExtreme(const DaySeries& x, int n, double highestHigh, double lowestLow) {
    Extreme mark = Extreme::None;
    if (x[n] > HighestOf(x, 1, n - 1, -kNines6) && S.Close[n] < highestHigh) mark = Extreme::High;
    if (x[n] < LowestOf(x, 1, n - 1, kNines6) && S.Close[n] > lowestLow) mark = Extreme::Low;
    return mark;
}

OpenCloseValues ComputeValues(int n) {
    OpenCloseValues v;
    v.gapNewHigh = GapLine[n] > HighestOf(GapLine, n - kLineHighDays, n - 1, -kNines7);
    v.intradayNewHigh = IntradayLine[n] > HighestOf(IntradayLine, n - kLineHighDays, n - 1, -kNines7);
    v.rangeNewHigh = RangeLine[n] > HighestOf(RangeLine, n - kLineHighDays, n - 1, -kNines8);

    v.gapMark = LineMark(GapLine, GapLineMa21, n);
    v.intradayMark = LineMark(IntradayLine, IntradayLineMa21, n);

    for (int d = n - kCountDays + 1; d <= n; ++d) {
        if (S.Open[d] > S.Close[d - 1] + kGapMargin) ++v.gapUpDays;
        if (S.Open[d] < S.Close[d - 1] - kGapMargin) ++v.gapDownDays;
        if (S.Close[d] > S.Open[d] + kGapMargin) ++v.strongCloseDays;
        if (S.Close[d] < S.Open[d] - kGapMargin) ++v.weakCloseDays;
    }
    for (int d = n - 4; d <= n; ++d) {
        if (S.Close[d] > S.Close[d - 1]) ++v.streakUpDays;
        if (S.Close[d] < S.Close[d - 1]) ++v.streakDownDays;
    }

    // Closeness to the all-data high and low; a zero high or low (never met
    // with repaired prices) leaves its test false.
    const double close = S.Close[n];
    const double highestHigh = HighestOf(S.High, 1, n - 1, -kNines6);
    const double lowestLow = LowestOf(S.Low, 1, n - 1, kNines6);
    if (Quotient::Of(close, highestHigh) > 0.96 && close < highestHigh) v.near = Extreme::High;
    if (Quotient::Of(close - lowestLow, lowestLow) < 0.04 && close > lowestLow) v.near = Extreme::Low;

    v.obv = UnconfirmedExtreme(S.Obv, n, highestHigh, lowestLow);
    v.ipa = UnconfirmedExtreme(S.Ipa, n, highestHigh, lowestLow);

    int upDays = 0;
    for (int d = 2; d <= n; ++d)
        if (S.Close[d] > S.Close[d - 1]) ++upDays;
    const double share = double(upDays) / (n - 1);
    if (share > 0.53) v.upShare = UpShare::Above;
    if (share < 0.38) v.upShare = UpShare::Below;
    return v;
}

}  // namespace

void WriteOpenCloseLists() {
    const int n = S.DayCount;
    BuildLines(n);
    FlagEachRow(kOpenCloseRows, ComputeValues(n));
}

void AddOpenCloseFiles(FileNames& names) { AddRowFiles(kOpenCloseRows, names); }
