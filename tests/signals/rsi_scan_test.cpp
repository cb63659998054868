// The RSI scan B32/S32, its RSI, its level files and the RSI extreme lists.
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "paired_scan_fixture.h"
#include "random_days.h"
#include "shared/price_windows.h"
#include "signals/paired_scans.h"
#include "signals/scans.h"

namespace {

class RsiScanTest : public PairedScanTest {
protected:
    // Closes of days 1..n from a rule; high and low one above and below.
    void LoadCloses(int n, const std::function<double(int)>& close) {
        S.DayCount = n;
        LowsAndHighsWriter prices;
        for (int d = 1; d <= n; ++d) {
            S.Close[d] = close(d);
            prices.High[d] = close(d) + 1;
            prices.Low[d] = close(d) - 1;
            S.Ma21[d] = close(d);
        }
    }
    // The zigzag: close 10 on even and 10.5 on odd days, high 11, low 9,
    // Ma21 10.  Every 14 changes hold 7 rises and 7 falls of .5: gain and
    // loss averages 3.5 / 14 = .25 each, RS 1, RSI 100 - 100 / 2 = 50.  The
    // close stands 5 % over Ma21 at most (under .8 x .08 = 6.4 %), no high
    // tops 11 and no low undercuts 9: no hit.
    void LoadZigzag(int n) {
        S.DayCount = n;
        LowsAndHighsWriter prices;
        for (int d = 1; d <= n; ++d) {
            S.Close[d] = d % 2 == 0 ? 10 : 10.5;
            prices.High[d] = 11;
            prices.Low[d] = 9;
            S.Ma21[d] = 10;
        }
    }
    void SetDay(int d, double high, double low, double close, double ma21 = 10) {
        LowsAndHighsWriter prices;
        prices.High[d] = high;
        prices.Low[d] = low;
        S.Close[d] = close;
        S.Ma21[d] = ma21;
    }
    void PutLevels(const char* sell, const char* buy) {
        if (sell) PutFile("c/halvoran/s32par.txt", sell);
        if (buy) PutFile("c/halvoran/b32par.txt", buy);
    }
    void DropLevels() {
        std::filesystem::remove(root_ / "c/halvoran/s32par.txt");
        std::filesystem::remove(root_ / "c/halvoran/b32par.txt");
        ResetFileLayer();
    }
};

TEST_F(RsiScanTest, RsiOfWorkedHistories) {
    // Day 1 at 10, then +1 on even and -.5 on odd days up to day 15, then
    // unchanged on day 16.  Day 15: seven rises of 1 and seven falls of .5,
    // gain 7 / 14 = .5, loss 3.5 / 14 = .25, RS 2, RSI 100 - 100 / 3.  Day 16
    // (changes of days 3..16): six rises, seven falls, RS 6 / 3.5 = 12 / 7,
    // RSI 100 - 100 / (19 / 7) = 1200 / 19.
    LoadCloses(16, [](int d) { return d == 16 ? 13.5 : 10.0 + (d / 2) - 0.5 * ((d - 1) / 2); });
    ASSERT_EQ(S.Close[15], 13.5);
    ASSERT_EQ(S.Close[16], 13.5);
    DayNumbers rsi = ComputeRsi14();
    for (int d = 0; d <= 14; ++d) EXPECT_EQ(rsi[d], 0) << d;
    EXPECT_NEAR(rsi[15], 200.0 / 3, 1e-12);
    EXPECT_NEAR(rsi[16], 1200.0 / 19, 1e-12);
    EXPECT_EQ(rsi[17], 0);

    LoadZigzag(30);
    rsi = ComputeRsi14();
    EXPECT_EQ(rsi[30], 50);

    // The zigzag to day 210 with a close of 14 on that day: the 14 changes of
    // days 197..210 are 7 rises of .5, one of 3.5 and 6 falls of .5.  Gain
    // 7 / 14 = .5, loss 3 / 14, RS 7 / 3: the doubles give 70 exactly.
    LoadZigzag(210);
    SetDay(210, 15, 9, 14);
    EXPECT_EQ(ComputeRsi14()[210], 70);

    // Only rises of 1: loss 0 becomes .00001, RS 1 / .00001 = 100000, RSI
    // 100 - 100 / 100001 = 99.99900001 (just under 100).
    LoadCloses(30, [](int d) { return 10.0 + d; });
    rsi = ComputeRsi14();
    EXPECT_NEAR(rsi[30], 100 - 100 / 100001.0, 1e-9);
    EXPECT_LT(rsi[30], 100);

    // No change at all: gain 0, loss .00001, RS 0, RSI 0 (not 50).
    LoadCloses(30, [](int) { return 10.0; });
    rsi = ComputeRsi14();
    EXPECT_EQ(rsi[30], 0);
}

// The 14-day RSI of day i from the rises and falls of the close over days
// i-13..i, each sum added in day order to 0; a loss average of 0 counts as
// 0.00001.
double PlainRsi14(int i) {
    double gains = 0, losses = 0;
    for (int j = i - 13; j <= i; ++j) {
        if (S.Close[j] > S.Close[j - 1]) gains += S.Close[j] - S.Close[j - 1];
        if (S.Close[j] < S.Close[j - 1]) losses += S.Close[j - 1] - S.Close[j];
    }
    const double gain = gains / 14;
    double loss = losses / 14;
    if (loss == 0) loss = 0.00001;
    return 100 - 100 / (1 + gain / loss);
}

TEST_F(RsiScanTest, RsiEqualsPlainGainAndLossSumsBitForBit) {
    // Every day's gain and loss is added, 0 on the days without one: the sums
    // start at +0 and only grow, so adding a 0 changes no bit.  Closes with
    // repeats, +0 and -0 (neither a rise nor a fall), and histories of every
    // length around the scan's.
    RandomDays random(20060421);
    for (int round = 0; round < 24; ++round) {
        const int n = round % 3 == 0 ? DaySeries::kLast : 14 + 11 * round;
        const bool exact = round % 2 == 0;
        LoadCloses(n, [&](int) { return random.Next(exact); });
        const DayNumbers rsi = ComputeRsi14();
        for (int i = 0; i <= DaySeries::kLast; ++i) {
            const double plain = i >= 15 && i <= n ? PlainRsi14(i) : 0.0;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(rsi[i]), std::bit_cast<std::uint64_t>(plain))
                << "round " << round << " day " << i;
        }
    }
}

TEST_F(RsiScanTest, LevelFilesDecideTheExtremeLists) {
    // Today's RSI is 50 (the zigzag).
    struct Case {
        const char* what;
        const char* sell;  // nullptr: no file
        const char* buy;
        int specials, specialb;
    } cases[] = {
        {"no level files: 80 and 20", nullptr, nullptr, 0, 0},
        {"sell level 40", "40", nullptr, 1, 0},
        {"buy level 60", nullptr, "60\r\n", 0, 1},
        {"RSI equal to both levels", "50", "50", 0, 0},
        {"only the first field counts", "45,90", "55,10", 1, 1},
        {"first line 75, 90: the level is 75", "75,90", nullptr, 0, 0},
        {"first field not a number keeps 80", "abc,40", nullptr, 0, 0},
        {"first field not a number keeps 20", nullptr, "x60", 0, 0},
        {"blank first line keeps the default", "\r\n40", "\r\n60", 0, 0},
        {"empty file keeps the default", "", "", 0, 0},
        {"leading number of the field", " 45 points", nullptr, 1, 0},
        {"sell level under the buy level: both lists", "30", "70", 1, 1},
    };
    for (const Case& c : cases) {
        Fresh();
        DropLevels();
        PutLevels(c.sell, c.buy);
        LoadZigzag(210);
        ScanB32S32RsiDivergence(2);
        EXPECT_EQ(ListLines("specials.txt"), c.specials) << c.what;
        EXPECT_EQ(ListLines("specialb.txt"), c.specialb) << c.what;
        EXPECT_EQ(HasFile("c/ZAREL/specials.txt"), c.specials > 0) << c.what;
        EXPECT_EQ(HasFile("c/ZAREL/specialb.txt"), c.specialb > 0) << c.what;
    }
}

TEST_F(RsiScanTest, ExtremeListsWithDefaultLevels) {
    // Flat closes: RSI 0 < 20, even for a history too short for the signal
    // scan and on the buy-side call.
    for (int side : {1, 2}) {
        Fresh();
        LoadCloses(150, [](int) { return 10.0; });
        ScanB32S32RsiDivergence(side);
        EXPECT_EQ(ListLines("specialb.txt"), 1) << side;
        EXPECT_FALSE(HasFile("c/ZAREL/specials.txt")) << side;
    }
    // Rising closes: RSI 99.999 > 80.  "specials.txt" keeps what earlier runs
    // put there.
    Fresh();
    PutFile("c/ZAREL/specials.txt", "OLD\r\n");
    LoadCloses(210, [](int d) { return 10.0 + d; });
    ScanB32S32RsiDivergence(2);
    EXPECT_EQ(GetFile("c/ZAREL/specials.txt"), "OLD\r\nABC\r\n");
    EXPECT_FALSE(HasFile("c/ZAREL/specialb.txt"));
}

// Hit days on the zigzag (N = 210, even; odd days close 10.5, even 10).  A
// day's RSI counts the day's change with 13 base changes: on an even day 7
// rises and 6 falls of .5 before it, from 10.5.
//  - S: high 12 over 11, close 11.5 (+1): gains 4.5, losses 3, RS 1.5, RSI
//    60 < 70; stretch 11.5 / 10 - 1 = .15 > .064.
//  - Bd: low 8 under 9, close 10: RSI 50 > 35.
//  - on the odd day N-5, from 10: S close 11.5 (+1.5) gains 4.5 (6 rises and
//    the day), losses 3.5, RSI 56.25.
struct Mod {
    int day;
    double high, low, close, ma21;
};
Mod SellHit(int d) { return {d, 12, 9, 11.5, 10}; }
Mod BuyHit(int d) { return {d, 11, 8, 10, 10}; }

TEST_F(RsiScanTest, ScansEveryDayFromDay200ForBothLabels) {
    struct Case {
        const char* what;
        int n;
        std::vector<Mod> days;
        Listed s32, b32;
        const char* records;
        double band = 0.08;
    } cases[] = {
        {"S32 today", 210, {SellHit(210)}, {1, 0}, {}, "S32"},
        {"B32 today", 210, {BuyHit(210)}, {}, {1, 0}, "B32"},
        {"high and low both broken: S32 only", 210, {{210, 12, 8, 11.5, 10}}, {1, 0}, {}, "S32"},
        // Close 15 from 10.5: gains 8, losses 3, RSI 100 - 100 / (11 / 3) = 72.7.
        {"RSI over 70 blocks S32", 210, {{210, 16, 9, 15, 10}}, {}, {}, ""},
        // Close 14 from 10.5: gains 7, losses 3, RS 7 / 3, RSI 70 exactly
        // (RsiOfWorkedHistories checks the double).
        {"RSI of exactly 70 blocks S32", 210, {{210, 15, 9, 14, 10}}, {}, {}, ""},
        // Close 6 from 10.5: gains 3.5, losses 7.5, RSI 100 - 100 / (11 / 7.5) = 31.8.
        {"RSI under 35 blocks B32", 210, {{210, 11, 5, 6, 10}}, {}, {}, ""},
        // 11.5 / 11 - 1 = .045 < .064.
        {"close not stretched: no S32", 210, {{210, 12, 9, 11.5, 11}}, {}, {}, ""},
        {"not stretched, low broken: B32", 210, {{210, 12, 8, 11.5, 11}}, {}, {1, 0}, "B32"},
        // Close 10.8: stretch .08 > .8 x .08 = .064, but not > .8 x .12 = .096
        // (RSI: gains 3.8, losses 3, 55.9).
        {"stretch .08 with band .08", 210, {{210, 12, 9, 10.8, 10}}, {1, 0}, {}, "S32"},
        {"stretch .08 with band .12", 210, {{210, 12, 9, 10.8, 10}}, {}, {}, "", 0.12},
        // The 50 days before: high 13 on day 160 (N-50) tops 12; day 159 is
        // outside.  A low of 7 on day 160 undercuts 8.
        {"a high 50 days back blocks S32", 210, {{160, 13, 9, 10, 10}, SellHit(210)}, {}, {}, ""},
        {"a high 51 days back does not", 210, {{159, 13, 9, 10.5, 10}, SellHit(210)}, {1, 0}, {}, "S32"},
        {"a low 50 days back blocks B32", 210, {{160, 11, 7, 10, 10}, BuyHit(210)}, {}, {}, ""},
        {"S32 on N-5", 210, {SellHit(205)}, {0, 1}, {}, ""},
        {"B32 on N-5", 210, {BuyHit(205)}, {}, {0, 1}, ""},
        {"hit on N-6 dropped", 210, {SellHit(204)}, {}, {}, ""},
        // Every day is scanned: a B32 and a second S32 (high 13 over the new
        // 50-day high 12; gains 2.5 + 1.5 + 1 = 5, losses 2 + 1.5 = 3.5, RSI 58.8).
        {"three hits, each recorded", 210, {SellHit(205), BuyHit(207), {210, 13, 9, 11.5, 10}}, {1, 1}, {0, 1}, "S32"},
        {"day 200 is scanned", 204, {SellHit(200)}, {0, 1}, {}, ""},
        {"199 days: no hit", 199, {SellHit(199), BuyHit(198)}, {}, {}, ""},
    };
    for (const Case& c : cases) {
        Fresh();
        S.SymbolBandUp = c.band;
        LoadZigzag(c.n);
        for (const Mod& m : c.days) SetDay(m.day, m.high, m.low, m.close, m.ma21);
        ScanB32S32RsiDivergence(2);
        EXPECT_EQ(ListedUnder("S32"), c.s32) << c.what;
        EXPECT_EQ(ListedUnder("B32"), c.b32) << c.what;
        EXPECT_EQ(RecordLabels(), c.records) << c.what;
        EXPECT_FALSE(HasFile("c/ZAREL/specials.txt")) << c.what;
        EXPECT_FALSE(HasFile("c/ZAREL/specialb.txt")) << c.what;
    }
}

TEST_F(RsiScanTest, TheBuySideCallRecordsNoHitButWritesTheLists) {
    PutLevels("40", nullptr);  // today's RSI 60 > 40
    LoadZigzag(210);
    SetDay(205, 11, 8, 10.5);
    SetDay(210, 12, 9, 11.5);
    ScanB32S32RsiDivergence(1);
    EXPECT_EQ(ListedUnder("S32"), Listed{});
    EXPECT_EQ(ListedUnder("B32"), Listed{});
    EXPECT_EQ(RecordLabels(), "");
    EXPECT_EQ(ListLines("specials.txt"), 1);
}

}  // namespace
