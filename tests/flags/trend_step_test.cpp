// The trend step's own series and the record values it leaves for every
// later record of the stock.
#include "flags/flags.h"
#include "flags/trend_step.h"
#include "shared/price_windows.h"
#include "shared/shared_data.h"
#include "test_support.h"

namespace {

constexpr int kN = 120;

class TrendStepTest : public DriveTest {
protected:
    // A small history of 120 days, worked by hand below:
    //   Close[d] = 100 + d (101..219 on days 1..119), Close[120] = 170;
    //   High = Close + 1, Low = Close - 1;
    //   Obv[d] = 1000 + 10 d, Obv[120] = 1455;  Ipa[d] = -10 d, Ipa[120] = -455;
    //   Ma21[120] = 160, Ip21[119] = Ip21[120] = 0.1234.
    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/ZAREL/X");  // the step appends to its lists there
        MakeHistory();
    }
    static void MakeHistory() {
        ResetSharedData();
        S.StockFolder = "C:\\ZAREL\\X";
        S.Symbol = "ACME";
        S.DayCount = kN;
        LowsAndHighsWriter prices;
        for (int d = 1; d <= kN; ++d) {
            const double close = d < kN ? 100 + d : 170;
            S.Close[d] = close;
            prices.High[d] = close + 1;
            prices.Low[d] = close - 1;
            S.Obv[d] = d < kN ? 1000 + 10 * d : 1455;
            S.Ipa[d] = d < kN ? -10 * d : -455;
        }
        S.Ma21[kN] = 160;
        S.Ip21[kN - 1] = 0.1234;
        S.Ip21[kN] = 0.1234;
    }
};

TEST_F(TrendStepTest, OwnAverageAndStochastic) {
    TrendStochPctD[5] = 7;  // left by an earlier stock: emptied
    WriteTrendFlagLists();

    // 50-day average: days 1..50 hold 101..150 -> 125.5; day 51 126.5.
    // Day 120: closes 171..219 (days 71..119) sum 9555, plus 170 -> 9725 / 50.
    EXPECT_TRUE(TrendMa50[49].empty());
    EXPECT_DOUBLE_EQ(TrendMa50[50], 125.5);
    EXPECT_DOUBLE_EQ(TrendMa50[51], 126.5);
    EXPECT_DOUBLE_EQ(TrendMa50[kN], 194.5);

    EXPECT_TRUE(TrendStochPctD[5].empty());
    EXPECT_TRUE(TrendStochPctD[19].empty());
    EXPECT_TRUE(TrendStochLowestLow[19].empty());
    // Day 20: LL = Low[1] = 100, HH = High[20] = 121; days 19 and 18 have no
    // window, so they add their closes 119 and 118 to S1 and nothing to S2:
    // S1 = 20 + 119 + 118 = 257, S2 = 21.
    EXPECT_EQ(double(TrendStochLowestLow[20]), 100);
    EXPECT_EQ(double(TrendStochHighestHigh[20]), 121);
    EXPECT_DOUBLE_EQ(TrendStochPctD[20], 100 * (257.0 / 21.0));
    // Day 21: S1 = 20 + 20 + 119 = 159, S2 = 21 + 21 = 42.
    EXPECT_DOUBLE_EQ(TrendStochPctD[21], 100 * (159.0 / 42.0));
    // From day 22 on (rising closes): each day's close is 20 above LL, HH 21 above.
    EXPECT_DOUBLE_EQ(TrendStochPctD[22], 100 * (60.0 / 63.0));
    EXPECT_DOUBLE_EQ(TrendStochPctD[kN - 2], 100 * (60.0 / 63.0));  // not rounded
    // Day 119 is rounded: 95.2380952... -> 95.238.
    EXPECT_DOUBLE_EQ(TrendStochPctD[kN - 1], 95.238);
    // Day 120: LL = Low[120] = 169, HH = High[119] = 220: 1 and 51, with days
    // 119 and 118 (20 and 21 each): 100 * (41 / 93) = 44.0860215... -> 44.086.
    EXPECT_EQ(double(TrendStochLowestLow[kN]), 169);
    EXPECT_EQ(double(TrendStochHighestHigh[kN]), 220);
    EXPECT_DOUBLE_EQ(TrendStochPctD[kN], 44.086);
}

TEST_F(TrendStepTest, RecordValues) {
    WriteTrendFlagLists();
    // Days 21..120: close 121..219 and 170 -> (170 - 121) / (219 - 121) = 0.5.
    EXPECT_DOUBLE_EQ(S.PricePct, 0.5);
    // OBV 1210..2190, newest 1455 -> 245 / 980 = 0.25.
    EXPECT_DOUBLE_EQ(S.ObvPct, 0.25);
    // IPA -1190..-210, newest -455; the highest is widened to -209.9999:
    // (-455 + 1190) / (-209.9999 + 1190) = 735 / 980.0001 = 0.7499999... -> 0.75.
    EXPECT_DOUBLE_EQ(S.IpaPct, 0.75);
    EXPECT_DOUBLE_EQ(S.DayChange, -49);          // 170 - 219
    EXPECT_DOUBLE_EQ(S.Ip21[kN], 0.123);         // rounded in place
    EXPECT_DOUBLE_EQ(S.Ip21[kN - 1], 0.1234);    // other days unchanged
    EXPECT_DOUBLE_EQ(S.LaMa, 1.06);              // 170 / 160 = 1.0625 -> 1.06
}

TEST_F(TrendStepTest, RangePositionCases) {
    struct Case {
        const char* what;
        void (*prepare)();
        double price, obv, ipa;
    };
    const Case cases[] = {
        {"flat close (and OBV): both positions 0, IPA as usual",
         [] {
             for (int d = 1; d <= kN; ++d) S.Close[d] = 150, S.Obv[d] = 5000;
         },
         0, 0, 0.75},
        {"flat OBV alone also zeroes the close position",
         [] {
             for (int d = 1; d <= kN; ++d) S.Obv[d] = 5000;
         },
         0, 0, 0.75},
        {"OBV of 1021000..1119000, newest 1060000: the lowest stays at the start 999999",
         [] {
             for (int d = 1; d <= kN; ++d) S.Obv[d] = 1000000 + 1000 * d;
             S.Obv[kN] = 1060000;
         },
         // (1060000 - 999999) / (1119000 - 999999) = 60001 / 119001 = 0.50421...
         0.5, 0.504, 0.75},
        {"closes above 99999: the lowest close stays at the start 99999",
         [] {
             for (int d = 1; d <= kN; ++d) S.Close[d] = 100000 + d;
             S.Close[kN] = 100100;
         },
         // (100100 - 99999) / (100119 - 99999) = 101 / 120 = 0.841666... -> 0.842
         0.842, 0.25, 0.75},
        {"flat IPA: the widened range puts it at 0",
         [] {
             for (int d = 1; d <= kN; ++d) S.Ipa[d] = 500;
         },
         0.5, 0.25, 0},
        {"flat IPA too large to widen by 0.0001: the lowest drops by 1",
         [] {
             for (int d = 1; d <= kN; ++d) S.Ipa[d] = 1e13;
         },
         // (1E13 - (1E13 - 1)) / (1E13 - (1E13 - 1)) = 1
         0.5, 0.25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeHistory();
        c.prepare();
        WriteTrendFlagLists();
        EXPECT_FALSE(S.PricePct.empty());  // an Empty position becomes the number 0
        EXPECT_FALSE(S.ObvPct.empty());
        EXPECT_DOUBLE_EQ(S.PricePct, c.price);
        EXPECT_DOUBLE_EQ(S.ObvPct, c.obv);
        EXPECT_DOUBLE_EQ(S.IpaPct, c.ipa);
    }
}

TEST_F(TrendStepTest, DayChangeHalfwayRoundsUp) {
    // Int rounds down below zero too: -0.0625 -> -0.062, +0.0625 -> 0.063.
    S.Close[kN - 1] = 219;
    S.Close[kN] = 218.9375;
    WriteTrendFlagLists();
    EXPECT_DOUBLE_EQ(S.DayChange, -0.062);
    S.Close[kN] = 219.0625;
    WriteTrendFlagLists();
    EXPECT_DOUBLE_EQ(S.DayChange, 0.063);
}

// The 20-day searches start from 9999999 (lowest low) and -999999 (highest
// high) and keep the start value when no day passes it.
TEST_F(TrendStepTest, StochasticSearchesKeepTheirStartValues) {
    struct Case {
        double low, high, lowestLow, highestHigh;
    } cases[] = {
        {2e7, 2e7 + 2, 9999999, 2e7 + 2},
        {-3e6, -2e6, -3e6, -999999},
    };
    for (const Case& c : cases) {
        MakeHistory();
        LowsAndHighsWriter prices;
        for (int d = 1; d <= kN; ++d) prices.Low[d] = c.low, prices.High[d] = c.high, S.Close[d] = (c.low + c.high) / 2;
        WriteTrendFlagLists();
        EXPECT_EQ(double(TrendStochLowestLow[kN]), c.lowestLow) << c.low;
        EXPECT_EQ(double(TrendStochHighestHigh[kN]), c.highestHigh) << c.high;
    }
}

TEST_F(TrendStepTest, FlatStochasticWindowGivesZero) {
    // High = Low = Close on every day: S2 is 0, so %D is the number 0.
    LowsAndHighsWriter prices;
    for (int d = 1; d <= kN; ++d) prices.High[d] = prices.Low[d] = S.Close[d] = 150;
    WriteTrendFlagLists();
    EXPECT_FALSE(TrendStochPctD[kN].empty());
    EXPECT_EQ(double(TrendStochPctD[kN]), 0);
    EXPECT_EQ(double(TrendStochPctD[kN - 1]), 0);
    EXPECT_EQ(double(TrendStochPctD[50]), 0);
}

TEST_F(TrendStepTest, NoTwentyOneDayAverageKeepsTheSeriesStepValues) {
    S.Ma21[kN].clear();
    S.PricePct = 55;  // integer percents of the series step
    S.ObvPct = 40;
    S.IpaPct = 12;
    S.DayChange = -49;
    S.LaMa = 1.1;
    TrendStochPctD[kN] = 33;  // an earlier stock's value: not touched either
    WriteTrendFlagLists();
    EXPECT_DOUBLE_EQ(TrendMa50[kN], 194.5);  // the own average comes first
    EXPECT_EQ(double(S.PricePct), 55);
    EXPECT_EQ(double(S.ObvPct), 40);
    EXPECT_EQ(double(S.IpaPct), 12);
    EXPECT_DOUBLE_EQ(S.Ip21[kN], 0.1234);
    EXPECT_DOUBLE_EQ(S.LaMa, 1.1);
    EXPECT_EQ(double(TrendStochPctD[kN]), 33);
}

}  // namespace
