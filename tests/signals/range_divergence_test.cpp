// The range-position divergence scan B30/S30 on hand-built histories.
#include <vector>

#include "paired_scan_fixture.h"
#include "signals/scans.h"

namespace {

// One day set apart from the base history.
struct DayMod {
    int day;
    double close, obv, ipa, ma21, kovi;
};

struct Case {
    const char* what;
    int side;
    int n;
    std::vector<DayMod> days;
    Listed expected;
    bool flatIpa = false;
};

// The base history: close 18 on odd and 34 on even days (range 16), OBV 1000
// and 1800 (range 800), IPA 100 and 180 (range 80), so every 101-day window
// holds both values and the three positions of a base day are equal (0 or
// 1): no divergence.  Ma21 26, KoviLine .1 throughout.
//
// Buy day: close 20 -> (20 - 18) / 16 = .125; OBV 1600 -> 600 / 800 =
// .75, difference .625 > .5; IPA 100 -> 0; 20 / 26 = .77 < .95; KoviLine .2
// above .1.  IPA form: OBV 1000 -> 0, IPA 160 -> .75.
// Sell day: close 32 -> 14 / 16 = .875; OBV 1000 -> 0, difference -.875
// < -.5; IPA 180 -> 1; 32 / 26 = 1.23 > 1.05; KoviLine .05 below .1.  IPA
// form: OBV 1800 -> 1, IPA 100 -> 0.
DayMod BuyDay(int d) { return {d, 20, 1600, 100, 26, 0.2}; }
DayMod BuyDayIpa(int d) { return {d, 20, 1000, 160, 26, 0.2}; }
DayMod SellDay(int d) { return {d, 32, 1000, 180, 26, 0.05}; }
DayMod SellDayIpa(int d) { return {d, 32, 1800, 100, 26, 0.05}; }

class RangeDivergenceTest : public PairedScanTest {
protected:
    void Load(const Case& c) {
        S.DayCount = c.n;
        for (int d = 1; d <= c.n; ++d) {
            const bool odd = d % 2 == 1;
            S.Close[d] = odd ? 18 : 34;
            S.Obv[d] = odd ? 1000 : 1800;
            S.Ipa[d] = c.flatIpa ? 100 : (odd ? 100 : 180);
            S.Ma21[d] = 26;
            S.KoviLine[d] = 0.1;
        }
        for (const DayMod& m : c.days) {
            S.Close[m.day] = m.close;
            S.Obv[m.day] = m.obv;
            if (!c.flatIpa) S.Ipa[m.day] = m.ipa;
            S.Ma21[m.day] = m.ma21;
            S.KoviLine[m.day] = m.kovi;
        }
    }
    // Loads the case, runs its side's scan and checks what it recorded.
    void Check(const Case& c) {
        Fresh();
        Load(c);
        ScanB30S30RangeDivergence(c.side);
        const char* label = c.side == 1 ? "B30" : "S30";
        const char* other = c.side == 1 ? "S30" : "B30";
        EXPECT_EQ(ListedUnder(label), c.expected) << c.what;
        EXPECT_EQ(ListedUnder(other), Listed{}) << c.what;
        EXPECT_EQ(RecordLabels(), c.expected.today ? label : "") << c.what;
    }
};

TEST_F(RangeDivergenceTest, RecordsTheFirstQualifyingDayOfItsSide) {
    const Case cases[] = {
        {"B30 today", 1, 130, {BuyDay(130)}, {1, 0}},
        {"B30 by the IPA position", 1, 130, {BuyDayIpa(130)}, {1, 0}},
        {"both forms: one hit", 1, 130, {{130, 20, 1600, 160, 26, 0.2}}, {1, 0}},
        {"B30 on N-5", 1, 130, {BuyDay(125)}, {0, 1}},
        {"first day N-6 is dropped, N never examined", 1, 130, {BuyDay(124), BuyDay(130)}, {0, 0}},
        {"sell call ignores a buy day", 2, 130, {BuyDay(130)}, {0, 0}},
        // (22 - 18) / 16 = .25 and .75 - .25 = .5 exactly: not more than .5.
        {"difference exactly .5", 1, 130, {{130, 22, 1600, 100, 26, 0.2}}, {0, 0}},
        // 19 / 20 = .95 exactly; 19 / 21 = .905 qualifies (position 1 / 16).
        {"close exactly .95 x Ma21", 1, 130, {{130, 19, 1600, 100, 20, 0.2}}, {0, 0}},
        {"close under .95 x Ma21", 1, 130, {{130, 19, 1600, 100, 21, 0.2}}, {1, 0}},
        {"KoviLine unchanged", 1, 130, {{130, 20, 1600, 100, 26, 0.1}}, {0, 0}},
        {"flat IPA window skips the day", 1, 130, {BuyDay(130)}, {0, 0}, true},
        {"day 121 is examined", 1, 126, {BuyDay(121)}, {0, 1}},
        {"day 120 is not", 1, 125, {BuyDay(120)}, {0, 0}},
        {"120 days: nothing", 1, 120, {BuyDay(120)}, {0, 0}},

        {"S30 today", 2, 130, {SellDay(130)}, {1, 0}},
        {"S30 by the IPA position", 2, 130, {SellDayIpa(130)}, {1, 0}},
        {"S30 on N-5", 2, 130, {SellDay(125)}, {0, 1}},
        {"first sell day N-6 is dropped", 2, 130, {SellDay(124), SellDay(130)}, {0, 0}},
        {"buy call ignores a sell day", 1, 130, {SellDay(130)}, {0, 0}},
        // (30 - 18) / 16 = .75, OBV 1200 -> .25: difference -.5 exactly.
        {"difference exactly -.5", 2, 130, {{130, 30, 1200, 180, 26, 0.05}}, {0, 0}},
        // 31.5 / 30 = 1.05 exactly (position .84375, OBV 0); 31.5 / 29 qualifies.
        {"close exactly 1.05 x Ma21", 2, 130, {{130, 31.5, 1000, 180, 30, 0.05}}, {0, 0}},
        {"close over 1.05 x Ma21", 2, 130, {{130, 31.5, 1000, 180, 29, 0.05}}, {1, 0}},
        {"KoviLine unchanged (sell)", 2, 130, {{130, 32, 1000, 180, 26, 0.1}}, {0, 0}},
        {"flat IPA window (sell)", 2, 130, {SellDay(130)}, {0, 0}, true},
    };
    for (const Case& c : cases) Check(c);
}

// The range of day 130 is that of days 30..130: an extreme on day 30 moves a
// position and so decides, one on day 29 does not.  The base history keeps
// every window's extremes on the days next to it, so the outer day must
// reach past them.  Day 130 is the only day whose KoviLine moves, the only
// one that can qualify.
//
// Buy day 130 (close .125 in its range, OBV .75): a close low of 2 gives the
// close (20 - 2) / 32 = .5625, a difference of .1875; an OBV high of 5000
// gives the OBV 600 / 4000 = .15, a difference of .025.  Sell day 130 (close
// .875, OBV 0): a close high of 60 gives the close 14 / 42 = .333, a
// difference of -.333; an OBV low of -2000 gives the OBV 3000 / 3800 = .789,
// a difference of -.086.  The IPA position (0 on the buy day, 1 on the sell
// day) stays on the wrong side throughout.
TEST_F(RangeDivergenceTest, TheRangeIsThatOfDaysIMinus100ToI) {
    const auto closeAt = [](int d, double close) { return DayMod{d, close, 1800, 180, 26, 0.1}; };
    const auto obvAt = [](int d, double obv) { return DayMod{d, 34, obv, 180, 26, 0.1}; };
    const Case cases[] = {
        {"B30: a close low on day 30 counts", 1, 130, {closeAt(30, 2), BuyDay(130)}, {0, 0}},
        {"B30: a close low on day 29 does not", 1, 130, {closeAt(29, 2), BuyDay(130)}, {1, 0}},
        {"B30: an OBV high on day 30 counts", 1, 130, {obvAt(30, 5000), BuyDay(130)}, {0, 0}},
        {"B30: an OBV high on day 29 does not", 1, 130, {obvAt(29, 5000), BuyDay(130)}, {1, 0}},
        {"S30: a close high on day 30 counts", 2, 130, {closeAt(30, 60), SellDay(130)}, {0, 0}},
        {"S30: a close high on day 29 does not", 2, 130, {closeAt(29, 60), SellDay(130)}, {1, 0}},
        {"S30: an OBV low on day 30 counts", 2, 130, {obvAt(30, -2000), SellDay(130)}, {0, 0}},
        {"S30: an OBV low on day 29 does not", 2, 130, {obvAt(29, -2000), SellDay(130)}, {1, 0}},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(RangeDivergenceTest, TheDispatcherOrderRecordsBothSidesOfOneStock) {
    // A sell day on N-3 and a buy day on N: the sell call, then the buy call.
    Load({"", 0, 130, {SellDay(127), BuyDay(130)}, {}});
    ScanB30S30RangeDivergence(2);
    ScanB30S30RangeDivergence(1);
    EXPECT_EQ(ListedUnder("S30"), (Listed{0, 1}));
    EXPECT_EQ(ListedUnder("B30"), (Listed{1, 0}));
    EXPECT_EQ(RecordLabels(), "B30");
}

}  // namespace
