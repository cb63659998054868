// Break-out possibility lists ("BOP1" to "BOP4"): the close, and in most
// lists the OBV, near the top of their range without the close having broken
// out above its earlier high.  Break-down possibility lists ("BDOP1" to
// "BDOP3"): near the bottom without the close having broken down below its
// earlier low.  "BDOP3" keeps a one-line break-down note per stock instead of
// the flag record.
//
// The window extremes start from fixed values and move only on a strict
// improvement.  A position in a window whose greatest and least values are
// equal is undefined, and a test on it fails, as does any test whose ratio
// would divide by 0.
#include <array>
#include <string>

#include "flags/flag_record.h"
#include "flags/flags.h"
#include "flags/list_files.h"
#include "shared/bounds.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {
// Where today's value stands between the least and greatest of a window.
struct Position {
    double today, least, greatest;

    bool AtLeast(double level) const { return greatest != least && (today - least) / (greatest - least) >= level; }
    bool AtMost(double level) const { return greatest != least && (today - least) / (greatest - least) <= level; }
};

// Today's position in days from..N, with the start values of the searches.
Position PositionOf(const DaySeries& x, int from, double greatestStart, double leastStart) {
    const int n = S.DayCount;
    return {x[n], LowestOf(x, from, n, leastStart), HighestOf(x, from, n, greatestStart)};
}

bool NoneAbove(const DaySeries& x, int from, int to, double level) {
    for (int d = from; d <= to; ++d)
        if (x[d] > level) return false;
    return true;
}

bool NoneBelow(const DaySeries& x, int from, int to, double level) {
    for (int d = from; d <= to; ++d)
        if (x[d] < level) return false;
    return true;
}

// Touches of the 50-day high h by the highs of days N-50..N: a high within
// 2.5% of h counts once, and the three days after a touch are passed over.
double TouchCount(double h) {
    const int n = S.DayCount;
    double touches = 0;
    int d = n - 50;
    while (d <= n) {
        if (h != 0 && (h - S.High[d]) / h < 0.025) {
            touches = touches + 1;
            d = d + 4;
        } else {
            d = d + 1;
        }
    }
    return touches;
}

struct PossibilityValues {
    double ip21, itrs, itrsCopy;  // day N
    double close, obv;            // day N

    // BOP1: days N-99..N; no close of N-2..N above the greatest of N-99..N-3.
    Position close100, obv100;
    bool noRecentBreakout100;
    // BOP2: days 1..N; no close of N-9..N above the greatest of 1..N-10.
    Position closeAll, obvAll;
    bool noRecentBreakoutAll;
    // BOP3: the greatest high of N-50..N-1, its touch count, the 100-day change.
    double high50, touches;
    bool change100Below50Pct;
    // BOP4: extremes of days 1..N-1.
    double earlierCloseHigh, earlierHighHigh, earlierLowLow, earlierObvHigh;
    bool recentCloseAtEarlierHigh;  // one of the closes of N-3..N equals it
    // BDOP1 to BDOP3: days N-100..N; no close of N-2..N below the least of N-99..N-3.
    Position close101, obv101;
    bool obvAtLow101, ipaAtLow101;
    bool noRecentBreakdown;
};

bool TouchesTheHigh(const PossibilityValues& v) {
    return v.close >= 20 && v.close <= v.high50 && v.high50 != 0 && v.close / v.high50 >= 0.97 &&
           ((v.touches > 3 && v.itrsCopy > 0.1) || (v.change100Below50Pct && v.touches > 2 && v.itrsCopy > 0.3));
}

bool BelowTheEarlierHigh(const PossibilityValues& v) {
    return v.close >= 20 && v.close <= v.earlierHighHigh && !v.recentCloseAtEarlierHigh &&
           v.obv >= v.earlierObvHigh && v.itrsCopy >= 0.2 &&
           Position{v.close, v.earlierLowLow, v.earlierHighHigh}.AtLeast(0.95);
}

bool NearTheLows(const PossibilityValues& v) {
    return v.close101.AtMost(0.05) && v.obv101.AtMost(0.05) && v.noRecentBreakdown;
}

const std::array<FlagListRow<PossibilityValues>, 6> kPossibilityRows{{
    {"BOP1.txt", "BOP1.res",
     [](const PossibilityValues& v) {
         return v.ip21 >= 0.1 && v.itrs >= 0.1 && v.close100.AtLeast(0.95) && v.obv100.AtLeast(0.95) &&
                v.noRecentBreakout100;
     }},
    {"BOP2.txt", "BOP2.res",
     [](const PossibilityValues& v) {
         return v.ip21 >= 0.1 && v.itrs >= 0.1 && v.closeAll.AtLeast(0.92) && v.obvAll.AtLeast(0.97) &&
                v.noRecentBreakoutAll;
     }},
    {"BOP3.txt", "BOP3.res", TouchesTheHigh},
    {"BOP4.txt", "BOP4.res", BelowTheEarlierHigh},
    {"BDOP1.txt", "BDOP1.res",
     [](const PossibilityValues& v) { return v.ip21 <= -0.15 && v.itrs <= -0.15 && NearTheLows(v); }},
    {"BDOP2.txt", "BDOP2.res", [](const PossibilityValues& v) { return v.ip21 <= 0 && v.itrs <= 0 && NearTheLows(v); }},
}};

// "BDOP3" lists the stock whose close, OBV and IPA all stand at their 101-day lows.
const FlagListRow<PossibilityValues> kBreakdownNoteRow{"BDOP3.txt", "BDOP3.res", [](const PossibilityValues& v) {
    return v.ip21 <= -0.2 && v.itrs <= -0.1 && v.close101.AtMost(0.05) && v.obvAtLow101 && v.ipaAtLow101 &&
           v.noRecentBreakdown;
}};

// One line: the symbol, the note, today's close and date as number items.
void AppendBreakdownNoteRecord(std::string_view recordFile) {
    const int n = S.DayCount;
    TextOut out = TextOut::Append(InStockFolder(recordFile));
    out.Text(S.Symbol).Text(" Break down possibiity, OBV & IPA making new lows ").Num(S.Close[n]).Text(" ");
    out.Num(S.DateMonth[n]).Text("/").Num(S.DateDay[n]).Text("/").Num(S.DateYear[n]).EndLine();
    out.Close();
}

PossibilityValues CollectValues() {
    const int n = S.DayCount;
    PossibilityValues v{};
    v.ip21 = S.Ip21[n];
    v.itrs = S.Itrs[n];
    v.itrsCopy = S.ItrsCopy[n];
    v.close = S.Close[n];
    v.obv = S.Obv[n];

    v.close100 = PositionOf(S.Close, n - 99, -kNines5, kNines5);
    v.obv100 = PositionOf(S.Obv, n - 99, -kNines7, kNines6);
    v.noRecentBreakout100 = NoneAbove(S.Close, n - 2, n, HighestOf(S.Close, n - 99, n - 3, -kNines4));

    v.closeAll = PositionOf(S.Close, 1, -kNines5, kNines5);
    v.obvAll = PositionOf(S.Obv, 1, -kNines7, kNines6);
    v.noRecentBreakoutAll = NoneAbove(S.Close, n - 9, n, HighestOf(S.Close, 1, n - 10, -kNines4));

    v.high50 = HighestOf(S.High, n - 50, n - 1, -kNines6);
    v.touches = TouchCount(v.high50);
    const double base = S.Close[n - 100];
    v.change100Below50Pct = base != 0 && (v.close - base) / base < 0.5;

    v.earlierCloseHigh = HighestOf(S.Close, 1, n - 1, -kNines4);
    v.earlierHighHigh = HighestOf(S.High, 1, n - 1, -kNines5);
    v.earlierLowLow = LowestOf(S.Low, 1, n - 1, kNines5);
    v.earlierObvHigh = HighestOf(S.Obv, 1, n - 1, -kNines6);
    v.recentCloseAtEarlierHigh = false;
    for (int d = n - 3; d <= n; ++d)
        if (S.Close[d] == v.earlierCloseHigh) v.recentCloseAtEarlierHigh = true;

    v.close101 = PositionOf(S.Close, n - 100, -kNines6, kNines5);
    v.obv101 = PositionOf(S.Obv, n - 100, -kNines7, kNines6);
    v.obvAtLow101 = v.obv == LowestOf(S.Obv, n - 100, n, kNines6);
    v.ipaAtLow101 = S.Ipa[n] == LowestOf(S.Ipa, n - 100, n, kNines7);
    v.noRecentBreakdown = NoneBelow(S.Close, n - 2, n, LowestOf(S.Close, n - 99, n - 3, kNines6));
    return v;
}
}  // namespace

void WriteBreakoutPossibilityLists() {
    const PossibilityValues v = CollectValues();
    FlagEachRow(kPossibilityRows, v);
    if (kBreakdownNoteRow.passes(v)) {
        AppendToFlagList(kBreakdownNoteRow.list);
        AppendBreakdownNoteRecord(kBreakdownNoteRow.record);
    }
}

void AddBreakoutPossibilityFiles(FileNames& names) {
    AddRowFiles(kPossibilityRows, names);
    AddRowFiles(kBreakdownNoteRow, names);
}
