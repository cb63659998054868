// The cluster and stochastic lists of the series step on hand-set values.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "flags/core_lists.h"
#include "list_fixture.h"
#include "shared/price_windows.h"

namespace {
using Files = std::set<std::string>;
constexpr int N = 220;

// The files of the given lists with their record files beside them.
Files Listed(const std::vector<std::string>& lists) {
    Files files;
    for (const std::string& list : lists) {
        files.insert(list);
        files.insert(list.substr(0, list.size() - 4) + ".res");
    }
    return files;
}
}  // namespace

class ClusterListsTest : public ListTest {
protected:
    // A stock that meets none of the tests:
    // - averages today 200-day 100, 30-week 102, 50-day 104; yesterday 99, 115
    //   and 103.9: the 30-week line was 15% above today's lowest (no cluster);
    // - close 50, today's bar 48..52 against 49..51 on days N-6..N-1 (no
    //   inside day); 21-day average 50;
    // - IP21 .1 on days N-16..N (no bulge);
    // - every whole-number stochastic 50, AI/200 100;
    // - ITRS +.1 and -.1 in turn on days 51..N-1, 0 today.
    void StartCase() {
        FreshStock(N);
        S.Ma200[N] = 100, S.Ma30Wk[N] = 102, S.Ma50[N] = 104;
        S.Ma200[N - 1] = 99, S.Ma30Wk[N - 1] = 115, S.Ma50[N - 1] = 103.9;
        S.Ma21[N] = 50;
        S.Close[N] = 50;
        LowsAndHighsWriter prices;
        for (int d = N - 7; d < N; ++d) prices.High[d] = 51, prices.Low[d] = 49;
        prices.High[N] = 52, prices.Low[N] = 48;
        for (int d = N - 16; d <= N; ++d) S.Ip21[d] = 0.1;
        S.PctD5Today = S.PctD5Yesterday = S.PctK5Today = S.PctK5Yesterday = S.PctK20Today = 50;
        S.Ai200Copy = 100;
        for (int d = 51; d < N; ++d) S.Itrs[d] = d % 2 ? 0.1 : -0.1;
        S.Itrs[N] = 0;
    }
    Files Run() {
        WriteClusterAndStochasticLists();
        return FolderFiles();
    }

    struct Case {
        const char* what;
        std::function<void()> change;
        Files files;
    };
    void RunCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            StartCase();
            c.change();
            EXPECT_EQ(Run(), c.files) << c.what;
        }
    }
};

TEST_F(ClusterListsTest, NothingForTheBaseStock) {
    StartCase();
    EXPECT_EQ(Run(), Files{});
}

// Cluster: lowest average today 100, highest 104.  Yesterday's 30-week line at
// 101 makes the cluster: its distance (101 - 100) / 100.000001 is below .1,
// and so are those of the 200-day line (99, below: negative) and the 50-day
// line (103.9).  Above the cluster: the close must exceed 1.005 x 104 = 104.52
// and lie less than 10% above 104 (below 114.4).  Below: under 1.005 x 100.
TEST_F(ClusterListsTest, ClusterBreakouts) {
    auto cluster = [](double close) {
        return [close] {
            S.Ma30Wk[N - 1] = 101;
            S.Close[N] = close;
        };
    };
    RunCases({
        {"a close .96% above the highest", cluster(105), Listed({"abclustr.TXT"})},
        {"a close .48% above the highest", cluster(104.5), {}},
        {"a close 9.6% above the highest", cluster(114), Listed({"abclustr.TXT"})},
        {"a close 10.1% above the highest", cluster(114.5), {}},
        {"a close .4% above the lowest", cluster(100.4), Listed({"beclustr.TXT"})},
        {"a close .6% above the lowest", cluster(100.6), {}},
        {"a close far below the lowest", cluster(50), Listed({"beclustr.TXT"})},
        {"no cluster: the 30-week line 15% up yesterday", [] { S.Close[N] = 105; }, {}},
        {"50-day line 9.9% up yesterday",
         [] {
             S.Ma30Wk[N - 1] = 101, S.Ma50[N - 1] = 109.9;
             S.Close[N] = 105;
         },
         Listed({"abclustr.TXT"})},
        {"50-day line 10.1% up yesterday",
         [] {
             S.Ma30Wk[N - 1] = 101, S.Ma50[N - 1] = 110.1;
             S.Close[N] = 105;
         },
         {}},
        // A 199-day stock has no 200-day average: the lowest is 0 and every
        // distance from it is huge.
        {"no 200-day average",
         [] {
             S.Ma30Wk[N - 1] = 101;
             S.Ma200[N].clear(), S.Ma200[N - 1].clear();
         },
         {}},
    });
}

// Coiled: days N-6..N-1 range 2 (49..51) except day N-3 at 1.5 (49.25..50.75).
TEST_F(ClusterListsTest, CoiledInsideDay) {
    auto today = [](double high, double low, std::function<void()> more = [] {}) {
        return [=] {
            LowsAndHighsWriter prices;
            prices.High[N - 3] = 50.75, prices.Low[N - 3] = 49.25;
            prices.High[N] = high, prices.Low[N] = low;
            more();
        };
    };
    RunCases({
        {"range 1 inside yesterday's bar", today(50.5, 49.5), Listed({"coiled.TXT"})},
        {"range equal to the narrowest", today(50.75, 49.25), {}},
        {"high equal to yesterday's", today(51, 50.5), {}},
        {"low equal to yesterday's", today(50.5, 49), {}},
        {"a narrower day N-6 counts",
         today(50.5, 49.5, [] { LowsAndHighsWriter().High[N - 6] = 50.25, LowsAndHighsWriter().Low[N - 6] = 49.75; }),
         {}},
        {"a narrower day N-7 does not",
         today(50.5, 49.5, [] { LowsAndHighsWriter().High[N - 7] = 50.25, LowsAndHighsWriter().Low[N - 7] = 49.75; }),
         Listed({"coiled.TXT"})},
    });
}

// Bulge: today's low 48 is below 1.01 x the 21-day (50) and 50-day (104)
// averages; the 50-day average rose from 103.9.
TEST_F(ClusterListsTest, AccumulationBulge) {
    RunCases({
        {"IP21 .44 fifteen days ago", [] { S.Ip21[N - 15] = 0.44; }, Listed({"AIBULG21.TXT", "AIBULG50.TXT"})},
        {"IP21 .9 sixteen days ago only", [] { S.Ip21[N - 16] = 0.9; }, {}},
        {"IP21 of .43 today is not above .43", [] { S.Ip21[N] = 0.43; }, {}},
        {"falling 50-day average",
         [] {
             S.Ip21[N - 15] = 0.44;
             S.Ma50[N - 1] = 104.1;
         },
         {}},
        {"unchanged 50-day average",
         [] {
             S.Ip21[N - 15] = 0.44;
             S.Ma50[N - 1] = 104;
         },
         Listed({"AIBULG21.TXT", "AIBULG50.TXT"})},
        {"low 2.1% above the 21-day average",
         [] {
             S.Ip21[N] = 0.44;
             S.Ma21[N] = 47;
         },
         Listed({"AIBULG50.TXT"})},
    });
}

// The whole-number 5-day %D and %K of days N-1 and N, the 20-day %K of day N
// and AI/200.  The base values (all 50, AI/200 100) pass nothing.
TEST_F(ClusterListsTest, StochasticRows) {
    struct Row {
        double dToday, dYesterday, kToday, kYesterday, k20, ai200;  // ai200 < 0: Empty
        std::vector<std::string> lists;
    } rows[] = {
        {21, 19, 50, 50, 50, 100, {"st5pov20.TXT", "st5pdup.TXT"}},
        {21, 20, 50, 50, 50, 100, {}},
        {20, 19, 50, 50, 50, 100, {"st5pdup.TXT"}},
        {79, 81, 50, 50, 50, 100, {"st5pdn80.TXT", "st5pddn.TXT"}},
        {79, 80, 50, 50, 50, 100, {}},
        {85, 90, 50, 50, 50, 100, {"st5pddn.TXT"}},
        {50, 50, 21, 19, 50, 100, {"st5kov20.TXT", "st5Kup.TXT"}},
        {50, 50, 20, 19, 50, 100, {"st5Kup.TXT"}},
        {50, 50, 79, 81, 50, 100, {"st5Kun80.TXT", "st5Kdown.TXT"}},
        {50, 50, 80, 81, 50, 100, {"st5Kdown.TXT"}},
        // %K crosses above %D from below 30, and from 30.
        {35, 30, 40, 25, 50, 100, {"st5Kovpd.TXT"}},
        {35, 35, 40, 30, 50, 100, {}},
        // %K crosses below %D from above 70, and from 70.
        {65, 70, 60, 75, 50, 100, {"st5Kunpd.TXT"}},
        {65, 65, 60, 70, 50, 100, {}},
        {50, 50, 50, 50, 14, 151, {"st20KU15.TXT"}},
        {50, 50, 50, 50, 14, 150, {}},
        {50, 50, 50, 50, 15, 151, {}},
        {50, 50, 50, 50, 86, 49, {"st20KA85.TXT"}},
        {50, 50, 50, 50, 86, -1, {"st20KA85.TXT"}},
        {50, 50, 50, 50, 86, 50, {}},
        {50, 50, 50, 50, 85, 49, {}},
    };
    for (const Row& r : rows) {
        StartCase();
        S.PctD5Today = r.dToday, S.PctD5Yesterday = r.dYesterday;
        S.PctK5Today = r.kToday, S.PctK5Yesterday = r.kYesterday;
        S.PctK20Today = r.k20;
        if (r.ai200 < 0) {
            S.Ai200Copy.clear();
        } else {
            S.Ai200Copy = r.ai200;
        }
        EXPECT_EQ(Run(), Listed(r.lists)) << "%D " << r.dYesterday << " -> " << r.dToday << ", %K " << r.kYesterday
                                          << " -> " << r.kToday << ", 20-day %K " << r.k20 << ", AI " << r.ai200;
    }
}

// ITRS of days 51..N-1 lies between -.1 and .1.
TEST_F(ClusterListsTest, ItrsNewHighAndLow) {
    RunCases({
        {"today equal to the highest", [] { S.Itrs[N] = 0.1; }, {}},
        {"today above the highest", [] { S.Itrs[N] = 0.101; }, Listed({"itrsnh.txt"})},
        {"today below the lowest", [] { S.Itrs[N] = -0.101; }, Listed({"itrsnl.txt"})},
        {"day 50 does not count",
         [] {
             S.Itrs[50] = 5;
             S.Itrs[N] = 0.2;
         },
         Listed({"itrsnh.txt"})},
        {"day 51 counts",
         [] {
             S.Itrs[51] = 0.3;
             S.Itrs[N] = 0.2;
         },
         {}},
    });
}

// List line first, then the 11-line record with the series step's values:
// integer percents, an Empty AI/200 as an empty line, today's IP21 with 2
// decimals, and two empty St20 lines.
TEST_F(ClusterListsTest, RecordBytes) {
    StartCase();
    S.Ma30Wk[N - 1] = 101;
    S.Close[N] = 105;
    S.DayChange = -0.25;
    S.PricePct = 96, S.ObvPct = 0, S.IpaPct = 100;
    S.Ai200.clear();
    S.Ip21[N] = 0.13;
    S.LaMa = 1.05;
    EXPECT_EQ(Run(), Listed({"abclustr.TXT"}));
    EXPECT_EQ(Folder("abclustr.TXT"), "ABC\r\n");
    EXPECT_EQ(Folder("abclustr.res"), "ABC\r\n 105 \r\n-.25 \r\n 96 \r\n 0 \r\n 100 \r\n\r\n .13 \r\n 1.05 \r\n\r\n\r\n");
}
