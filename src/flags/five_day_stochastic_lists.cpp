// Five-day stochastic lists, the last lists of a stock: a 5-day stochastic of
// its own, computed into the shared stochastic arrays, and twelve lists of
// %K and %D turns, six while the 50-day average rises and six while it falls.
// Nine of the names are also written by the series step with its own tests;
// names ignore case, so those files get both steps' entries.  The records
// print this step's unrounded %D of yesterday and today as their St20 lines.
#include <array>

#include "flags/flag_record.h"
#include "flags/flags.h"
#include "flags/list_files.h"
#include "shared/shared_data.h"
#include "shared/stochastic.h"

namespace {
constexpr int kPeriod = 5;

struct StochasticValues {
    bool rising, falling;  // Ma50[N] against Ma50[N-1] (today's value has 3 decimals by now)
    double kToday, kYesterday, dToday, dYesterday;
};

const std::array<FlagListRow<StochasticValues>, 12> kRows{{
    {"st5kup.txt", "st5kup.res",
     [](const StochasticValues& v) { return v.rising && v.kYesterday < 20 && v.kToday > v.kYesterday + 1; }},
    {"st5kov20.txt", "st5kov20.res",
     [](const StochasticValues& v) { return v.rising && v.kYesterday < 20 && v.kToday > 20; }},
    {"st5kovpd.txt", "st5kovpd.res",
     [](const StochasticValues& v) {
         return v.rising && v.kYesterday < 30 && v.kToday > v.dToday && v.kYesterday < v.dYesterday;
     }},
    {"st5pdup.txt", "st5pdup.res",
     [](const StochasticValues& v) { return v.rising && v.dYesterday < 20 && v.dToday > 20; }},
    {"st5pov20.txt", "st5pov20.res",
     [](const StochasticValues& v) { return v.rising && v.dYesterday < 20 && v.dToday > 20; }},
    {"st5ptuup.txt", "st5ptuup.res",
     [](const StochasticValues& v) { return v.rising && v.dYesterday < 60 && v.dToday > v.dYesterday; }},
    {"st5kdown.txt", "st5kdown.res",
     [](const StochasticValues& v) { return v.falling && v.kYesterday > 80 && v.kToday < v.kYesterday - 1; }},
    {"st5kun80.txt", "st5kun80.res",
     [](const StochasticValues& v) { return v.falling && v.kYesterday > 80 && v.kToday < 80; }},
    {"st5kunpd.txt", "st5kunpd.res",
     [](const StochasticValues& v) {
         return v.falling && v.kYesterday > 70 && v.kToday < v.dToday && v.kYesterday > v.dYesterday;
     }},
    {"st5pddn.txt", "st5pddn.res",
     [](const StochasticValues& v) { return v.falling && v.dYesterday > 80 && v.dToday < 80; }},
    {"st5pun80.txt", "st5pun80.res",
     [](const StochasticValues& v) { return v.falling && v.dYesterday > 80 && v.dToday < 80; }},
    {"st5ptdow.txt", "st5ptdow.res",
     [](const StochasticValues& v) { return v.falling && v.dYesterday > 40 && v.dToday < v.dYesterday; }},
}};

}  // namespace

void WriteStochasticLists() {
    const int n = S.DayCount;
    DaySeries pctK;
    // Days 1..270 of the four lines start at the number 0 (not Empty), so the
    // %D of days 5 and 6 takes days 3 and 4 with a window low and high of 0.
    const StochasticLines lines{S.StochLowestLow, S.StochHighestHigh, &pctK, S.StochPctD};
    ZeroStochasticLines(lines);
    // The period needs 20 days of history beyond it: nothing is computed or
    // listed for a stock of fewer than 25 days.
    if (kPeriod > n - 20) return;
    // A window with no range keeps its day's %K and %D at 0.
    const StochasticForm form{.period = kPeriod, .firstDay = kPeriod, .skipFlat = true};
    ComputeStochastic(form, HundredfoldThenDivided, HundredfoldQuotient, n, lines);

    StochasticValues v{};
    v.rising = S.Ma50[n] > S.Ma50[n - 1];
    v.falling = S.Ma50[n] < S.Ma50[n - 1];
    v.kToday = pctK[n];
    v.kYesterday = pctK[n - 1];
    v.dToday = S.StochPctD[n];
    v.dYesterday = S.StochPctD[n - 1];
    for (const FlagListRow<StochasticValues>& row : kRows) {
        if (!row.passes(v)) continue;
        AppendToFlagList(row.list);
        AppendFlagRecord(row.record, S.StochPctD[n - 1], S.StochPctD[n]);
    }
}

void AddStochasticListFiles(FileNames& names) { AddRowFiles(kRows, names); }
