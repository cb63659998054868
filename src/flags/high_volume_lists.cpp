// High-volume lists: today's volume above three times the average of all
// earlier days ("HIVOL250"), above three times the average of the 50 days
// before ("HIVOL50", with records), or above every earlier day's volume
// ("RECDVOL").
#include <array>

#include "flags/flag_record.h"
#include "flags/flags.h"
#include "flags/list_files.h"
#include "shared/bounds.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {
struct VolumeValues {
    double today;            // Volume[N]
    double earlierAverage;   // average volume of days 1..N-1
    double average50;        // average volume of days N-50..N-1
    double earlierGreatest;  // greatest volume of days 1..N-1
};

const std::array<FlagListRow<VolumeValues>, 3> kVolumeRows{{
    {"HIVOL250.TXT", nullptr, [](const VolumeValues& v) { return v.today > 3 * v.earlierAverage; }},
    {"HIVOL50.TXT", "HIVOL50.res", [](const VolumeValues& v) { return v.today > 3 * v.average50; }},
    {"RECDVOL.TXT", nullptr, [](const VolumeValues& v) { return v.today > v.earlierGreatest; }},
}};

double SumOf(const DaySeries& x, int from, int to) {
    double sum = 0.0;
    for (int d = from; d <= to; ++d) sum = sum + x[d];
    return sum;
}
}  // namespace

void WriteHighVolumeLists() {
    const int n = S.DayCount;
    VolumeValues v{};
    v.today = S.Volume[n];
    v.earlierGreatest = HighestOf(S.Volume, 1, n - 1, -kNines5);
    v.earlierAverage = SumOf(S.Volume, 1, n - 1) / (n - 1);
    v.average50 = SumOf(S.Volume, n - 50, n - 1) / 50;
    FlagEachRow(kVolumeRows, v);
}

void AddHighVolumeFiles(FileNames& names) { AddRowFiles(kVolumeRows, names); }
