// The new-high and new-low lists on hand-made series (N = 220).  Days 1..219:
// close 100, high 101, low 99, DJI close 1000 (ratio .1), OBV 0 but 500 on day
// 50 and -500 on day 60.
#include <gtest/gtest.h>

#include "flags/flags.h"
#include "list_step_fixture.h"
#include "shared/price_windows.h"

namespace {
using Files = std::set<std::string>;
Files Pair(const std::string& name) { return {name + ".txt", name + ".res"}; }
Files operator+(Files a, const Files& b) {
    a.insert(b.begin(), b.end());
    return a;
}
const Files kHigh = Pair("newhigh"), kLow = Pair("newlow");
}  // namespace

class NewHighLowListsTest : public ListStepTest {
protected:
    void Scenario(double close, double obv) {
        Prices(100, 101, 99);
        for (int d = 1; d <= N; ++d) S.DjiClose[d] = 1000;
        S.Obv[50] = 500, S.Obv[60] = -500;
        S.Close[N] = close, S.Obv[N] = obv;
    }
};

TEST_F(NewHighLowListsTest, CloseObvAndRatioFlags) {
    struct Case {
        const char* what;
        double close, obv;
        std::function<void()> change;
        Files files;
    } cases[] = {
        {"close above the earlier closes, equal to the highest high", 101, 600, [] {}, {}},
        {"close between the earlier closes and the highest high", 100.5, 600, [] {}, {}},
        {"close equal to the lowest low", 99, -600, [] {}, {}},
        {"new high, OBV equal to its highest", 101.5, 500, [] {}, kHigh + Pair("nhOBVNC")},
        // Ratio 101.5 / 1000 is above .1: confirmed by OBV and the ratio.
        {"new high, OBV at a new high", 101.5, 501, [] {}, kHigh + Pair("nhobvok") + Pair("nhconf")},
        {"new high, OBV at a new low", 101.5, -501, [] {}, kHigh + Pair("nhOBVNC")},
        {"new high, OBV at neither extreme", 101.5, 0, [] {}, kHigh + Pair("nhOBVNC")},
        // Ratio 98.5 / 1000 is below .1.
        {"new low, OBV at a new low", 98.5, -501, [] {}, kLow + Pair("nlobvok") + Pair("nlconf")},
        {"new low, OBV equal to its lowest", 98.5, -500, [] {}, kLow + Pair("nlOBVNC")},
        {"new low, OBV at neither extreme", 98.5, 0, [] {}, kLow + Pair("nlOBVNC")},
        // 101.5 / 1015 and 98.5 / 985 are the double nearest .1, the earlier
        // ratio: equal is no new extreme.
        {"new high, ratio equal to its earlier highest", 101.5, 501, [] { S.DjiClose[N] = 1015; },
         kHigh + Pair("nhobvok")},
        {"new low, ratio equal to its earlier lowest", 98.5, -501, [] { S.DjiClose[N] = 985; },
         kLow + Pair("nlobvok")},
        // Ratio 101.5 / 1100 = .0923, below .1.
        {"new high of the close, not of the ratio", 101.5, 501, [] { S.DjiClose[N] = 1100; }, kHigh + Pair("nhobvok")},
        // Ratio 98.5 / 900 = .109, above .1.
        {"new low of the close, not of the ratio", 98.5, -501, [] { S.DjiClose[N] = 900; }, kLow + Pair("nlobvok")},
        // A day without a DJI close has no ratio: it takes no part in the
        // earlier extremes, and without one today there is no new extreme.
        {"no DJI close on day 10, confirmed new high", 101.5, 501, [] { S.DjiClose[10] = 0; },
         kHigh + Pair("nhobvok") + Pair("nhconf")},
        {"no DJI close on day 10, confirmed new low", 98.5, -501, [] { S.DjiClose[10] = 0; },
         kLow + Pair("nlobvok") + Pair("nlconf")},
        {"no DJI close today", 101.5, 501, [] { S.DjiClose[N] = 0; }, kHigh + Pair("nhobvok")},
        // Each flag tests "above" first and "below" second, the later test
        // winning.  Without any earlier ratio the extremes keep their start
        // values -999999 and 999999, and today's ratio is above and below.
        {"no earlier DJI close: the ratio flag is a new low", 98.5, -501,
         [] {
             for (int d = 1; d < N; ++d) S.DjiClose[d] = 0;
         },
         kLow + Pair("nlobvok") + Pair("nlconf")},
        {"no earlier DJI close: no confirmed new high", 101.5, 501,
         [] {
             for (int d = 1; d < N; ++d) S.DjiClose[d] = 0;
         },
         kHigh + Pair("nhobvok")},
        // Earlier highs of 99 under earlier lows of 101: a close of 100 is above
        // and below, so a new low.
        {"earlier highs under the lows: a new low", 100, 0,
         [] {
             LowsAndHighsWriter prices;
             for (int d = 1; d < N; ++d) prices.High[d] = 99, prices.Low[d] = 101;
         },
         kLow + Pair("nlOBVNC")},
        // The rebuilt OBV of a large stock lies far above the start value of
        // the lowest earlier OBV: that start value stays the lowest.
        {"OBV above 999999 on every day", 98.5, 1000001,
         [] {
             for (int d = 1; d < N; ++d) S.Obv[d] = 2000000;
         },
         kLow + Pair("nlOBVNC")},
    };
    for (const Case& c : cases) {
        Fresh();
        Scenario(c.close, c.obv);
        c.change();
        WriteNewHighLowLists();
        EXPECT_EQ(FolderFiles(), c.files) << c.what;
    }
}

// The close flag stays in the shared scratch value: 1, 2, or Empty.
TEST_F(NewHighLowListsTest, CloseFlagInScratchValue) {
    struct Case {
        double close;
        bool empty;
        double flag;
    } cases[] = {{101.5, false, 1}, {98.5, false, 2}, {100, true, 0}};
    for (const Case& c : cases) {
        Fresh();
        Scenario(c.close, 0);
        S.ScratchValue = 7;
        WriteNewHighLowLists();
        EXPECT_EQ(S.ScratchValue.empty(), c.empty) << c.close;
        EXPECT_EQ(double(S.ScratchValue), c.flag) << c.close;
    }
}

TEST_F(NewHighLowListsTest, ListLinesAndRecords) {
    Scenario(101.5, 501);
    RecordValues();  // today's close 12.5: a new low
    LowsAndHighsWriter prices;
    for (int d = 1; d < N; ++d) S.Close[d] = 20, prices.High[d] = 21, prices.Low[d] = 19;
    S.Obv[N] = -501;
    WriteNewHighLowLists();
    S.Symbol = "XY";
    WriteNewHighLowLists();
    EXPECT_EQ(Folder("newlow.txt"), "ABC\r\nXY\r\n");
    EXPECT_EQ(Folder("newlow.res"), std::string(kRecord) + std::string(kRecord).replace(0, 3, "XY"));
    EXPECT_EQ(Folder("nlobvok.res"), Folder("newlow.res"));
}
