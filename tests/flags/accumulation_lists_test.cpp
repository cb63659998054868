// The accumulation, OBV and ITRS lists on hand-made values: each group of
// rows run on its own, the series set directly.
#include <gtest/gtest.h>

#include <functional>

#include "flags/core_lists.h"
#include "shared/price_windows.h"
#include "stock_fixture.h"

namespace {
using Files = std::set<std::string>;
// Index of today: every test writes today's values at [N] and earlier days at smaller indices, and
// Fresh resets the stock to this length.
constexpr int N = 220;
}  // namespace

// Op21Ma21 is held apart from the stock S, so the fixture clears it beside every stock reset and
// one case's averages cannot carry into the next.
class AccumulationListsTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        Op21Ma21.clearAll();
        Fresh();
    }
    // Call at the top of each case loop: a test's change lambdas only add to the state, so without
    // this a case would see the values set by the one before it.
    void Fresh() {
        ResetStock(N);
        Op21Ma21.clearAll();
    }
};

// Only the sign of today's ITRS picks the list: exactly 0 writes neither file, and ±.001 is enough
// for one.
TEST_F(AccumulationListsTest, ItrsSign) {
    struct Case {
        double itrs;
        Files files;
    } cases[] = {{0, {}}, {0.001, {"itrsposi.txt"}}, {-0.001, {"itrsnega.txt"}}};
    for (const Case& c : cases) {
        // No Fresh here: only Itrs[N] differs between cases, but the files from the last case must
        // go.
        ClearFolder();
        S.Itrs[N] = c.itrs;
        WriteItrsSignLists();
        EXPECT_EQ(FolderFiles(), c.files) << c.itrs;
    }
}

// OP21 against its average over days 200..220.  Unless a case changes it, the
// average is 0 and OP21 is -0.1 on days 200..219 (below) and 0.1 today.
TEST_F(AccumulationListsTest, Op21RunsAndAverageRows) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Files files;
    } cases[] = {
        {"20 days below, then above today", [] {}, {"OP21BULL.txt", "OP21BULL.res"}},
        {"a day on the average does not end the run", [] { S.Op21[210] = 0; }, {"OP21BULL.txt", "OP21BULL.res"}},
        {"a day above ends the run: 9 days left", [] { S.Op21[210] = 0.1; }, {}},
        {"16 days below (204..219)", [] { S.Op21[203] = 0.1; }, {"OP21BULL.txt", "OP21BULL.res"}},
        {"15 days below (205..219)", [] { S.Op21[204] = 0.1; }, {}},
        {"average at .05 is not below .05",
         [] {
             // Twenty days at .04 sit below an average of .05 and today's .1 is above it, so run
             // and cross both hold; the empty result comes from the average's level alone.
             for (int d = 200; d <= N; ++d) Op21Ma21[d] = 0.05, S.Op21[d] = 0.04;
             S.Op21[N] = 0.1;
         },
         {}},
        {"average at -.25 is not above -.25",
         [] {
             // The same run below an average of -.25, on the negative side, also writes nothing.
             for (int d = 200; d <= N; ++d) Op21Ma21[d] = -0.25, S.Op21[d] = -0.3;
             S.Op21[N] = 0.1;
         },
         {}},
        {"20 days above an average of .5, then below today",
         [] {
             // Mirror of the base case: twenty days above the average and today below it give the
             // bear pair instead of the bull pair.
             for (int d = 200; d <= N; ++d) Op21Ma21[d] = 0.5, S.Op21[d] = 0.6;
             S.Op21[N] = 0.45;
         },
         {"OP21BEAR.txt", "OP21BEAR.res"}},
        {"rising average: today's OP21 above yesterday's average only",
         [] {
             // Today's .25 is above yesterday's average .2 but below today's .3, so only
             // yesterday's average decides the AROP21MA row.
             Op21Ma21[N - 2] = 0.1, Op21Ma21[N - 1] = 0.2, Op21Ma21[N] = 0.3;
             S.Op21[N] = 0.25;
         },
         {"AROP21MA.txt", "AROP21MA.res"}},
        {"rising average, OP21 on yesterday's average",
         [] {
             // .2 equals yesterday's average, and equal is not above, so nothing is written.
             Op21Ma21[N - 2] = 0.1, Op21Ma21[N - 1] = 0.2, Op21Ma21[N] = 0.3;
             S.Op21[N] = 0.2;
         },
         {}},
        {"falling average: today's OP21 below yesterday's average",
         [] {
             // Today's .15 is below yesterday's .2 but above today's .1.
             Op21Ma21[N - 2] = 0.3, Op21Ma21[N - 1] = 0.2, Op21Ma21[N] = 0.1;
             S.Op21[N] = 0.15;
         },
         {"BFOP21MA.txt", "BFOP21MA.res"}},
    };
    for (const Case& c : cases) {
        Fresh();
        ClearFolder();
        // Baseline for days 200..219; the loop stops short of N so that today's values are set on
        // their own just below.
        for (int d = 200; d < N; ++d) S.Op21[d] = -0.1, Op21Ma21[d] = 0;
        S.Op21[N] = 0.1;
        Op21Ma21[N] = 0;
        // Runs after the baseline, so a case overrides any baseline day it touches.
        c.change();
        WriteOp21AndNonConfirmationLists();
        EXPECT_EQ(FolderFiles(), c.files) << c.what;
    }
}

// The OP21 rows' records print today's IP21 as it stands at that point (3 decimals).
TEST_F(AccumulationListsTest, Op21RecordPrintsCurrentValues) {
    // Same baseline as the run test, so OP21BULL is written and its record can be checked.
    for (int d = 200; d < N; ++d) S.Op21[d] = -0.1, Op21Ma21[d] = 0;
    S.Op21[N] = 0.1;
    Op21Ma21[N] = 0;
    S.Close[N] = 12.5;
    S.DayChange = 0.5;
    S.PricePct = 40, S.ObvPct = 0, S.IpaPct = 100;
    S.Ip21[N] = 0.125;
    S.LaMa = 0.99;
    WriteOp21AndNonConfirmationLists();
    EXPECT_EQ(Folder("OP21BULL.txt"), "ABC\r\n");
    // Eleven lines: symbol, close, day change, the three percents, an empty line, IP21 with its
    // leading zero dropped, LaMa, then two empty lines.
    EXPECT_EQ(Folder("OP21BULL.res"), "ABC\r\n 12.5 \r\n .5 \r\n 40 \r\n 0 \r\n 100 \r\n\r\n .125 \r\n .99 \r\n\r\n\r\n");
}

// Non-confirmation over days N-25..N-1: close 10, OBV 100 and IPA 100 (or
// the case's) there; day N-26 (outside the window) has a close of 50.
TEST_F(AccumulationListsTest, NonConfirmation) {
    struct Case {
        const char* what;
        double close, obv, ipa;
        Files files;
        // Defaults to 100; only the negative-high cases pass -100.
        double windowIpa = 100;
    } cases[] = {
        {"new close high, OBV and IPA below theirs", 11, 50, 50, {"NCSELL.TXT", "NCSELL.res"}},
        {"OBV at its high confirms", 11, 100, 50, {}},
        {"new close low, OBV and IPA above theirs", 9, 150, 150, {"NCBUY.TXT", "NCBUY.res"}},
        {"IPA at its low confirms", 9, 150, 100, {}},
        // The IPA high is -100: today's -50 confirms (the 0 of the day after
        // today is no part of the window).
        {"IPA above a negative high confirms", 11, 50, -50, {}, -100},
        {"IPA below a negative high", 11, 50, -150, {"NCSELL.TXT", "NCSELL.res"}, -100},
    };
    for (const Case& c : cases) {
        Fresh();
        ClearFolder();
        // The window is days 195..219; today's values are compared against it.
        for (int d = N - 25; d < N; ++d) S.Close[d] = 10, S.Obv[d] = 100, S.Ipa[d] = c.windowIpa;
        // A close of 50 just outside the window: if it were counted, 11 would not be a new high
        // and NCSELL could not appear.
        S.Close[N - 26] = 50;
        S.Close[N] = c.close, S.Obv[N] = c.obv, S.Ipa[N] = c.ipa;
        WriteOp21AndNonConfirmationLists();
        EXPECT_EQ(FolderFiles(), c.files) << c.what;
    }
}

// IP21 rows.  IP21 of days 21..N-1 is `before` unless a case sets a day; days
// 1..20 hold no value and take part as 0 in the new-high and new-low tests.
TEST_F(AccumulationListsTest, Ip21AndKoviRows) {
    struct Case {
        const char* what;
        double before, today, yesterday, fourDaysAgo, kovi, koviYesterday;
        Files files;
    } cases[] = {
        {"crosses above a rising Kovi line", 0.1, 0.35, 0.1, 0.1, 0.3, 0.2,
         {"IP21ov25.TXT", "IP21ov20.TXT", "koviup.TXT", "ipovkovi.TXT", "ipcrabko.TXT", "newhip.TXT"}},
        {"drops below 0 after a positive history", 0.5, -0.01, 0.5, 0.5, 0.4, 0.4,
         {"IPunzero.TXT", "IP21un20.TXT", "ipcrunko.TXT", "newlip.TXT"}},
        {"rises above 0 after a negative history", -0.5, 0.01, -0.5, -0.5, -0.4, -0.4,
         {"IPabzero.TXT", "IP21ov20.TXT", "ipcrabko.TXT", "newhip.TXT"}},
        {"2-decimal today against the unrounded value 4 days ago", 0.2499, 0.45, 0.2499, 0.2499, 0, 0,
         {"IP21ov25.TXT", "IP21ov20.TXT", "newhip.TXT"}},
        {"high, falling through a falling Kovi line", 0.7, 0.65, 0.7, 0.7, 0.68, 0.69,
         {"IP21ov25.TXT", "kovidn.TXT", "ipunkovi.TXT", "ipcrunko.TXT", "ipov60.TXT"}},
        {"level with its highest: no new high", 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, {"IP21ov25.TXT"}},
    };
    for (const Case& c : cases) {
        Fresh();
        ClearFolder();
        // Fill first, then set yesterday and four days ago, so those two days override the fill.
        for (int d = 21; d < N; ++d) S.Ip21[d] = c.before;
        S.Ip21[N] = c.today;
        S.Ip21[N - 1] = c.yesterday;
        S.Ip21[N - 4] = c.fourDaysAgo;
        // Only today's and yesterday's Kovi values are set; the rising or falling direction comes
        // from these two.
        S.KoviLine[N] = c.kovi;
        S.KoviLine[N - 1] = c.koviYesterday;
        WriteIp21AndKoviLists();
        EXPECT_EQ(FolderFiles(), c.files) << c.what;
    }
}

// Break-out on high volume: highs 10 on days 1..N-1, volume 1000 before today,
// AI/200 147, a new OBV high, close 10.5 on volume 2001 (above 2 x 1000).
TEST_F(AccumulationListsTest, BreakoutOnHighVolume) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool listed;
    } cases[] = {
        {"recent highs equal to the older highest", [] {}, true},
        {"a recent high above the older highest", [] { LowsAndHighsWriter().High[N - 5] = 10.01; }, false},
        {"close only equal to the older highest", [] { S.Close[N] = 10; }, false},
        {"volume exactly twice the average", [] { S.Volume[N] = 2000; }, false},
        {"AI/200 Empty", [] { S.Ai200Copy.clear(); }, false},
        {"AI/200 146", [] { S.Ai200Copy = 146; }, false},
        {"no new OBV high", [] { S.ObvNewHigh = "NO"; }, false},
    };
    for (const Case& c : cases) {
        Fresh();
        ClearFolder();
        LowsAndHighsWriter prices;
        // Highs of 10 on every earlier day make 10 the older highest that today's close must
        // exceed.
        for (int d = 1; d < N; ++d) prices.High[d] = 10, S.Volume[d] = 1000;
        // 2001 is just above twice the 1000 average; the volume case at 2000 shows that equal is
        // not enough.
        prices.High[N] = 10.6, S.Close[N] = 10.5, S.Volume[N] = 2001;
        S.Ai200Copy = 147;
        // Ai200 is set beside Ai200Copy: the record prints 147, while the cases change only the
        // copy to fail the test.
        S.Ai200 = 147;
        S.ObvNewHigh = "YES";
        S.Ip21[N] = 0.13;
        S.KoviLine[N] = S.KoviLine[N - 1] = 0.2;
        for (int d = 21; d < N; ++d) S.Ip21[d] = 0.2;
        c.change();
        WriteIp21AndKoviLists();
        // Both files are checked by full path, so a case that should not list the stock must leave
        // both of them out.
        EXPECT_EQ(HasFile("c/ZAREL/T/bohv.TXT"), c.listed) << c.what;
        EXPECT_EQ(HasFile("c/ZAREL/T/bohv.res"), c.listed) << c.what;
        if (c.listed) {
            // Only close, AI/200 and IP21 were set, so the remaining record lines stay empty.
            EXPECT_EQ(Folder("bohv.res"), "ABC\r\n 10.5 \r\n\r\n\r\n\r\n\r\n 147 \r\n .13 \r\n\r\n\r\n\r\n");
        }
    }
}
