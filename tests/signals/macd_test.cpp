#include <optional>
#include <string>

#include "random_days.h"
#include "signals/signals.h"
#include "test_support.h"

namespace {

class MacdTest : public DriveTest {};

bool SameParameters(const MacdParameters& a, const MacdParameters& b) {
    return a.SellFastFactor == b.SellFastFactor && a.SellSlowFactor == b.SellSlowFactor &&
           a.BuyFastFactor == b.BuyFastFactor && a.BuySlowFactor == b.BuySlowFactor &&
           a.SellSignalPeriod == b.SellSignalPeriod && a.BuySignalPeriod == b.BuySignalPeriod;
}

TEST_F(MacdTest, ParameterFile) {
    const MacdParameters defaults{0.22, 0.11, 0.15, 0.075, 9, 9};
    const MacdParameters custom{0.3, 0.2, 0.1, 0.05, 5, 12};
    struct Case {
        const char* what;
        std::optional<std::string> file;
        MacdParameters expected;
    } cases[] = {
        {"no file", std::nullopt, defaults},
        {"one line", "0.3,0.2,0.1,0.05,5,12\r\n", custom},
        {"six lines", "0.3\r\n0.2\r\n0.1\r\n0.05\r\n5\r\n12\r\n", custom},
        {"no line end, blanks around fields", " .3 , .2,.1,  .05,5,12", custom},
        {"seven numbers", "0.3,0.2,0.1,0.05,5,12,99\r\n", custom},
        {"five numbers", "0.3,0.2,0.1,0.05,5\r\n", defaults},
        {"five numbers and a blank line", "0.3,0.2,0.1,0.05,5\r\n\r\n", defaults},
        {"a text field", "0.3,0.2,fast,0.05,5,12\r\n", defaults},
        {"sell period 0", "0.3,0.2,0.1,0.05,0,12\r\n", defaults},
        {"buy period -1", "0.3,0.2,0.1,0.05,5,-1\r\n", defaults},
        {"period below 1", "0.3,0.2,0.1,0.05,5,0.99\r\n", defaults},
        {"period 1", "0.3,0.2,0.1,0.05,1,1\r\n", {0.3, 0.2, 0.1, 0.05, 1, 1}},
        {"empty file", "", defaults},
        // Smoothing factors outside (0, 1] would make the averages grow without bound.
        {"factors of 20", "20,20,20,20,9,9\r\n", defaults},
        {"sell fast 0", "0,0.2,0.1,0.05,5,12\r\n", defaults},
        {"sell slow above 1", "0.3,1.01,0.1,0.05,5,12\r\n", defaults},
        {"buy fast negative", "0.3,0.2,-0.1,0.05,5,12\r\n", defaults},
        {"buy slow 2", "0.3,0.2,0.1,2,5,12\r\n", defaults},
        {"factors of 1", "1,1,1,1,5,12\r\n", {1, 1, 1, 1, 5, 12}},
    };
    for (const auto& c : cases) {
        DeleteFile("c:\\stocks\\macdparm.par");
        if (c.file) PutFile("c/stocks/macdparm.par", *c.file);
        EXPECT_TRUE(SameParameters(ReadMacdParameters(), c.expected)) << c.what;
    }
}

TEST_F(MacdTest, LinesOnThreeCloses) {
    // Sell side (.22, .11, 9), k = .2:
    //   F = 10, 10.22, .22 * 1.78 + 10.22 = 10.6116
    //   L = 10, 10.11, .11 * 1.89 + 10.11 = 10.3179
    //   M = 0, .11, .2937;  G = 0, .2 * .11 = .022, .2 * .2937 + .8 * .022 = .07634
    // Buy side (.15, .075, 9):
    //   F = 10, 10.15, .15 * 1.85 + 10.15 = 10.4275
    //   L = 10, 10.075, .075 * 1.925 + 10.075 = 10.219375
    //   M = 0, .075, .208125;  G = 0, .015, .2 * .208125 + .8 * .015 = .053625
    S.DayCount = 3;
    S.Close[1] = 10;
    S.Close[2] = 11;
    S.Close[3] = 12;
    const MacdParameters p = ReadMacdParameters();
    const MacdLines sell = ComputeMacdLines(p.SellFastFactor, p.SellSlowFactor, p.SellSignalPeriod);
    const MacdLines buy = ComputeMacdLines(p.BuyFastFactor, p.BuySlowFactor, p.BuySignalPeriod);
    struct Case {
        const DaySeries& series;
        double d1, d2, d3;
    } cases[] = {
        {sell.Fast, 10, 10.22, 10.6116}, {sell.Slow, 10, 10.11, 10.3179},
        {sell.Macd, 0, 0.11, 0.2937},    {sell.Signal, 0, 0.022, 0.07634},
        {buy.Fast, 10, 10.15, 10.4275},  {buy.Slow, 10, 10.075, 10.219375},
        {buy.Macd, 0, 0.075, 0.208125},  {buy.Signal, 0, 0.015, 0.053625},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.series[1], c.d1, 1e-12);
        EXPECT_NEAR(c.series[2], c.d2, 1e-12);
        EXPECT_NEAR(c.series[3], c.d3, 1e-12);
    }
    EXPECT_EQ(sell.Macd[1], 0.0);
    EXPECT_EQ(sell.Signal[1], 0.0);
}

TEST_F(MacdTest, ConstantCloseAndSignalPeriodOne) {
    S.DayCount = 200;
    for (int d = 1; d <= 200; ++d) S.Close[d] = 37.125;
    const MacdLines flat = ComputeMacdLines(0.22, 0.11, 9);
    for (int d = 1; d <= 200; ++d) {
        EXPECT_EQ(flat.Macd[d], 0.0) << d;
        EXPECT_EQ(flat.Signal[d], 0.0) << d;
    }
    // Period 1: k = 1, so the signal line is the MACD line itself.
    for (int d = 1; d <= 200; ++d) S.Close[d] = 10 + (d % 7) * 0.37;
    const MacdLines same = ComputeMacdLines(0.22, 0.11, 1);
    for (int d = 1; d <= 200; ++d) EXPECT_EQ(same.Signal[d], same.Macd[d]) << d;
}

TEST_F(MacdTest, LinesEqualTheDayByDayFormulasBitForBit) {
    // Each day's four values by the written formulas, each read back from the
    // day before in its series; every slot and every set mark must agree,
    // over histories of every length up to the last slot (none and one day
    // among them), in new lines and in lines filled again in place after
    // those of a longer history.
    RandomDays random(20261215);
    MacdLines reused;
    for (DaySeries* line : {&reused.Fast, &reused.Slow, &reused.Macd, &reused.Signal})
        for (int d = 0; d <= DaySeries::kLast; ++d) (*line)[d] = 99;
    for (int round = 0; round < 12; ++round) {
        const int n = round % 3 == 0 ? DaySeries::kLast : round < 3 ? round - 1 : 23 * round;
        S.DayCount = n;
        for (int d = 0; d <= DaySeries::kLast; ++d) S.Close[d] = d <= n ? 50 + random.Next(round % 2 == 0) : 0.0;
        const double fastFactor = 0.22, slowFactor = round % 2 == 0 ? 0.11 : 0.075, period = 9 + round % 4;
        MacdLines plain;
        DaySeries &f = plain.Fast, &l = plain.Slow, &m = plain.Macd, &g = plain.Signal;
        f[1] = S.Close[1];
        l[1] = S.Close[1];
        if (n >= 1) m[1] = f[1] - l[1];
        const double k = 2 / (period + 1);
        g[1] = m[1];
        for (int d = 2; d <= n; ++d) {
            f[d] = fastFactor * (S.Close[d] - f[d - 1]) + f[d - 1];
            l[d] = slowFactor * (S.Close[d] - l[d - 1]) + l[d - 1];
            m[d] = f[d] - l[d];
            g[d] = k * m[d] + (1 - k) * g[d - 1];
        }
        const MacdLines lines = ComputeMacdLines(fastFactor, slowFactor, period);
        FillMacdLines({fastFactor, slowFactor, period}, reused);
        for (const MacdLines* got : {&lines, static_cast<const MacdLines*>(&reused)})
            ASSERT_TRUE(SameMacdLines(*got, plain)) << "round " << round << (got == &lines ? " new" : " reused");
    }
}

TEST_F(MacdTest, SideLinesKeptForTheStockWhileOpen) {
    const auto wander = [](int shift) {
        S.DayCount = 270;
        for (int d = 1; d <= 270; ++d) S.Close[d] = 40 + (d * 7 + shift) % 11 * 0.5;
    };
    const auto fresh = [](const MacdSet& set) {
        return ComputeMacdLines(set.fastFactor, set.slowFactor, set.signalPeriod);
    };
    const MacdParameters defaults;
    wander(0);
    {
        // Nothing open: every request computes from today's closes, and
        // lines handed out stay as they were while their reader holds them.
        const MacdLines first = fresh(defaults.Sell());
        const HeldMacdLines before = SideMacdLines(MacdSide::Sell);
        EXPECT_TRUE(SameMacdLines(*before, first));
        wander(3);
        EXPECT_TRUE(SameMacdLines(*SideMacdLines(MacdSide::Sell), fresh(defaults.Sell())));
        EXPECT_TRUE(SameMacdLines(*before, first)) << "held lines written by a later request";
    }
    for (int stock = 0; stock < 2; ++stock) {
        // Each stock's lines are its own: the first stock's are gone with it.
        wander(stock);
        const StockMacdLines kept;
        const HeldMacdLines sell = SideMacdLines(MacdSide::Sell);
        const HeldMacdLines buy = SideMacdLines(MacdSide::Buy);
        EXPECT_TRUE(SameMacdLines(*sell, fresh(defaults.Sell()))) << stock;
        EXPECT_TRUE(SameMacdLines(*buy, fresh(defaults.Buy()))) << stock;
        EXPECT_EQ(SideMacdLines(MacdSide::Sell), sell) << stock << ": read again, not computed";
        EXPECT_NE(sell, buy) << stock;
    }
    {
        // Equal sets on both sides: one computation, read by both.
        PutFile("c/stocks/macdparm.par", "0.3,0.2,0.3,0.2,5,5\r\n");
        const StockMacdLines kept;
        const HeldMacdLines sell = SideMacdLines(MacdSide::Sell);
        const HeldMacdLines buy = SideMacdLines(MacdSide::Buy);
        EXPECT_EQ(buy, sell);
        EXPECT_TRUE(SameMacdLines(*sell, fresh({0.3, 0.2, 5})));
        // A set changed while the stock is open gives its own lines, and the
        // buy side's lines, the sell side's slot, stay as they were handed out.
        PutFile("c/stocks/macdparm.par", "0.25,0.2,0.3,0.2,5,5\r\n");
        EXPECT_TRUE(SameMacdLines(*SideMacdLines(MacdSide::Sell), fresh({0.25, 0.2, 5})));
        EXPECT_TRUE(SameMacdLines(*buy, fresh({0.3, 0.2, 5}))) << "held lines written by the other side's request";
        EXPECT_TRUE(SameMacdLines(*SideMacdLines(MacdSide::Buy), fresh({0.3, 0.2, 5})));
    }
}

}  // namespace
