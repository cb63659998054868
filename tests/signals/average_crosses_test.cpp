// The moving-average cross scan B33/S33 and the IP21-average hook scan B34/S34.
#include <vector>

#include "paired_scan_fixture.h"
#include "signals/scans.h"

namespace {

struct DayValue {
    int day;
    double value;
};

class AverageCrossesTest : public PairedScanTest {
protected:
    // Ma21 = Ma50 = 10 on every day (no crossing), then Ma21 moved on some days.
    void LoadAverages(int n, const std::vector<DayValue>& ma21) {
        S.DayCount = n;
        for (int d = 1; d <= n; ++d) {
            S.Ma21[d] = 10;
            S.Ma50[d] = 10;
        }
        for (const DayValue& m : ma21) S.Ma21[m.day] = m.value;
    }
    // KoviLine and Ip21 0 on every day (neither hooks nor crosses), then the
    // given days.
    void LoadIp21(int n, const std::vector<DayValue>& kovi, const std::vector<DayValue>& ip21) {
        S.DayCount = n;
        for (int d = 1; d <= n; ++d) {
            S.KoviLine[d] = 0;
            S.Ip21[d] = 0;
        }
        for (const DayValue& k : kovi) S.KoviLine[k.day] = k.value;
        for (const DayValue& p : ip21) S.Ip21[p.day] = p.value;
    }
    void RunBothSides(void (*scan)(int)) {
        scan(2);
        scan(1);
    }
};

TEST_F(AverageCrossesTest, Ma21CrossingMa50RecordsEveryCrossingDay) {
    struct Case {
        const char* what;
        int n;
        std::vector<DayValue> ma21;
        Listed s33, b33;
    } cases[] = {
        {"down today: S33", 60, {{59, 11}, {60, 9}}, {1, 0}, {}},
        {"up today: B33", 60, {{59, 9}, {60, 11}}, {}, {1, 0}},
        {"through equality: nothing", 60, {{58, 11}, {59, 10}, {60, 9}}, {}, {}},
        {"two crossings down, one up, within six days", 60, {{55, 11}, {56, 9}, {57, 11}, {58, 9}}, {0, 2}, {0, 1}},
        {"crossing on N-6 dropped", 60, {{53, 11}, {54, 9}}, {}, {}},
        {"day 51 is examined", 56, {{50, 11}, {51, 9}}, {0, 1}, {}},
        {"day 50 is not", 55, {{49, 11}, {50, 9}}, {}, {}},
    };
    for (const auto& c : cases) {
        Fresh();
        LoadAverages(c.n, c.ma21);
        RunBothSides(ScanB33S33Ma21CrossMa50);
        EXPECT_EQ(ListedUnder("S33"), c.s33) << c.what;
        EXPECT_EQ(ListedUnder("B33"), c.b33) << c.what;
    }
}

TEST_F(AverageCrossesTest, EachCrossSideTestsOnlyItsOwnLabel) {
    LoadAverages(60, {{59, 11}, {60, 9}});
    ScanB33S33Ma21CrossMa50(1);
    LoadAverages(60, {{59, 9}, {60, 11}});
    ScanB33S33Ma21CrossMa50(2);
    EXPECT_EQ(RecordLabels(), "");
}

// Hooks on day h: S34 when the positive average rose from .2 to .3 and ends
// day h at .1, under .2, with IP21 -.1; B34 the mirror.  Zero crosses on day
// h: the average from .1 to -.1 with IP21 -.2 (S34), or the mirror (B34).
std::vector<DayValue> SellHook(int h) { return {{h - 2, 0.2}, {h - 1, 0.3}, {h, 0.1}}; }
std::vector<DayValue> BuyHook(int h) { return {{h - 2, -0.2}, {h - 1, -0.3}, {h, -0.1}}; }
std::vector<DayValue> SellCross(int h) { return {{h - 1, 0.1}, {h, -0.1}}; }
std::vector<DayValue> BuyCross(int h) { return {{h - 1, -0.1}, {h, 0.1}}; }

std::vector<DayValue> Join(std::vector<DayValue> a, const std::vector<DayValue>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(AverageCrossesTest, Ip21AverageHookBeforeZeroCross) {
    struct Case {
        const char* what;
        int n;
        std::vector<DayValue> kovi, ip21;
        Listed s34, b34;
    } cases[] = {
        {"S34 hook today", 100, SellHook(100), {{100, -0.1}}, {1, 0}, {}},
        {"B34 hook today", 100, BuyHook(100), {{100, 0.1}}, {}, {1, 0}},
        {"B34 hook on N-5", 100, BuyHook(95), {{95, 0.1}}, {}, {0, 1}},
        {"S34 zero cross today", 100, SellCross(100), {{100, -0.2}}, {1, 0}, {}},
        {"B34 zero cross on N-1", 100, BuyCross(99), {{99, 0.2}}, {}, {0, 1}},
        // The hook of day 75 ends the sell call (and is dropped): the zero
        // cross of day N is never examined.
        {"an old hook hides today's zero cross", 100, Join(SellHook(75), SellCross(100)), {{75, -0.1}, {100, -0.2}},
         {}, {}},
        {"IP21 on the wrong side: no hook", 100, SellHook(100), {{100, 0.1}}, {}, {}},
        {"IP21 exactly 0: no hook", 100, SellHook(100), {}, {}, {}},
        {"IP21 exactly 0: no zero cross", 100, BuyCross(100), {}, {}, {}},
        {"average exactly 0: no hook", 100, {{98, 0.2}, {99, 0.3}}, {{100, -0.1}}, {}, {}},
        {"average ending exactly 0: no zero cross", 100, {{99, -0.1}}, {{100, 0.2}}, {}, {}},
        // .3 -> .2 is a fall, not a rise, before day h.
        {"no rise before the fall: no hook", 100, {{98, 0.3}, {99, 0.2}, {100, 0.1}}, {{100, -0.1}}, {}, {}},
        {"day 60 is examined", 65, SellHook(60), {{60, -0.1}}, {0, 1}, {}},
        {"day 59 is not", 64, SellHook(59), {{59, -0.1}}, {}, {}},
        // The sell call ends at its hook; the buy call goes on to its cross.
        {"each side on its own", 100, Join(SellHook(75), BuyCross(100)), {{75, -0.1}, {100, 0.2}}, {}, {1, 0}},
    };
    for (const auto& c : cases) {
        Fresh();
        LoadIp21(c.n, c.kovi, c.ip21);
        RunBothSides(ScanB34S34Ip21AverageHook);
        EXPECT_EQ(ListedUnder("S34"), c.s34) << c.what;
        EXPECT_EQ(ListedUnder("B34"), c.b34) << c.what;
    }
}

}  // namespace
