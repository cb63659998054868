// The break-out and break-down possibility lists on hand-made series
// (N = 220).  Each scenario sets one stock that one list (or one group) takes;
// its cases change one value and name the files that result.
#include <gtest/gtest.h>

#include "flags/flags.h"
#include "list_step_fixture.h"
#include "shared/price_windows.h"

namespace {
struct Case {
    const char* what;
    std::function<void()> change;
    std::set<std::string> files;
};
const std::set<std::string> kBop1 = {"BOP1.txt", "BOP1.res"};
const std::set<std::string> kBop2 = {"BOP2.txt", "BOP2.res"};
const std::set<std::string> kBop3 = {"BOP3.txt", "BOP3.res"};
const std::set<std::string> kBop4 = {"BOP4.txt", "BOP4.res"};
const std::set<std::string> kBdop12 = {"BDOP1.txt", "BDOP1.res", "BDOP2.txt", "BDOP2.res"};
const std::set<std::string> kBdop2 = {"BDOP2.txt", "BDOP2.res"};
const std::set<std::string> kBdop3 = {"BDOP3.txt", "BDOP3.res"};
std::set<std::string> operator+(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}
}  // namespace

class BreakoutPossibilityListsTest : public ListStepTest {
protected:
    void RunCases(const std::function<void()>& scenario, const Case* begin, const Case* end) {
        for (const Case* c = begin; c != end; ++c) {
            Fresh();
            scenario();
            c->change();
            WriteBreakoutPossibilityLists();
            EXPECT_EQ(FolderFiles(), c->files) << c->what;
        }
    }
    template <size_t K>
    void RunCases(const std::function<void()>& scenario, const Case (&cases)[K]) {
        RunCases(scenario, cases, cases + K);
    }
};

// BOP1.  IP21 and ITRS 0.1.  Closes 20, but 10 on day 121 (N-99), 30 on day
// 217 (N-3), 25 on days 218 and 219, 29 today: position over days 121..220
// (29 - 10) / (30 - 10) = .95.  OBV 0, but -1000 on day 121, 1000 on day 200
// and 900 today: (900 + 1000) / 2000 = .95.  BOP2 fails on its OBV position
// over days 1..N (also .95, below .97); BOP3 and BOP4 on the open series term.
TEST_F(BreakoutPossibilityListsTest, Bop1) {
    auto scenario = [] {
        S.Ip21[N] = 0.1, S.Itrs[N] = 0.1, S.ItrsCopy[N] = 0.1;
        Prices(20, 21, 19);
        S.Close[121] = 10, S.Close[217] = 30, S.Close[218] = 25, S.Close[219] = 25, S.Close[N] = 29;
        S.Obv[121] = -1000, S.Obv[200] = 1000, S.Obv[N] = 900;
    };
    const Case cases[] = {
        {"both positions exactly .95", [] {}, kBop1},
        {"IP21 below .1", [] { S.Ip21[N] = 0.099; }, {}},
        {"ITRS below .1", [] { S.Itrs[N] = 0.099; }, {}},
        {"close position .945", [] { S.Close[N] = 28.9; }, {}},
        {"OBV position .9495", [] { S.Obv[N] = 899; }, {}},
        {"OBV flat over the window", [] { S.Obv[121] = 0, S.Obv[200] = 0, S.Obv[N] = 0; }, {}},
        {"a close of N-1 equal to the earlier greatest", [] { S.Close[219] = 30; }, kBop1},
        // Position (31 - 10) / 21 = 1, but 31 is above 30.
        {"today's close above the greatest of N-99..N-3", [] { S.Close[N] = 31; }, {}},
        // Position 20.1 / 20.2 = .995, but day N-2 is above 30.
        {"a close of N-2 above it", [] { S.Close[218] = 30.2, S.Close[N] = 30.1; }, {}},
        {"day N-100 is outside the window", [] { S.Close[120] = 100; }, kBop1},
        {"day N-99 is inside it", [] { S.Close[121] = 100; }, {}},
    };
    RunCases(scenario, cases);
}

// BOP2.  IP21 and ITRS 0.1.  Closes 30, but 20 on day 1, 45 on day 100, 40 on
// days 211..219 (N-9..N-1), 43 today: position over days 1..N
// (43 - 20) / (45 - 20) = .92.  OBV 0, but -100 on day 5, 100 on day 150 and 94
// today: 194 / 200 = .97.  BOP1 fails: its OBV position over days 121..220 is
// 94 / 100.
TEST_F(BreakoutPossibilityListsTest, Bop2) {
    auto scenario = [] {
        S.Ip21[N] = 0.1, S.Itrs[N] = 0.1, S.ItrsCopy[N] = 0.1;
        Prices(30, 31, 29);
        S.Close[1] = 20, S.Close[100] = 45, S.Close[N] = 43;
        for (int d = 211; d < N; ++d) S.Close[d] = 40;
        S.Obv[5] = -100, S.Obv[150] = 100, S.Obv[N] = 94;
    };
    const Case cases[] = {
        {"positions exactly .92 and .97", [] {}, kBop2},
        {"close position .916", [] { S.Close[N] = 42.9; }, {}},
        {"OBV position .965", [] { S.Obv[N] = 93; }, {}},
        {"today's close above the greatest of days 1..N-10", [] { S.Close[N] = 46; }, {}},
        // Greatest of days 1..210 is 46; position 25.9 / 26.
        {"day N-10 belongs to the earlier days", [] { S.Close[210] = 46, S.Close[N] = 45.9; }, kBop2},
        {"day N-9 to the recent ones", [] { S.Close[211] = 46, S.Close[N] = 45.9; }, {}},
    };
    RunCases(scenario, cases);
}

// BOP3.  IP21 .05 (no BOP1, BOP2, no break-down list), ITRS .2.  Closes 85, highs 90, lows 80; highs of 100 on the touch days, so H,
// the greatest high of days 170..219, is 100; today's close 98 (98 / 100 = .98)
// and high 97 (3% below H: no touch).  Touches on days 170 (N-50), 200, 201
// and 210: 170 and 200 count and each passes over the next three days, 210
// counts, so T = 3.  Close of N-100 85: (98 - 85) / 85 = .153 below .5.
// BOP4 fails: closes of N-3..N-1 equal its greatest earlier close 85.
TEST_F(BreakoutPossibilityListsTest, Bop3TouchesOfThe50DayHigh) {
    // Highs of days 170..219: `top` on the touch days, `other` on the rest.
    auto touches = [](std::initializer_list<int> days, double top = 100, double other = 90) {
        LowsAndHighsWriter prices;
        for (int d = 170; d < N; ++d) prices.High[d] = other;
        for (int d : days) prices.High[d] = top;
    };
    auto scenario = [touches] {
        S.Ip21[N] = 0.05, S.Itrs[N] = 0.2, S.ItrsCopy[N] = 0.2;
        Prices(85, 90, 80);
        touches({170, 200, 201, 210});
        LowsAndHighsWriter prices;
        S.Close[N] = 98, prices.High[N] = 97, prices.Low[N] = 95;
    };
    const Case cases[] = {
        {"three touches, ITRS .2: neither alternative", [] {}, {}},
        {"three touches, ITRS above .3: the second alternative",
         [] { S.Itrs[N] = 0.31, S.ItrsCopy[N] = 0.31; }, kBop3},
        {"second alternative, close up 50.8% on N-100",
         [] { S.Itrs[N] = 0.31, S.ItrsCopy[N] = 0.31, S.Close[N - 100] = 65; }, {}},
        {"touches on 170, 200 to 203, 210 still count three", [touches] { touches({170, 200, 201, 202, 203, 210}); },
         {}},
        {"a touch on 204 is the fourth: the first alternative", [touches] { touches({170, 200, 204, 210}); }, kBop3},
        {"today's high within 2.5% of H touches too", [] { LowsAndHighsWriter().High[N] = 97.6; }, kBop3},
        {"a high of 97.5 is 2.5% below H: no touch", [] { LowsAndHighsWriter().High[N] = 97.5; }, {}},
        {"a high above H on N-51 is outside the window",
         [] { S.Itrs[N] = 0.31, S.ItrsCopy[N] = 0.31, LowsAndHighsWriter().High[169] = 200; }, kBop3},
        {"close 97 is .97 of H", [] { S.Itrs[N] = 0.31, S.ItrsCopy[N] = 0.31, S.Close[N] = 97; }, kBop3},
        {"close 96.9 is below .97 of H", [] { S.Itrs[N] = 0.31, S.ItrsCopy[N] = 0.31, S.Close[N] = 96.9; }, {}},
        {"close equal to H", [] { S.Itrs[N] = 0.31, S.ItrsCopy[N] = 0.31, S.Close[N] = 100; }, kBop3},
        {"close above H", [] { S.Itrs[N] = 0.31, S.ItrsCopy[N] = 0.31, S.Close[N] = 100.5; }, {}},
        {"second alternative, ITRS .3 is not above .3", [] { S.Itrs[N] = 0.3, S.ItrsCopy[N] = 0.3; }, {}},
        {"four touches, ITRS .1 is not above .1",
         [touches] { touches({170, 200, 204, 210}), S.Itrs[N] = 0.1, S.ItrsCopy[N] = 0.1; }, {}},
        // The whole stock at a fifth of the prices: H 20.4, close 20 (.98 of H).
        {"close of 20 at the lower price level",
         [touches] {
             Prices(17, 18, 16);
             touches({170, 200, 210}, 20.4, 18);
             LowsAndHighsWriter prices;
             S.Itrs[N] = 0.31, S.ItrsCopy[N] = 0.31, S.Close[N] = 20, prices.High[N] = 19.4;
         },
         kBop3},
        {"close below 20",
         [touches] {
             Prices(17, 18, 16);
             touches({170, 200, 210}, 20.4, 18);
             LowsAndHighsWriter prices;
             S.Itrs[N] = 0.31, S.ItrsCopy[N] = 0.31, S.Close[N] = 19.99, prices.High[N] = 19.4;
         },
         {}},
    };
    RunCases(scenario, cases);
}

// BOP4.  IP21 .05, ITRS .2 (its least).  Closes 50, highs 51, lows
// 49; day 10 has a low of 5 (LL), day 100 a close of 99 (HC), a high of 105
// (HH) and an OBV of 500 (HO); today's close 100 and OBV 500:
// (100 - 5) / (105 - 5) = .95.  BOP3 fails: today's close is above the 50-day
// high 51.
TEST_F(BreakoutPossibilityListsTest, Bop4) {
    auto scenario = [] {
        S.Ip21[N] = 0.05, S.Itrs[N] = 0.2, S.ItrsCopy[N] = 0.2;
        Prices(50, 51, 49);
        LowsAndHighsWriter prices;
        prices.Low[10] = 5;
        S.Close[100] = 99, prices.High[100] = 105, S.Obv[100] = 500;
        S.Close[N] = 100, S.Obv[N] = 500;
    };
    const Case cases[] = {
        {"position .95, OBV equal to its earlier greatest", [] {}, kBop4},
        {"position .949", [] { S.Close[N] = 99.9; }, {}},
        {"OBV below its earlier greatest", [] { S.Obv[N] = 499; }, {}},
        {"ITRS below .2", [] { S.Itrs[N] = 0.199, S.ItrsCopy[N] = 0.199; }, {}},
        {"greatest earlier close made on N-2", [] { S.Close[N - 2] = 99.5; }, {}},
        {"greatest earlier close made on N-3", [] { S.Close[N - 3] = 99.5; }, {}},
        {"greatest earlier close on N-4", [] { S.Close[N - 4] = 99.5; }, kBop4},
        {"today's close equal to the earlier greatest high", [] { S.Close[N] = 105; }, kBop4},
        {"today's close above it", [] { S.Close[N] = 105.5; }, {}},
    };
    RunCases(scenario, cases);
}

// Break-down lists.  IP21 -.2, ITRS -.15.  Closes 12, but 18 on day 120
// (N-100), 8 on day 150, 10 on days 218 and 219, 8.5 today: position over days
// 120..220 (8.5 - 8) / (18 - 8) = .05.  OBV 0, but 1000 on day 120, -1000 on
// day 150 and -900 today: 100 / 2000 = .05.  BDOP3 fails: today's OBV is not
// its least.
TEST_F(BreakoutPossibilityListsTest, BreakdownLists) {
    auto scenario = [] {
        S.Ip21[N] = -0.2, S.Itrs[N] = -0.15, S.ItrsCopy[N] = -0.15;
        Prices(12, 13, 11);
        S.Close[120] = 18, S.Close[150] = 8, S.Close[218] = 10, S.Close[219] = 10, S.Close[N] = 8.5;
        S.Obv[120] = 1000, S.Obv[150] = -1000, S.Obv[N] = -900;
    };
    // OBV and IPA at their 101-day lows, tied with day 150.
    auto atLows = [] { S.Obv[N] = -1000, S.Ipa[150] = -500, S.Ipa[N] = -500; };
    const Case cases[] = {
        {"positions exactly .05", [] {}, kBdop12},
        {"IP21 above -.15", [] { S.Ip21[N] = -0.149; }, kBdop2},
        {"ITRS above -.15", [] { S.Itrs[N] = -0.149; }, kBdop2},
        {"IP21 and ITRS 0", [] { S.Ip21[N] = 0, S.Itrs[N] = 0; }, kBdop2},
        {"IP21 above 0", [] { S.Ip21[N] = 0.001; }, {}},
        {"close position .051", [] { S.Close[N] = 8.51; }, {}},
        {"OBV position .0505", [] { S.Obv[N] = -899; }, {}},
        {"today's close below the least of N-99..N-3", [] { S.Close[N] = 7.9; }, {}},
        {"a close of N-2 equal to that least", [] { S.Close[218] = 8; }, kBdop12},
        {"day N-100 is inside the position window", [] { S.Close[120] = 12; }, {}},
        {"OBV and IPA at their lows", atLows, kBdop12 + kBdop3},
        {"IPA a little above its low", [atLows] { atLows(), S.Ipa[N] = -499.99; }, kBdop12},
        {"IPA at a new low", [atLows] { atLows(), S.Ipa[N] = -501; }, kBdop12 + kBdop3},
        {"OBV a little above its low", [atLows] { atLows(), S.Obv[N] = -999; }, kBdop12},
        {"IP21 above -.2", [atLows] { atLows(), S.Ip21[N] = -0.19; }, kBdop12},
        {"ITRS -.1", [atLows] { atLows(), S.Itrs[N] = -0.1; }, kBdop2 + kBdop3},
        {"ITRS above -.1", [atLows] { atLows(), S.Itrs[N] = -0.09; }, kBdop2},
        // Every OBV of the window above 999999: the least stays at its start
        // value, so today's OBV is no low and its position is not near 0.
        {"OBV above the start value of its least",
         [atLows] {
             atLows();
             for (int d = 1; d <= N; ++d) S.Obv[d] = S.Obv[d] + 2000000;
         },
         {}},
    };
    RunCases(scenario, cases);
}

// The break-down note: one line per stock, items joined as number items.
TEST_F(BreakoutPossibilityListsTest, BreakdownNoteRecord) {
    for (const char* symbol : {"ABC", "XYZW"}) {
        S.Symbol = symbol;
        S.Ip21[N] = -0.2, S.Itrs[N] = -0.1, S.ItrsCopy[N] = -0.1;
        Prices(12, 13, 11);
        S.Close[120] = 18, S.Close[150] = 8, S.Close[N] = 8.5;
        S.Obv[150] = -1000, S.Obv[N] = -1000, S.Ipa[150] = -500, S.Ipa[N] = -500;
        S.DateMonth[N] = 4, S.DateDay[N] = 21, S.DateYear[N] = 2006;
        WriteBreakoutPossibilityLists();
    }
    EXPECT_EQ(Folder("BDOP3.txt"), "ABC\r\nXYZW\r\n");
    EXPECT_EQ(Folder("BDOP3.res"),
              "ABC Break down possibiity, OBV & IPA making new lows  8.5   4 / 21 / 2006 \r\n"
              "XYZW Break down possibiity, OBV & IPA making new lows  8.5   4 / 21 / 2006 \r\n");
    // BDOP2 (ITRS -.1 is not at most -.15 for BDOP1) keeps the 11-line record.
    EXPECT_EQ(Folder("BDOP2.txt"), "ABC\r\nXYZW\r\n");
    EXPECT_EQ(Folder("BDOP2.res").substr(0, 12), "ABC\r\n 8.5 \r\n");
}
