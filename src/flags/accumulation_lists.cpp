// Accumulation, OBV and ITRS lists: the sign of ITRS, OP21 against its 21-day
// average, price not confirmed by OBV and IPA over 25 days, IP21 levels,
// crossings and new extremes, the Kovi line, and the break-out on high volume
// ("bohv").  Each group runs at its own point of the series step and sees the
// values as they stand there.
#include <array>
#include <string>

#include "flags/core_lists.h"
#include "flags/flag_record.h"
#include "flags/list_files.h"
#include "shared/bounds.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {
// ---- ITRS sign ----------------------------------------------------------------
struct ItrsValues {
    double itrs;
};

const std::array<FlagListRow<ItrsValues>, 2> kItrsRows{{
    {"itrsposi.txt", nullptr, [](const ItrsValues& v) { return v.itrs > 0; }},
    {"itrsnega.txt", nullptr, [](const ItrsValues& v) { return v.itrs < 0; }},
}};

// ---- OP21 and non-confirmation ------------------------------------------------
struct Op21Values {
    double op21;                                // Op21[N]
    double avg, avgYesterday, avgDayBefore;     // Op21Ma21[N], [N-1], [N-2]
    double daysBelow = 0, daysAbove = 0;        // run counters as they stand at day N
    double close, obv, ipa;                     // day N (OBV unshifted)
    double closeHigh, closeLow, obvHigh, obvLow, ipaHigh, ipaLow;  // days N-25..N-1
};

const std::array<FlagListRow<Op21Values>, 2> kOp21AverageRows{{
    {"AROP21MA.txt", "AROP21MA.res",
     [](const Op21Values& v) {
         return v.op21 > v.avgYesterday && v.avg > v.avgYesterday && v.avgYesterday > v.avgDayBefore;
     }},
    {"BFOP21MA.txt", "BFOP21MA.res",
     [](const Op21Values& v) {
         return v.op21 < v.avgYesterday && v.avg < v.avgYesterday && v.avgYesterday < v.avgDayBefore;
     }},
}};

const FlagListRow<Op21Values> kOp21BullRow{"OP21BULL.txt", "OP21BULL.res", [](const Op21Values& v) {
    return v.op21 > v.avg && v.daysBelow > 15 && v.avg < 0.05 && v.avg > -0.25;
}};

const FlagListRow<Op21Values> kOp21BearRow{"OP21BEAR.txt", "OP21BEAR.res", [](const Op21Values& v) {
    return v.op21 < v.avg && v.daysAbove > 15 && v.avg > 0.4;
}};

const std::array<FlagListRow<Op21Values>, 2> kNonConfirmationRows{{
    {"NCSELL.TXT", "NCSELL.res",
     [](const Op21Values& v) { return v.close > v.closeHigh && v.obv < v.obvHigh && v.ipa < v.ipaHigh; }},
    {"NCBUY.TXT", "NCBUY.res",
     [](const Op21Values& v) { return v.close < v.closeLow && v.obv > v.obvLow && v.ipa > v.ipaLow; }},
}};

// ---- IP21, Kovi line, break-out on high volume ---------------------------------
struct Ip21Values {
    double ip21, ip21Yesterday, ip21FourDaysAgo;  // today's value has 2 decimals
    double kovi, koviYesterday;
    double ai200;
    bool obvNewHigh;
    double pastHighestHigh, recentHighestHigh, pastAverageVolume;
    double close, volume;
    double ip21PastHigh, ip21PastLow;
};

const std::array<FlagListRow<Ip21Values>, 16> kIp21Rows{{
    {"IP21ov25.TXT", nullptr, [](const Ip21Values& v) { return v.ip21 > 0.25; }},
    {"IP21un25.TXT", nullptr, [](const Ip21Values& v) { return v.ip21 < -0.25; }},
    {"IPunzero.TXT", nullptr, [](const Ip21Values& v) { return v.ip21 < 0 && v.ip21Yesterday > 0; }},
    {"IPabzero.TXT", nullptr, [](const Ip21Values& v) { return v.ip21 > 0 && v.ip21Yesterday < 0; }},
    {"IP21ov20.TXT", nullptr, [](const Ip21Values& v) { return v.ip21 - v.ip21FourDaysAgo > 0.2; }},
    {"IP21un20.TXT", nullptr, [](const Ip21Values& v) { return v.ip21 - v.ip21FourDaysAgo < -0.2; }},
    {"koviup.TXT", nullptr, [](const Ip21Values& v) { return v.kovi > v.koviYesterday; }},
    {"kovidn.TXT", nullptr, [](const Ip21Values& v) { return v.kovi < v.koviYesterday; }},
    {"ipovkovi.TXT", nullptr, [](const Ip21Values& v) { return v.ip21 > v.kovi && v.kovi > v.koviYesterday; }},
    {"ipunkovi.TXT", nullptr, [](const Ip21Values& v) { return v.ip21 < v.kovi && v.kovi < v.koviYesterday; }},
    {"ipcrabko.TXT", nullptr,
     [](const Ip21Values& v) { return v.ip21 > v.kovi && v.ip21Yesterday < v.koviYesterday; }},
    {"ipcrunko.TXT", nullptr,
     [](const Ip21Values& v) { return v.ip21 < v.kovi && v.ip21Yesterday > v.koviYesterday; }},
    {"bohv.TXT", "bohv.res",
     [](const Ip21Values& v) {
         return v.ai200 > 146 && v.obvNewHigh && v.recentHighestHigh <= v.pastHighestHigh &&
                v.close > v.pastHighestHigh && v.volume > 2 * v.pastAverageVolume;
     }},
    {"newhip.TXT", nullptr, [](const Ip21Values& v) { return v.ip21 > v.ip21PastHigh; }},
    {"newlip.TXT", nullptr, [](const Ip21Values& v) { return v.ip21 < v.ip21PastLow; }},
    {"ipov60.TXT", nullptr, [](const Ip21Values& v) { return v.ip21 > 0.6; }},
}};
}  // namespace

void WriteItrsSignLists() { FlagEachRow(kItrsRows, ItrsValues{S.Itrs[S.DayCount]}); }

void WriteOp21AndNonConfirmationLists() {
    const int n = S.DayCount;
    Op21Values v{};
    v.op21 = S.Op21[n];
    v.avg = Op21Ma21[n];
    v.avgYesterday = Op21Ma21[n - 1];
    v.avgDayBefore = Op21Ma21[n - 2];
    FlagEachRow(kOp21AverageRows, v);

    // Runs of days below (above) the average since the last day above (below)
    // it; a day on the average neither counts nor ends a run.  Today's test
    // sits between the count and the reset, so it sees the run up to
    // yesterday plus today.
    for (int d = 200; d <= n; ++d) {
        if (S.Op21[d] < Op21Ma21[d]) v.daysBelow = v.daysBelow + 1;
        if (d == n) FlagIfPasses(kOp21BullRow, v);
        if (S.Op21[d] > Op21Ma21[d]) v.daysBelow = 0;
    }
    for (int d = 200; d <= n; ++d) {
        if (S.Op21[d] > Op21Ma21[d]) v.daysAbove = v.daysAbove + 1;
        if (d == n) FlagIfPasses(kOp21BearRow, v);
        if (S.Op21[d] < Op21Ma21[d]) v.daysAbove = 0;
    }

    v.close = S.Close[n];
    v.obv = S.Obv[n];
    v.ipa = S.Ipa[n];
    v.closeHigh = HighestOf(S.Close, n - 25, n - 1, -kNines6);
    v.closeLow = LowestOf(S.Close, n - 25, n - 1, kNines7);
    v.obvHigh = HighestOf(S.Obv, n - 25, n - 1, -kNines6);
    v.obvLow = LowestOf(S.Obv, n - 25, n - 1, kNines7);
    v.ipaHigh = HighestOf(S.Ipa, n - 25, n - 1, -kNines6);
    v.ipaLow = LowestOf(S.Ipa, n - 25, n - 1, kNines7);
    FlagEachRow(kNonConfirmationRows, v);
}

void WriteIp21AndKoviLists() {
    const int n = S.DayCount;
    Ip21Values v{};
    v.ip21 = S.Ip21[n];
    v.ip21Yesterday = S.Ip21[n - 1];
    v.ip21FourDaysAgo = S.Ip21[n - 4];
    v.kovi = S.KoviLine[n];
    v.koviYesterday = S.KoviLine[n - 1];
    v.ai200 = S.Ai200Copy;
    v.obvNewHigh = S.ObvNewHigh == "YES";
    v.close = S.Close[n];
    v.volume = S.Volume[n];
    double pastVolume = 0.0;
    for (int d = 1; d <= n - 1; ++d) pastVolume = pastVolume + S.Volume[d];
    v.pastAverageVolume = pastVolume / (n - 1);
    v.pastHighestHigh = HighestOf(S.High, 1, n - 10, -kNines5);
    v.recentHighestHigh = HighestOf(S.High, n - 9, n - 1, -kNines7);
    // Days 1..20 of IP21 hold no value and take part as 0.
    v.ip21PastHigh = HighestOf(S.Ip21, 1, n - 1, -kNines8);
    v.ip21PastLow = LowestOf(S.Ip21, 1, n - 1, kNines7);
    FlagEachRow(kIp21Rows, v);
}

void AddAccumulationListFiles(FileNames& names) {
    AddRowFiles(kItrsRows, names);
    AddRowFiles(kOp21AverageRows, names);
    AddRowFiles(kOp21BullRow, names);
    AddRowFiles(kOp21BearRow, names);
    AddRowFiles(kNonConfirmationRows, names);
    AddRowFiles(kIp21Rows, names);
}
