// The five-day stochastic lists: the step's own 5-day stochastic, worked by
// hand, and its twelve rows on closes that set %K and %D directly.
#include <gtest/gtest.h>

#include <vector>

#include "flags/core_lists.h"
#include "flags/flags.h"
#include "list_fixture.h"
#include "shared/price_windows.h"

namespace {
using Files = std::set<std::string>;

// The list and record file of each named list, as this step spells them.
Files Listed(const std::vector<std::string>& names) {
    Files files;
    for (const std::string& name : names) files.insert({name + ".txt", name + ".res"});
    return files;
}
}  // namespace

class FiveDayStochasticTest : public ListTest {
protected:
    // Every bar low 10, high 110 and close 60: each 5-day window spans 10..110,
    // so %K of a day is its close - 10, and %D of a day the mean %K of its
    // three days, 100 x (sum / 300).
    void FlatBars(int n) {
        FreshStock(n);
        LowsAndHighsWriter prices;
        for (int d = 1; d <= n; ++d) prices.Low[d] = 10, prices.High[d] = 110, S.Close[d] = 60;
    }
    // %K of days n-3..n.
    void SetPctK(int n, double k3, double k2, double k1, double k0) {
        S.Close[n - 3] = 10 + k3, S.Close[n - 2] = 10 + k2, S.Close[n - 1] = 10 + k1, S.Close[n] = 10 + k0;
    }
    // The 50-day average rising (+1), falling (-1) or unchanged (0) today.
    void SetMa50(int n, int direction) {
        S.Ma50[n - 1] = 20;
        S.Ma50[n] = 20 + 0.001 * direction;
    }
};

// N = 25 on flat bars, with days 15..19 at high = low = close = 20.
TEST_F(FiveDayStochasticTest, OwnStochasticWorkedByHand) {
    FlatBars(25);
    LowsAndHighsWriter prices;
    for (int d = 15; d <= 19; ++d) prices.Low[d] = prices.High[d] = S.Close[d] = 20;
    S.StochPctD[26] = 5;
    S.StochPctD[271] = 7;
    S.StochHighestHigh[272] = 7;
    WriteStochasticLists();

    // Days 1..4 hold the number 0; so does every day after N up to 270.
    for (int d = 1; d <= 4; ++d) {
        EXPECT_FALSE(S.StochPctD[d].empty()) << d;
        EXPECT_EQ(S.StochPctD[d] + S.StochLowestLow[d] + S.StochHighestHigh[d], 0) << d;
    }
    EXPECT_FALSE(S.StochPctD[26].empty());
    EXPECT_EQ(S.StochPctD[26], 0);
    EXPECT_EQ(S.StochPctD[270], 0);
    EXPECT_EQ(S.StochPctD[271], 7);
    EXPECT_EQ(S.StochHighestHigh[272], 7);

    // Day 5: window 10..110; days 3 and 4 take part with low and high 0:
    // A = (60 - 10) + (60 - 0) + (60 - 0) = 170, B = 100 + 0 + 0 = 100, %D 170.
    EXPECT_EQ(S.StochLowestLow[5], 10);
    EXPECT_EQ(S.StochHighestHigh[5], 110);
    EXPECT_DOUBLE_EQ(S.StochPctD[5], 170);
    // Day 6: A = 50 + 50 + 60 = 160, B = 200: 80.  Day 7: 150 / 300: 50.
    EXPECT_DOUBLE_EQ(S.StochPctD[6], 80);
    EXPECT_DOUBLE_EQ(S.StochPctD[7], 50);
    // Day 18: window 14..18 spans 10..110, closes of days 16..18 are 20:
    // A = 10 + 10 + 10 = 30, B = 300: 10.
    EXPECT_DOUBLE_EQ(S.StochPctD[18], 10);
    // Day 19: window 15..19 is flat at 20: %D keeps 0.
    EXPECT_EQ(S.StochLowestLow[19], 20);
    EXPECT_EQ(S.StochHighestHigh[19], 20);
    EXPECT_EQ(S.StochPctD[19], 0);
    // Day 20 (window 16..20 spans 10..110 again) sums days 20, 19 and 18:
    // A = (60 - 10) + (20 - 20) + (20 - 10) = 60, B = 100 + 0 + 100 = 200: 30.
    EXPECT_DOUBLE_EQ(S.StochPctD[20], 30);
}

// A stock of 24 days gets its arrays zeroed and nothing more; one of 25 days
// is tested.  %K 30, 30, 18, 40 on the last four days with a rising average
// passes the rows of st5kup, st5kov20, st5kovpd and st5ptuup.
TEST_F(FiveDayStochasticTest, TwentyFiveDaysAtLeast) {
    for (int n : {24, 25}) {
        FlatBars(n);
        for (int d = 1; d <= 272; ++d) S.StochPctD[d] = 5, S.StochLowestLow[d] = 5;
        SetPctK(n, 30, 30, 18, 40);
        SetMa50(n, +1);
        WriteStochasticLists();
        for (int d = 1; d <= 270; ++d) {
            if (n == 24) {
                EXPECT_EQ(S.StochLowestLow[d], 0) << d;
            }
            EXPECT_FALSE(S.StochPctD[d].empty()) << d;
        }
        EXPECT_EQ(S.StochPctD[271], 5);
        EXPECT_EQ(FolderFiles(),
                  n == 24 ? Files{} : Listed({"st5kup", "st5kov20", "st5kovpd", "st5ptuup"}))
            << n;
    }
}

// Each case gives %K of days N-3..N and the direction of the 50-day average.
// %D of day N-1 is the mean %K of days N-3..N-1, of day N that of N-2..N.
TEST_F(FiveDayStochasticTest, Rows) {
    constexpr int N = 30;
    struct Case {
        const char* what;
        double k3, k2, k1, k0;
        int ma50;
        std::vector<std::string> lists;
    } cases[] = {
        // %D 26 -> 22.5.
        {"%K 18 -> 19.5: a rise of more than a point", 30, 30, 18, 19.5, +1, {"st5kup"}},
        {"%K 18 -> 19: a rise of one point", 30, 30, 18, 19, +1, {}},
        // %D 26 -> 29.33: %K crosses above %D and above 20.
        {"%K 18 -> 40", 30, 30, 18, 40, +1, {"st5kup", "st5kov20", "st5kovpd", "st5ptuup"}},
        {"%K 18 -> 40, average falling", 30, 30, 18, 40, -1, {}},
        {"%K 18 -> 40, average unchanged", 30, 30, 18, 40, 0, {}},
        // %D 26 -> 22.67.
        {"%K 18 -> 20: not above 20", 30, 30, 18, 20, +1, {"st5kup"}},
        // %D 6.67 -> 25: crosses 20; %K 10 is above yesterday's %D.
        {"%D 6.67 -> 25", 5, 5, 10, 60, +1, {"st5kup", "st5kov20", "st5pdup", "st5pov20", "st5ptuup"}},
        // %D 100 x (60 / 300) is 20 exactly (.2 is stored a little high, and
        // 100 times it rounds back to 20), then 40.
        {"%D exactly 20 yesterday", 20, 20, 20, 80, +1, {"st5ptuup"}},
        // %D 5 -> 100 x (60 / 300) = 20 exactly today: not above 20, so
        // neither %D crossing of 20; %K 5 -> 50 crosses it.
        {"%D exactly 20 today", 5, 5, 5, 50, +1, {"st5kup", "st5kov20", "st5ptuup"}},
        // %D 74 -> 77.5.
        {"%K 82 -> 80.5: a fall of more than a point", 70, 70, 82, 80.5, -1, {"st5kdown"}},
        {"%K 82 -> 81: a fall of one point", 70, 70, 82, 81, -1, {}},
        // %D 76.67 -> 66.67: %K crosses below %D and below 80.
        {"%K 90 -> 40", 70, 70, 90, 40, -1, {"st5kdown", "st5kun80", "st5kunpd", "st5ptdow"}},
        // %D 91.67 -> 70: crosses 80; %K 85 is below yesterday's %D.
        {"%D 91.67 -> 70", 95, 95, 85, 30, -1, {"st5kdown", "st5kun80", "st5pddn", "st5pun80", "st5ptdow"}},
        {"%D 91.67 -> 70, average rising", 95, 95, 85, 30, +1, {}},
        // %D 100 x (240 / 300) is 80 exactly, then 60.
        {"%D exactly 80 yesterday", 80, 80, 80, 20, -1, {"st5ptdow"}},
    };
    for (const Case& c : cases) {
        FlatBars(N);
        SetPctK(N, c.k3, c.k2, c.k1, c.k0);
        SetMa50(N, c.ma50);
        WriteStochasticLists();
        EXPECT_EQ(FolderFiles(), Listed(c.lists)) << c.what;
    }
}

// A stock that passes the %K crossing of 20 in the series step and here has
// two lines in the one st5kov20 list and two records: the series step's with
// empty St20 lines, then this step's with its unrounded %D of days N-1 and N
// (100 x 78 / 300 = 26 and 100 x 88 / 300 = 29.3333333333333 to 15 digits).
TEST_F(FiveDayStochasticTest, SharedFilesGetBothStepsEntries) {
    constexpr int N = 60;
    FlatBars(N);
    SetPctK(N, 30, 30, 18, 40);  // close 50 today
    S.PctK5Yesterday = 19, S.PctK5Today = 21;
    S.DayChange = 0.5;
    S.PricePct = 0.5, S.ObvPct = 0.25, S.IpaPct = 0.125;
    S.Ai200 = 150;
    S.Ip21[N] = -0.07;
    S.LaMa = 1.1;
    WriteClusterAndStochasticLists();  // "st5kov20.TXT" and "st5Kup.TXT"
    SetMa50(N, +1);
    WriteStochasticLists();

    EXPECT_EQ(FolderFiles(), (Files{"st5kov20.TXT", "st5kov20.res", "st5Kup.TXT", "st5Kup.res", "st5kovpd.txt",
                                    "st5kovpd.res", "st5ptuup.txt", "st5ptuup.res"}));
    EXPECT_EQ(Folder("st5kov20.TXT"), "ABC\r\nABC\r\n");
    EXPECT_EQ(Folder("st5Kup.TXT"), "ABC\r\nABC\r\n");
    const std::string common = "ABC\r\n 50 \r\n .5 \r\n .5 \r\n .25 \r\n .125 \r\n 150 \r\n-.07 \r\n 1.1 \r\n";
    EXPECT_EQ(Folder("st5kov20.res"), common + "\r\n\r\n" + common + " 26 \r\n 29.3333333333333 \r\n");
}
