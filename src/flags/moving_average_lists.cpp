// Moving-average lists: for each of the 21-day, 50-day, 30-week (149-day)
// and 200-day averages, whether it rose or fell from yesterday, on which side
// of it today's close lies, and whether the close crossed it since yesterday.
// Six lists per average, none with a record file.  The averages are read as
// the series step leaves them (unrounded).
#include <array>

#include "flags/core_lists.h"
#include "flags/flag_record.h"
#include "flags/list_files.h"
#include "shared/shared_data.h"

namespace {
// One average and the close, on days N-1 and N.
struct AverageValues {
    double close, closeYesterday;
    double average, averageYesterday;
};

using Test = bool (*)(const AverageValues&);

// The six tests of every average, in the order their lists are written:
// up, down, over, under, crossing above, crossing under.
constexpr std::array<Test, 6> kKinds{
    [](const AverageValues& v) { return v.average > v.averageYesterday; },
    [](const AverageValues& v) { return v.average < v.averageYesterday; },
    [](const AverageValues& v) { return v.close > v.average; },
    [](const AverageValues& v) { return v.close < v.average; },
    [](const AverageValues& v) { return v.close > v.average && v.closeYesterday < v.averageYesterday; },
    [](const AverageValues& v) { return v.close < v.average && v.closeYesterday > v.averageYesterday; },
};

// An average and its six list files, in the order of kKinds.
struct AverageLists {
    DaySeries SharedData::*average;
    std::array<const char*, 6> lists;
};

const std::array<AverageLists, 4> kAverages{{
    {&SharedData::Ma21,
     {"twentyup.TXT", "twentydn.TXT", "ov21dma.TXT", "be21dma.TXT", "crab21da.TXT", "crun21da.TXT"}},
    {&SharedData::Ma50,
     {"fiftyup.TXT", "fiftydn.TXT", "ov50dma.TXT", "un50dma.TXT", "crab50da.TXT", "crun50da.TXT"}},
    {&SharedData::Ma30Wk,
     {"thirtyup.TXT", "thirtydn.TXT", "ov30wkma.TXT", "un30wkma.TXT", "crab30wk.TXT", "crun30wk.TXT"}},
    {&SharedData::Ma200,
     {"twohunup.TXT", "twohundn.TXT", "ov200da.TXT", "un200da.TXT", "crab200d.TXT", "crun200d.TXT"}},
}};
}  // namespace

void WriteMovingAverageLists() {
    const int n = S.DayCount;
    for (const AverageLists& a : kAverages) {
        const DaySeries& average = S.*a.average;
        const AverageValues v{S.Close[n], S.Close[n - 1], average[n], average[n - 1]};
        for (size_t k = 0; k < kKinds.size(); ++k)
            FlagIfPasses(FlagListRow<AverageValues>{a.lists[k], nullptr, kKinds[k]}, v);
    }
}

void AddMovingAverageListFiles(FileNames& names) {
    for (const AverageLists& a : kAverages) names.insert(names.end(), a.lists.begin(), a.lists.end());
}
