// Relative-strength lists ("RELSTR1" to "RELSTR10", "RELSTRAR", "RELSTRBF",
// "RELSTRUP", "RELSTRDN"): the ratio of the stock's close to the DJI close,
// its 21-day average, and the ratio against its 25-day and all-data extremes.
// The rank files read "RELSTRUP.txt" and "RELSTRDN.txt" back at the end of the
// folder.
#include <array>

#include "flags/flag_record.h"
#include "flags/flags.h"
#include "flags/list_files.h"
#include "shared/bounds.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {

DaySeries RelStrRatio, RelStrRatioMa21;

constexpr int kRecentDays = 25;

struct RelStrValues {
    double r, rYesterday, rDayBefore;  // R[N], R[N-1], R[N-2]
    double a, aYesterday, aDayBefore;  // A[N], A[N-1], A[N-2]
    double high, low;                  // days 1..N-1
    double high25, low25;              // days N-25..N-1

    bool Rises() const { return a > aYesterday && aYesterday > aDayBefore; }
    bool Falls() const { return a < aYesterday && aYesterday < aDayBefore; }
    // R[N] beyond a level that R[N-1] and R[N-2] stayed short of.
    bool BreaksAbove(double level) const { return r > level && rYesterday < level && rDayBefore < level; }
    bool BreaksBelow(double level) const { return r < level && rYesterday > level && rDayBefore > level; }
};

using V = RelStrValues;
const std::array<FlagListRow<V>, 14> kRelStrRows{{
    {"RELSTR1.txt", "RELSTR1.res", [](const V& v) { return v.Rises() && v.r < v.a; }},
    {"RELSTR2.txt", "RELSTR2.res", [](const V& v) { return v.Falls() && v.r > v.a; }},
    {"RELSTR3.txt", "RELSTR3.res",
     [](const V& v) { return v.Rises() && v.r > v.a && v.rYesterday < v.aYesterday; }},
    {"RELSTR4.txt", "RELSTR4.res",
     [](const V& v) { return v.Falls() && v.r < v.a && v.rYesterday > v.aYesterday; }},
    {"RELSTR5.txt", "RELSTR5.res", [](const V& v) { return v.a > v.aYesterday && v.aYesterday < v.aDayBefore; }},
    {"RELSTR6.txt", "RELSTR6.res", [](const V& v) { return v.a < v.aYesterday && v.aYesterday > v.aDayBefore; }},
    {"RELSTR7.txt", "RELSTR7.res", [](const V& v) { return v.BreaksAbove(v.high25); }},
    {"RELSTR8.txt", "RELSTR8.res", [](const V& v) { return v.BreaksBelow(v.low25); }},
    {"RELSTR9.txt", "RELSTR9.res", [](const V& v) { return v.BreaksAbove(v.high); }},
    {"RELSTR10.txt", "RELSTR10.res", [](const V& v) { return v.BreaksBelow(v.low); }},
    {"RELSTRAR.txt", "RELSTRAR.res", [](const V& v) { return v.Rises() && v.r > v.a; }},
    {"RELSTRBF.txt", "RELSTRBF.res", [](const V& v) { return v.Falls() && v.r < v.a; }},
    {"RELSTRUP.txt", "RELSTRUP.res", [](const V& v) { return v.Rises(); }},
    {"RELSTRDN.txt", "RELSTRDN.res", [](const V& v) { return v.Falls(); }},
}};

}  // namespace

void WriteRelativeStrengthLists() {
    const int n = S.DayCount;
    // A day whose DJI close is 0 has no ratio; it is kept as 0 so that no
    // infinity reaches the average or a comparison.
    for (int d = 1; d <= n; ++d) RelStrRatio[d] = S.DjiClose[d] == 0 ? 0.0 : S.Close[d] / S.DjiClose[d];

    RelStrValues v{};
    v.high = HighestOf(RelStrRatio, 1, n - 1, -kNines6);
    v.low = LowestOf(RelStrRatio, 1, n - 1, kNines6);
    v.high25 = HighestOf(RelStrRatio, n - kRecentDays, n - 1, -kNines6);
    v.low25 = LowestOf(RelStrRatio, n - kRecentDays, n - 1, kNines6);

    RelStrRatioMa21.clear(1, n);
    RollingAverage(RelStrRatio, 1, 21, n, RelStrRatioMa21);

    v.r = RelStrRatio[n];
    v.rYesterday = RelStrRatio[n - 1];
    v.rDayBefore = RelStrRatio[n - 2];
    v.a = RelStrRatioMa21[n];
    v.aYesterday = RelStrRatioMa21[n - 1];
    v.aDayBefore = RelStrRatioMa21[n - 2];
    FlagEachRow(kRelStrRows, v);
}

void AddRelativeStrengthFiles(FileNames& names) { AddRowFiles(kRelStrRows, names); }
