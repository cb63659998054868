// The shared stochastic: its one-pass window extremes against a fresh search
// of every window, the %D sums over days before the first day, and the
// named differences of the steps' forms.
#include "shared/stochastic.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "shared/bounds.h"
#include "shared/price_windows.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {

class SharedStochasticTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedData(); }

    // A wandering history of n days with repeated values; days 40..49 lie
    // wholly above the low search's start value and wholly below the high
    // search's, so windows inside them keep the start values.
    static void Wander(int n) {
        S.DayCount = n;
        double v = 50;
        LowsAndHighsWriter prices;
        for (int d = 1; d <= n; ++d) {
            v = v + ((d * 7) % 5) - 2;  // steps 0, +2, -1, +1, -2 in turn
            const bool outside = d >= 40 && d <= 49;
            prices.Low[d] = outside ? 2e7 + v : v - 1;
            prices.High[d] = outside ? -2e6 - v : v + 1;
            S.Close[d] = v;
        }
    }

    DaySeries ll, hh, k, pctD;
    StochasticLines Lines() { return {ll, hh, &k, pctD}; }
};

TEST_F(SharedStochasticTest, LinesEqualAFreshSearchOfEveryWindow) {
    Wander(120);
    for (int p : {4, 5, 20}) {
        for (int first : {p, p + 7}) {
            EmptyStochasticLines(Lines());
            const StochasticForm form{.period = p,
                                      .firstDay = first};
            ComputeStochastic(form, HundredfoldThenDivided, HundredfoldQuotient, 110, Lines());
            // Reference extremes, 0 before the first day as the sums read them.
            auto low = [&](int d) { return d < first ? 0.0 : LowestOf(S.Low, d - p + 1, d, kNines7); };
            auto high = [&](int d) { return d < first ? 0.0 : HighestOf(S.High, d - p + 1, d, -kNines6); };
            EXPECT_TRUE(ll[first - 1].empty()) << p << " " << first;
            EXPECT_TRUE(pctD[111].empty()) << p << " " << first;
            for (int d = first; d <= 110; ++d) {
                ASSERT_EQ(double(ll[d]), low(d)) << p << " " << first << " day " << d;
                ASSERT_EQ(double(hh[d]), high(d)) << p << " " << first << " day " << d;
                const double range = high(d) - low(d);
                EXPECT_EQ(double(k[d]), range == 0 ? 0.0 : 100 * (S.Close[d] - low(d)) / range) << d;
                double u = 0, v = 0;
                for (int j = d; j >= d - 2; --j) {
                    u = u + (S.Close[j] - low(j));
                    v = v + (high(j) - low(j));
                }
                EXPECT_EQ(double(pctD[d]), v == 0 ? 0.0 : 100 * (u / v)) << p << " " << first << " day " << d;
            }
            if (p > 5) continue;
            EXPECT_EQ(double(ll[45]), kNines7);  // every low of the window above the start value
            EXPECT_EQ(double(hh[45]), -kNines6);
        }
    }
}

TEST_F(SharedStochasticTest, AFlatWindowIsWidenedSkippedOrLeftFlat) {
    // Days 1..10 flat at 50 (close 50.005 on day 10), period 3: day 10's
    // window has no range.  %K and %D are marked 7 beforehand.
    S.DayCount = 10;
    LowsAndHighsWriter prices;
    for (int d = 1; d <= 10; ++d) prices.Low[d] = prices.High[d] = S.Close[d] = 50;
    S.Close[10] = 50.005;
    struct Case {
        const char* name;
        double widen;
        bool skip;
        double hh, k, pctD;
    };
    // Days 8 to 10 are all widened; days 8 and 9 close on their low.
    const double high = 50 + 0.01, range = high - 50, above = S.Close[10] - 50;
    const Case cases[] = {
        {"left flat: %K and %D of 0", 0, false, 50, 0, 0},
        {"widened: the high raised first", 0.01, false, high, 100 * above / range,
         100 * (above / ((range + range) + range))},
        {"skipped: %K and %D keep what they held", 0, true, 50, 7, 7},
    };
    for (const Case& c : cases) {
        EmptyStochasticLines(Lines());
        k[10] = 7;
        pctD[10] = 7;
        const StochasticForm form{.period = 3,
                                  .firstDay = 5,
                                  .flatWiden = c.widen,
                                  .skipFlat = c.skip};
        ComputeStochastic(form, HundredfoldThenDivided, HundredfoldQuotient, 10, Lines());
        EXPECT_EQ(double(ll[10]), 50) << c.name;
        EXPECT_EQ(double(hh[10]), c.hh) << c.name;
        EXPECT_EQ(double(k[10]), c.k) << c.name;
        EXPECT_EQ(double(pctD[10]), c.pctD) << c.name;
    }
}

TEST_F(SharedStochasticTest, TwentyDayStochasticEmptiesItsLinesAndLeavesPctK) {
    Wander(60);
    for (int d = 1; d <= kLastSeriesDay; ++d) {
        ll[d] = hh[d] = pctD[d] = 0.0;
        k[d] = 7;
    }
    Stochastic20(HundredfoldThenDivided, 60, Lines());
    EXPECT_TRUE(ll[19].empty());
    EXPECT_TRUE(pctD[61].empty());
    EXPECT_TRUE(hh[kLastSeriesDay].empty());
    EXPECT_EQ(double(k[30]), 7);
    // Days 18 and 19 count 0 in the sums of day 20.
    const double u = (S.Close[20] - ll[20]) + S.Close[19] + S.Close[18];
    EXPECT_EQ(double(pctD[20]), 100 * u / (hh[20] - ll[20]));

    ZeroStochasticLines(Lines());
    EXPECT_FALSE(ll[5].empty());
    EXPECT_EQ(double(k[kLastSeriesDay]), 0);
}

// The lines of a stochastic while one stock's windows are kept, against the
// same stochastic with none kept: the same bits whatever the order of the
// periods, first days and last days read, a widened window's high never kept,
// more periods than the store holds, and a stock's windows forgotten with it.
TEST_F(SharedStochasticTest, KeptWindowsGiveTheLinesOfAFreshSearch) {
    struct Read {
        int period, firstDay, last;
        double widen;
    };
    const Read reads[] = {
        {20, 200, 250, 0.000001}, {20, 20, 250, 0}, {20, 20, 270, 0.01}, {20, 22, 270, 0}, {5, 5, 120, 0.01},
        {5, 200, 270, 0.00001},   {5, 5, 270, 0},   {50, 50, 270, 0},    {90, 90, 270, 0}, {3, 3, 270, 0.01},
        {4, 4, 270, 0},           {6, 6, 270, 0},   {7, 7, 270, 0},      {8, 8, 270, 0},   {9, 9, 270, 0},
        {10, 10, 270, 0},         {5, 9, 270, 0.01}, {90, 90, 200, 0},
    };
    const auto lines = [](const Read& r) {
        DaySeries ll, hh, k, pctD;
        const StochasticForm form{.period = r.period,
                                  .firstDay = r.firstDay,
                                  .flatWiden = r.widen};
        ComputeStochastic(form, HundredfoldThenDivided, HundredfoldQuotient, r.last, {ll, hh, &k, pctD});
        return std::array<DaySeries, 4>{ll, hh, k, pctD};
    };
    const auto same = [](const std::array<DaySeries, 4>& a, const std::array<DaySeries, 4>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            for (int d = 1; d <= kLastSeriesDay; ++d)
                if (std::memcmp(&a[i][d], &b[i][d], sizeof(Value)) != 0) return false;
        return true;
    };
    for (int stock = 0; stock < 2; ++stock) {
        Wander(270);
        {
            LowsAndHighsWriter prices;
            // The second stock's prices differ from the first's on every day.
            for (int d = 1; d <= 270 && stock == 1; ++d) {
                prices.Low[d] = S.Low[d] + d % 3;
                prices.High[d] = S.High[d] + 2 * (d % 4);
            }
            // A flat stretch, which the widening forms raise.
            for (int d = 100; d <= 130; ++d) prices.Low[d] = prices.High[d] = S.Close[d] = 60;
        }
        std::vector<std::array<DaySeries, 4>> fresh;
        for (const Read& r : reads) fresh.push_back(lines(r));
        const StockPriceWindows kept;
        for (size_t i = 0; i < std::size(reads); ++i)
            EXPECT_TRUE(same(lines(reads[i]), fresh[i])) << "stock " << stock << " read " << i;
    }
}

}  // namespace
