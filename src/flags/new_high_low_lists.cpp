// New-high and new-low lists: today's close above every earlier high
// ("newhigh") or below every earlier low ("newlow"), sorted by whether OBV
// made a new extreme the same day ("nhobvok", "nlobvok", "nhOBVNC",
// "nlOBVNC") and whether the close/DJI ratio did too ("nhconf", "nlconf").
// Every list keeps flag records.
#include <array>

#include "flags/flag_record.h"
#include "flags/flags.h"
#include "flags/list_files.h"
#include "shared/bounds.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {
// Flag values: no new extreme, a new high, a new low.
constexpr int kNone = 0;
constexpr int kNewHigh = 1;
constexpr int kNewLow = 2;

// The step's own close/DJI ratio of days 1..N; a day with no DJI close has no
// ratio and stays Empty.
DaySeries CloseToDji;

struct NewHighLowValues {
    int close, obv, ratio;  // the three flags
};

const std::array<FlagListRow<NewHighLowValues>, 8> kNewHighLowRows{{
    {"newhigh.txt", "newhigh.res", [](const NewHighLowValues& v) { return v.close == kNewHigh; }},
    {"newlow.txt", "newlow.res", [](const NewHighLowValues& v) { return v.close == kNewLow; }},
    {"nhobvok.txt", "nhobvok.res", [](const NewHighLowValues& v) { return v.close == kNewHigh && v.obv == kNewHigh; }},
    {"nlobvok.txt", "nlobvok.res", [](const NewHighLowValues& v) { return v.close == kNewLow && v.obv == kNewLow; }},
    {"nhconf.txt", "nhconf.res",
     [](const NewHighLowValues& v) {
         return v.close == kNewHigh && v.obv == kNewHigh && v.ratio == kNewHigh;
     }},
    {"nlconf.txt", "nlconf.res",
     [](const NewHighLowValues& v) {
         return v.close == kNewLow && v.obv == kNewLow && v.ratio == kNewLow;
     }},
    {"nhOBVNC.txt", "nhOBVNC.res",
     [](const NewHighLowValues& v) { return v.close == kNewHigh && v.obv != kNewHigh; }},
    {"nlOBVNC.txt", "nlOBVNC.res",
     [](const NewHighLowValues& v) { return v.close == kNewLow && v.obv != kNewLow; }},
}};

int FlagOf(double today, double earlierHighest, double earlierLowest) {
    int flag = kNone;
    if (today > earlierHighest) flag = kNewHigh;
    if (today < earlierLowest) flag = kNewLow;
    return flag;
}

// The ratio flag.  Days without a ratio take no part in the earlier
// extremes, and without a ratio today there is no new extreme.
int RatioFlag() {
    const int n = S.DayCount;
    CloseToDji.clearAll();
    for (int d = 1; d <= n; ++d)
        if (S.DjiClose[d] != 0) CloseToDji[d] = S.Close[d] / S.DjiClose[d];
    double highest = -kNines6, lowest = kNines6;
    for (int d = 1; d <= n - 1; ++d) {
        if (CloseToDji[d].empty()) continue;
        if (CloseToDji[d] > highest) highest = CloseToDji[d];
        if (CloseToDji[d] < lowest) lowest = CloseToDji[d];
    }
    if (CloseToDji[n].empty()) return kNone;
    return FlagOf(CloseToDji[n], highest, lowest);
}
}  // namespace

void WriteNewHighLowLists() {
    const int n = S.DayCount;
    NewHighLowValues v{};
    v.close = FlagOf(S.Close[n], HighestOf(S.High, 1, n - 1, -kNines6), LowestOf(S.Low, 1, n - 1, kNines6));
    // The close flag stays in the shared scratch value (none: Empty).
    S.ScratchValue.clear();
    if (v.close != kNone) S.ScratchValue = v.close;
    v.obv = FlagOf(S.Obv[n], HighestOf(S.Obv, 1, n - 1, -kNines6), LowestOf(S.Obv, 1, n - 1, kNines6));
    v.ratio = RatioFlag();
    FlagEachRow(kNewHighLowRows, v);
}

void AddNewHighLowFiles(FileNames& names) { AddRowFiles(kNewHighLowRows, names); }
