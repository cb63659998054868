// The AB and AS lists on hand-made series.
#include "flags/ab_as_lists.h"

#include <gtest/gtest.h>

#include <functional>

#include "flags/flags.h"
#include "list_fixture.h"
#include "shared/price_windows.h"

namespace {
using Files = std::set<std::string>;
constexpr int N = 200;
enum Member { AB10, AB12, AB20, AB24, AS4, AS29 };

// Every bullish test holds on every day:
//   Close = High = 10 + .125 d (35 on day N): each close above every earlier high;
//   Ma21 = Close - 1, Ma50 = Close - 1.5, Ma30Wk = Close - 2 (all rising);
//   Volume 3000, VolumeMa50 1000; KoviLine .3 (flat), Ip21 .5, Itrs .5;
//   Obv = 1000 d; AI/50 50, AI/200 150.
// AB20's slope of the 50-day average is about .94 a year: below 2.
void MakeBullish() {
    LowsAndHighsWriter prices;
    for (int d = 1; d <= N; ++d) {
        S.Close[d] = 10 + 0.125 * d;
        prices.High[d] = S.Close[d];
        S.Ma21[d] = S.Close[d] - 1;
        S.Ma50[d] = S.Close[d] - 1.5;
        S.Ma30Wk[d] = S.Close[d] - 2;
        S.Volume[d] = 3000;
        S.VolumeMa50[d] = 1000;
        S.KoviLine[d] = 0.3;
        S.Ip21[d] = 0.5;
        S.Itrs[d] = 0.5;
        S.Obv[d] = 1000.0 * d;
    }
    S.Ai50 = 50;
    S.Ai200 = 150;
}

// Every bearish test of AS4 holds on days N-2..N, and AS29's close crosses
// below its 50-day average on day `cross`:
//   Close = Ma30Wk = 50 - .125 d (touching, falling);
//   Ma50 = Close - .0625 before `cross`, Close + .0625 from it (the average
//   of the crossing day equals the one before, so it does not rise);
//   KoviLine -.2 (flat), Ip21 -.3, Itrs -.1; Obv = -1000 d; AI/50 10, AI/200 50.
void MakeBearish(int cross = N - 3) {
    LowsAndHighsWriter prices;
    for (int d = 1; d <= N; ++d) {
        S.Close[d] = 50 - 0.125 * d;
        prices.High[d] = S.Close[d];
        S.Ma30Wk[d] = S.Close[d];
        S.Ma50[d] = d < cross ? S.Close[d] - 0.0625 : S.Close[d] + 0.0625;
        S.KoviLine[d] = -0.2;
        S.Ip21[d] = -0.3;
        S.Itrs[d] = -0.1;
        S.Obv[d] = -1000.0 * d;
    }
    S.Ai50 = 10;
    S.Ai200 = 50;
}
}  // namespace

class AbAsListsTest : public ListTest {
protected:
    void Fresh() { FreshStock(N); }
};

// The AB members do not test AI/50: a bullish day lists AB10, AB12 and AB24
// whatever the count (AB20's average does not cross a slope of 2), and AI/200
// at its limit 100 lists none.
TEST_F(AbAsListsTest, AbListsWhateverTheAi50Count) {
    const Files listed = {"AB10.txt", "AB10.res", "AB12.txt", "AB12.res", "AB24.txt", "AB24.res"};
    struct Case {
        const char* what;
        std::function<void()> change;
        Files files;
    } cases[] = {
        {"AI/50 of 50", [] {}, listed},
        {"AI/50 of 0", [] { S.Ai50 = 0; }, listed},
        {"AI/50 Empty", [] { S.Ai50.clear(); }, listed},
        {"AI/50 of 0, AI/200 of 100", [] { S.Ai50 = 0, S.Ai200 = 100; }, {}},
    };
    for (const Case& c : cases) {
        Fresh();
        MakeBullish();
        c.change();
        WriteABAndASLists();
        EXPECT_EQ(FolderFiles(), c.files) << c.what;
    }
}

// The shared tests of a bullish day, on day N of the bullish series.
TEST_F(AbAsListsTest, BullishDayTests) {
    struct Case {
        const char* what;
        Member member;
        std::function<void()> change;
        bool qualifies;
    } cases[] = {
        {"all hold", AB12, [] {}, true},
        {"Kovi line below the day before", AB12, [] { S.KoviLine[N] = 0.29; }, false},
        {"IP21 below the Kovi line",
         AB12,
         [] { S.KoviLine[N - 1] = 0.48, S.KoviLine[N] = 0.48, S.Ip21[N] = 0.47; },
         false},
        {"AI/200 at 100", AB12, [] { S.Ai200 = 100; }, false},
        {"AB10: AI/50 of 0 is not tested", AB10, [] { S.Ai50 = 0; }, true},
        {"AB10: AI/200 at 100", AB10, [] { S.Ai50 = 0, S.Ai200 = 100; }, false},
        {"AI/200 at 101", AB12, [] { S.Ai200 = 101; }, true},
        {"AI/200 Empty", AB12, [] { S.Ai200.clear(); }, false},
        {"close on the 30-week average", AB12, [] { S.Ma30Wk[N] = S.Close[N]; }, true},
        {"close below the 30-week average", AB12, [] { S.Ma30Wk[N] = S.Close[N] + 0.5; }, false},
        {"30-week average unchanged", AB12, [] { S.Ma30Wk[N] = S.Ma30Wk[N - 1]; }, true},
        {"30-week average falling", AB12, [] { S.Ma30Wk[N] = S.Ma30Wk[N - 1] - 0.125; }, false},
        {"close below the 50-day average", AB12, [] { S.Ma50[N] = S.Close[N] + 0.5; }, false},
        {"50-day average falling", AB12, [] { S.Ma50[N] = S.Ma50[N - 1] - 0.125; }, false},
        // AB20's slope crossing (1 then 3, as below) with the close far below
        // the 50-day average and AB12's earlier high: AB20 tests neither.
        {"AB20 has no 50-day average or price-extreme test", AB20,
         [] { S.Ma50[N - 2] = 1000, S.Ma50[N - 1] = 1004, S.Ma50[N] = 1016.048, LowsAndHighsWriter().High[1] = 100; },
         true},
        {"IP21 at AB12's floor .45", AB12, [] { S.Ip21[N] = 0.45; }, true},
        {"IP21 of .449", AB12, [] { S.Ip21[N] = 0.449; }, false},
        {"IP21 of .449 passes AB24's floor .22", AB24, [] { S.Ip21[N] = 0.449; }, true},
        {"ITRS at AB12's floor .3", AB12, [] { S.Itrs[N] = 0.3; }, true},
        {"ITRS of .299", AB12, [] { S.Itrs[N] = 0.299; }, false},
        {"OBV equal to the day before", AB12, [] { S.Obv[N] = S.Obv[N - 1]; }, false},
        {"a higher OBV 149 days back", AB12, [] { S.Obv[N - 149] = 1e9; }, false},
        {"a higher OBV 150 days back is outside", AB12, [] { S.Obv[N - 150] = 1e9; }, true},
        // The OBV high starts at -99999999 and stays there when every day is below it.
        {"OBV below -99999999 throughout: -1.5E8 is not above the start value", AB12,
         [] {
             for (int d = 1; d <= N; ++d) S.Obv[d] = -2e8;
             S.Obv[N] = -1.5e8;
         },
         false},
        {"OBV of -99999998 is above it", AB12,
         [] {
             for (int d = 1; d <= N; ++d) S.Obv[d] = -2e8;
             S.Obv[N] = -99999998;
         },
         true},
        {"an earlier high above the close", AB12, [] { LowsAndHighsWriter().High[1] = 100; }, false},
        {"today's own high does not count", AB12, [] { LowsAndHighsWriter().High[N] = 100; }, true},
        {"AB10: volume exactly 3 times yesterday's average", AB10, [] {}, true},
        {"AB10: yesterday's average volume 1001", AB10, [] { S.VolumeMa50[N - 1] = 1001; }, false},
        {"AB10: today's average volume does not count", AB10, [] { S.VolumeMa50[N] = 5000; }, true},
        {"AB12 has no volume test", AB12, [] { S.VolumeMa50[N - 1] = 1001; }, true},
    };
    for (const Case& c : cases) {
        Fresh();
        MakeBullish();
        c.change();
        EXPECT_EQ(AbAsDayQualifies(kAbAsMembers[c.member], N), c.qualifies) << c.what;
    }
}

// AB10's breakout stage on day N of a flat history (close = high = x on every
// day, Ma21 = x, Ip21 .25): road (a) needs a close above the high of days
// N-100..N-40 with no close above it in days N-39..N-1; road (b) a strong
// ITRS for the price.
TEST_F(AbAsListsTest, BreakoutStage) {
    struct Case {
        const char* what;
        double x, itrs;
        std::function<void()> change;
        bool passes;
    } cases[] = {
        {"4.50 with ITRS .5", 4.5, 0.5, [] {}, true},
        {"4.50 with ITRS .49", 4.5, 0.49, [] {}, false},
        {"5 with ITRS .45", 5, 0.45, [] {}, true},
        {"6 with ITRS .45", 6, 0.45, [] {}, true},
        {"6 with ITRS .44", 6, 0.44, [] {}, false},
        {"8 with ITRS .4", 8, 0.4, [] {}, true},
        {"8 with ITRS .39", 8, 0.39, [] {}, false},
        {"3.99 with any ITRS", 3.99, 0.9, [] {}, false},
        {"IP21 below .25", 20, 0.4, [] { S.Ip21[N] = 0.24; }, false},
        {"close below its 21-day average", 20, 0.4, [] { S.Ma21[N] = 20.5; }, false},
        {"close below the day before", 20, 0.4, [] { S.Close[N - 1] = 20.01; }, false},
        {"road (a): close above the base high", 10, 0, [] { S.Close[N] = 10.5; }, true},
        {"road (a): a close above the base 39 days back", 10, 0,
         [] { S.Close[N] = 10.5, S.Close[N - 39] = 10.5; }, false},
        {"road (a): a close 40 days back is no part of it", 10, 0,
         [] { S.Close[N] = 10.5, S.Close[N - 40] = 10.5; }, true},
        {"road (a): a high of 11 100 days back", 10, 0,
         [] { S.Close[N] = 10.5, LowsAndHighsWriter().High[N - 100] = 11; }, false},
        {"road (a): a high of 11 101 days back is outside", 10, 0,
         [] { S.Close[N] = 10.5, LowsAndHighsWriter().High[N - 101] = 11; }, true},
        {"road (a): a high of 11 39 days back is outside", 10, 0,
         [] { S.Close[N] = 10.5, LowsAndHighsWriter().High[N - 39] = 11; }, true},
        {"close exactly 2.5 times the close 60 days back", 8, 0,
         [] { S.Close[N] = 10, S.Close[N - 60] = 4; }, true},
        {"close above 2.5 times the close 60 days back", 8, 0,
         [] { S.Close[N] = 10, S.Close[N - 60] = 3.9; }, false},
    };
    for (const Case& c : cases) {
        Fresh();
        LowsAndHighsWriter prices;
        for (int d = 1; d <= N; ++d) {
            S.Close[d] = c.x;
            prices.High[d] = c.x;
            S.Ma21[d] = c.x;
            S.Ip21[d] = 0.25;
            S.Itrs[d] = c.itrs;
        }
        c.change();
        EXPECT_EQ(kAbAsMembers[AB10].entry(N), c.passes) << c.what;
    }
}

// AB20: the slope of the 50-day average, 250 times its one-day change as a
// fraction, rounded to 2 decimals, must go from below 2 to above 2.
TEST_F(AbAsListsTest, SlopeCrossing) {
    struct Case {
        const char* what;
        double ma50[3];  // days N-2, N-1, N
        bool passes;
    } cases[] = {
        {"1 then 3 (12.048 / 1004 = .012)", {1000, 1004, 1016.048}, true},
        {"yesterday exactly 2 (8 / 1000)", {1000, 1008, 1024.128}, false},
        {"today exactly 2 (8.032 / 1004)", {1000, 1004, 1012.032}, false},
        {"today 2.004 rounds to 2", {1000, 1004, 1012.048064}, false},
        {"today 2.006 rounds to 2.01", {1000, 1004, 1012.056096}, true},
        {"no average yesterday", {1000, 0, 1016.048}, false},
    };
    for (const Case& c : cases) {
        Fresh();
        for (int k = 0; k < 3; ++k) S.Ma50[N - 2 + k] = c.ma50[k];
        EXPECT_EQ(kAbAsMembers[AB20].entry(N), c.passes) << c.what;
    }
}

// AB24: IP21 above .45 on some day 151..N-5, and the close above the highest
// high of days N-100..N-1.  Flat history: high 10, IP21 .3; close N 10.5.
TEST_F(AbAsListsTest, EarlierStrengthAndHundredDayHigh) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool passes;
    } cases[] = {
        {"no strong day", [] {}, false},
        {"IP21 .46 on day 150", [] { S.Ip21[150] = 0.46; }, false},
        {"IP21 .46 on day 151", [] { S.Ip21[151] = 0.46; }, true},
        {"IP21 .46 on day N-5", [] { S.Ip21[N - 5] = 0.46; }, true},
        {"IP21 .46 on day N-4", [] { S.Ip21[N - 4] = 0.46; }, false},
        {"IP21 exactly .45", [] { S.Ip21[160] = 0.45; }, false},
        {"close at the 100-day high", [] { S.Ip21[160] = 0.46, S.Close[N] = 10; }, false},
        {"a high of 11 100 days back", [] { S.Ip21[160] = 0.46, LowsAndHighsWriter().High[N - 100] = 11; }, false},
        {"a high of 11 101 days back is outside", [] { S.Ip21[160] = 0.46, LowsAndHighsWriter().High[N - 101] = 11; },
         true},
    };
    for (const Case& c : cases) {
        Fresh();
        LowsAndHighsWriter prices;
        for (int d = 1; d <= N; ++d) {
            prices.High[d] = 10;
            S.Close[d] = 10;
            S.Ip21[d] = 0.3;
        }
        S.Close[N] = 10.5;
        c.change();
        EXPECT_EQ(kAbAsMembers[AB24].entry(N), c.passes) << c.what;
    }
}

TEST_F(AbAsListsTest, BearishCrossings) {
    struct Case {
        const char* what;
        Member member;
        double closeBefore, avgBefore, close, avg, kovi, ip21;
        bool passes;
    } cases[] = {
        {"AS4: close on the 30-week average on both days", AS4, 10, 10, 9, 9, 0, 0, true},
        {"AS4: already below the day before", AS4, 10, 10.5, 9, 9.5, 0, 0, false},
        {"AS4: still above today", AS4, 10, 9.5, 9.25, 9, 0, 0, false},
        {"AS29: crosses below with negative Kovi line and IP21", AS29, 10, 9.5, 9, 9.5, -0.1, -0.1, true},
        {"AS29: close on the 50-day average today", AS29, 10, 9.5, 9.5, 9.5, -0.1, -0.1, false},
        {"AS29: close on it the day before", AS29, 9.5, 9.5, 9, 9.5, -0.1, -0.1, false},
        {"AS29: Kovi line 0", AS29, 10, 9.5, 9, 9.5, 0, -0.1, false},
        {"AS29: IP21 0", AS29, 10, 9.5, 9, 9.5, -0.1, 0, false},
    };
    for (const Case& c : cases) {
        Fresh();
        DaySeries& avg = c.member == AS4 ? S.Ma30Wk : S.Ma50;
        S.Close[N - 1] = c.closeBefore, avg[N - 1] = c.avgBefore;
        S.Close[N] = c.close, avg[N] = c.avg;
        S.KoviLine[N] = c.kovi, S.Ip21[N] = c.ip21;
        EXPECT_EQ(kAbAsMembers[c.member].entry(N), c.passes) << c.what;
    }
}

// The AS members as the pipeline runs them (AI/50 limit 40, AI/200 limit 100:
// AS4 needs counts below them, AS29 at most them).
TEST_F(AbAsListsTest, AsMembersScanTheirDays) {
    const Files both = {"AS4.txt", "As4.res", "AS29.txt", "AS29.res"};
    const Files as4 = {"AS4.txt", "As4.res"};
    const Files as29 = {"AS29.txt", "AS29.res"};
    struct Case {
        const char* what;
        int cross;
        std::function<void()> change;
        Files files;
    } cases[] = {
        {"both", N - 3, [] {}, both},
        {"AI/50 of 40", N - 3, [] { S.Ai50 = 40; }, as29},
        {"AI/50 of 41", N - 3, [] { S.Ai50 = 41; }, {}},
        {"AI/200 of 100", N - 3, [] { S.Ai200 = 100; }, as29},
        {"AI/200 of 101", N - 3, [] { S.Ai200 = 101; }, {}},
        {"both counts Empty", N - 3, [] { S.Ai50.clear(), S.Ai200.clear(); }, both},
        {"AS29 crossing on day N-5", N - 5, [] {}, both},
        {"AS29 crossing on day N-6 is outside", N - 6, [] {}, as4},
        // AS29 needs an ITRS of at most 0 on its crossing day.
        {"AS29 with an ITRS of .01 on its crossing day", N - 3, [] { S.Itrs[N - 3] = 0.01; }, as4},
        // The close still crosses below it, but the 50-day average rises
        // (Ma50[N-4] + .0625 on the crossing day).
        {"AS29 with its 50-day average rising on its crossing day", N - 3,
         [] { S.Ma50[N - 3] = S.Ma50[N - 4] + 0.0625; }, as4},
        {"AS4 looks at days N-2..N only: the close above the average there", N - 3,
         [] {
             for (int d = N - 2; d <= N; ++d) S.Ma30Wk[d] = S.Close[d] - 0.0625;
         },
         as29},
        // The OBV low starts at 99999999 and stays there when every day is above it.
        {"OBV above 99999999 throughout: 1.5E8 is not below the start value", N - 3,
         [] {
             for (int d = 1; d <= N; ++d) S.Obv[d] = 2e8;
             S.Obv[N - 2] = 1.5e8;
         },
         as29},
        {"OBV of 99999998 is below it", N - 3,
         [] {
             for (int d = 1; d <= N; ++d) S.Obv[d] = 2e8;
             S.Obv[N - 2] = 99999998;
         },
         both},
    };
    for (const Case& c : cases) {
        Fresh();
        MakeBearish(c.cross);
        c.change();
        WriteABAndASLists();
        EXPECT_EQ(FolderFiles(), c.files) << c.what;
    }
}

// All three of AS4's days qualify: the stock is listed once, and the record
// shows day N's values.
TEST_F(AbAsListsTest, FirstQualifyingDayListsOnceWithTheNewestValues) {
    MakeBearish();
    ASSERT_TRUE(AbAsDayQualifies(kAbAsMembers[AS4], N - 2));
    ASSERT_TRUE(AbAsDayQualifies(kAbAsMembers[AS4], N));
    S.DayChange = -0.125;
    S.PricePct = 0;
    S.ObvPct = 0.015;
    S.IpaPct = 0.2;
    S.Ai200 = 50;
    S.LaMa = 0.97;
    WriteAbAsList(kAbAsMembers[AS4]);
    EXPECT_EQ(Folder("AS4.txt"), "ABC\r\n");
    // Close[N] = 50 - 25 = 25, Ip21[N] = -.3.
    EXPECT_EQ(Folder("As4.res"), "ABC\r\n 25 \r\n-.125 \r\n 0 \r\n .015 \r\n .2 \r\n 50 \r\n-.3 \r\n .97 \r\n\r\n\r\n");
}
