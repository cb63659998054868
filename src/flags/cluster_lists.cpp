// Cluster and stochastic lists, the last lists of the series step: the close
// breaking out of (or falling under) a tight cluster of the 50-day, 30-week
// and 200-day averages, a narrow inside day ("coiled"), an accumulation bulge
// near the 21- and 50-day averages, the whole-number 5-day and 20-day
// stochastics of the series step, and a new high or low of ITRS.  Every list
// keeps a record file; the records print the integer range positions, today's
// IP21 with 2 decimals and two empty St20 lines.
#include <array>

#include "flags/core_lists.h"
#include "flags/flag_record.h"
#include "flags/list_files.h"
#include "shared/bounds.h"
#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {
struct ClusterValues {
    double close, high, low, highYesterday, lowYesterday;
    bool clusterFlag;              // yesterday's three averages close above today's lowest
    double clusterLow, clusterHigh;
    double narrowestRange;         // smallest high-low range of days N-6..N-1
    bool ma50NotFalling;           // the accumulation-bulge gate
    bool ip21Bulge;                // some IP21 of days N-15..N above .43
    double ma21, ma50;
    double pctD5Today, pctD5Yesterday, pctK5Today, pctK5Yesterday, pctK20Today;
    double ai200;
    double itrs, itrsHigh, itrsLow;  // today's ITRS, extremes of days 51..N-1
};

const std::array<FlagListRow<ClusterValues>, 19> kRows{{
    {"abclustr.TXT", "abclustr.res",
     [](const ClusterValues& v) {
         return v.clusterFlag && Quotient::Of(v.close - v.clusterHigh, v.clusterHigh) < 0.1 &&
                v.close > 1.005 * v.clusterHigh;
     }},
    {"coiled.TXT", "coiled.res",
     [](const ClusterValues& v) {
         return v.high - v.low < v.narrowestRange && v.high < v.highYesterday && v.low > v.lowYesterday;
     }},
    {"AIBULG21.TXT", "AIBULG21.res",
     [](const ClusterValues& v) { return v.ma50NotFalling && v.ip21Bulge && Quotient::Of(v.low, v.ma21) < 1.01; }},
    {"AIBULG50.TXT", "AIBULG50.res",
     [](const ClusterValues& v) { return v.ma50NotFalling && v.ip21Bulge && Quotient::Of(v.low, v.ma50) < 1.01; }},
    {"beclustr.TXT", "beclustr.res",
     [](const ClusterValues& v) { return v.clusterFlag && v.close < 1.005 * v.clusterLow; }},
    {"st5pov20.TXT", "st5pov20.res",
     [](const ClusterValues& v) { return v.pctD5Today > 20 && v.pctD5Yesterday < 20; }},
    {"st5pdn80.TXT", "st5pdn80.res",
     [](const ClusterValues& v) { return v.pctD5Today < 80 && v.pctD5Yesterday > 80; }},
    {"st5pdup.TXT", "st5pdup.res",
     [](const ClusterValues& v) { return v.pctD5Today > v.pctD5Yesterday && v.pctD5Yesterday < 20; }},
    {"st5pddn.TXT", "st5pddn.res",
     [](const ClusterValues& v) { return v.pctD5Today < v.pctD5Yesterday && v.pctD5Yesterday > 80; }},
    {"st5kov20.TXT", "st5kov20.res",
     [](const ClusterValues& v) { return v.pctK5Today > 20 && v.pctK5Yesterday < 20; }},
    {"st5Kun80.TXT", "st5Kun80.res",
     [](const ClusterValues& v) { return v.pctK5Today < 80 && v.pctK5Yesterday > 80; }},
    {"st5Kup.TXT", "st5Kup.res",
     [](const ClusterValues& v) { return v.pctK5Today > v.pctK5Yesterday && v.pctK5Yesterday < 20; }},
    {"st5Kdown.TXT", "st5Kdown.res",
     [](const ClusterValues& v) { return v.pctK5Today < v.pctK5Yesterday && v.pctK5Yesterday > 80; }},
    {"st5Kovpd.TXT", "st5Kovpd.res",
     [](const ClusterValues& v) {
         return v.pctK5Today > v.pctD5Today && v.pctK5Yesterday < v.pctD5Yesterday && v.pctK5Yesterday < 30;
     }},
    {"st5Kunpd.TXT", "st5Kunpd.res",
     [](const ClusterValues& v) {
         return v.pctK5Today < v.pctD5Today && v.pctK5Yesterday > v.pctD5Yesterday && v.pctK5Yesterday > 70;
     }},
    {"st20KU15.TXT", "st20KU15.res", [](const ClusterValues& v) { return v.pctK20Today < 15 && v.ai200 > 150; }},
    {"st20KA85.TXT", "st20KA85.res", [](const ClusterValues& v) { return v.pctK20Today > 85 && v.ai200 < 50; }},
    {"itrsnh.txt", "itrsnh.res", [](const ClusterValues& v) { return v.itrs > v.itrsHigh; }},
    {"itrsnl.txt", "itrsnl.res", [](const ClusterValues& v) { return v.itrs < v.itrsLow; }},
}};

// The lowest and highest of today's 200-day, 30-week and 50-day averages, and
// whether yesterday's three lie less than 10% above that lowest (one below it
// gives a negative distance and passes).
void FindCluster(int n, ClusterValues& v) {
    v.clusterLow = kNines6;
    v.clusterHigh = -kNines7;
    for (const DaySeries* a : {&S.Ma200, &S.Ma30Wk, &S.Ma50}) {
        if ((*a)[n] < v.clusterLow) v.clusterLow = (*a)[n];
        if ((*a)[n] > v.clusterHigh) v.clusterHigh = (*a)[n];
    }
    v.clusterFlag = true;
    for (const DaySeries* a : {&S.Ma200, &S.Ma30Wk, &S.Ma50})
        if (!(Quotient::Of((*a)[n - 1] - v.clusterLow, v.clusterLow + 0.000001) < 0.1)) v.clusterFlag = false;
}
}  // namespace

void WriteClusterAndStochasticLists() {
    const int n = S.DayCount;
    ClusterValues v{};
    v.close = S.Close[n];
    v.high = S.High[n];
    v.low = S.Low[n];
    v.highYesterday = S.High[n - 1];
    v.lowYesterday = S.Low[n - 1];
    FindCluster(n, v);

    v.narrowestRange = kNines7;
    for (int d = n - 6; d <= n - 1; ++d)
        if (S.High[d] - S.Low[d] < v.narrowestRange) v.narrowestRange = S.High[d] - S.Low[d];

    // Today's IP21 is the 2-decimal value; the earlier days are unrounded.
    v.ma50NotFalling = S.Ma50[n] >= S.Ma50[n - 1];
    v.ip21Bulge = false;
    for (int d = n - 15; d <= n; ++d)
        if (S.Ip21[d] > 0.43) v.ip21Bulge = true;
    v.ma21 = S.Ma21[n];
    v.ma50 = S.Ma50[n];

    v.pctD5Today = S.PctD5Today;
    v.pctD5Yesterday = S.PctD5Yesterday;
    v.pctK5Today = S.PctK5Today;
    v.pctK5Yesterday = S.PctK5Yesterday;
    v.pctK20Today = S.PctK20Today;
    v.ai200 = S.Ai200Copy;

    v.itrs = S.Itrs[n];
    v.itrsHigh = HighestOf(S.Itrs, 51, n - 1, -kNines8);
    v.itrsLow = LowestOf(S.Itrs, 51, n - 1, kNines8);
    FlagEachRow(kRows, v);
}

void AddClusterListFiles(FileNames& names) { AddRowFiles(kRows, names); }
