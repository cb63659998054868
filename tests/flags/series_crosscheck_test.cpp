// The series step against independent arithmetic: every average summed
// afresh over its window, OBV counted from the closes, the stochastic from
// window minima and maxima, on a pseudo-random stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "flags/flags.h"
#include "shared/numtext.h"
#include "stock_fixture.h"

namespace {
// A reproducible random walk of 250 days with ranges and volumes of all sizes.
class RandomWalk {
public:
    // Advances the 64-bit state by a multiply and add that wrap around, then keeps only its top 53
    // bits, which a double holds exactly, so each draw is below 1 and the whole walk is
    // reproducible.
    double Next() {  // uniform in [0, 1)
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state_ >> 11) / 9007199254740992.0;
    }

private:
    // A fixed seed, so every fixture builds the same walk and each run checks the same numbers.
    std::uint64_t state_ = 12345;
};

// Long enough for the 200-day average and for the %D checks that start at day 202.
constexpr int kDays = 250;

// Sums days first..last inclusive afresh; callers keep first <= last so the divisor is never zero,
// e.g. days 230..250 divide by 21.
double WindowMean(const DaySeries& x, int first, int last) {
    double sum = 0;
    for (int d = first; d <= last; ++d) sum += x[d];
    return sum / (last - first + 1);
}

// The tolerance is relative for values above 1 in size and 1e-9 absolute below that, so both large
// volume averages and small ratios are held to about nine digits.
void ExpectClose(double actual, double expected, const char* what, int day) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what << " day " << day;
}
}  // namespace

class CrossCheckTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        RandomWalk r;
        double price = 40;
        LoadStock("RND", kDays, [&](int) {
            // The price moves by up to 4% either way a day and never drops under 1; high and low
            // lie up to 5% around it, the close between them, and the volume is a whole number of
            // at least 1000.
            price = std::max(1.0, price * (1 + (r.Next() - 0.5) * 0.08));
            const double low = price * (1 - r.Next() * 0.05), high = price * (1 + r.Next() * 0.05);
            const double close = low + (high - low) * r.Next();
            return Bar{std::floor(1000 + r.Next() * 900000), high, low, close};
        });
        for (int d = 52; d <= kDays; ++d) S.DjiChange[d] = (r.Next() - 0.5) * 0.2;
        // Runs the step under test once; every test reads only the series it leaves in S.
        ComputeSeriesAndWriteCoreLists();
    }
};

TEST_F(CrossCheckTest, MovingAveragesMatchWindowSums) {
    struct Average {
        const DaySeries& series;
        int window;
        const char* name;
    } averages[] = {{S.Ma21, 21, "Ma21"}, {S.Ma50, 50, "Ma50"}, {S.Ma30Wk, 149, "Ma30Wk"},
                    {S.Ma200, 200, "Ma200"}};
    for (const Average& a : averages) {
        // The day before the first full window stays empty, so no average is formed from partial
        // data.
        EXPECT_TRUE(a.series[a.window - 1].empty()) << a.name;
        for (int d = a.window; d <= kDays; ++d) ExpectClose(a.series[d], WindowMean(S.Close, d - a.window + 1, d), a.name, d);
    }
    for (int d = 50; d <= kDays; ++d) ExpectClose(S.VolumeMa50[d], WindowMean(S.Volume, d - 49, d), "VolumeMa50", d);
}

TEST_F(CrossCheckTest, ObvAndTwentyOneDayMeasures) {
    // highestBefore starts below any OBV, so it ends as the highest OBV of days 2..kDays-1.
    double obv = 0, highestBefore = -1e300;
    for (int d = 2; d <= kDays; ++d) {
        if (S.Close[d] > S.Close[d - 1]) obv += S.Volume[d];
        if (S.Close[d] < S.Close[d - 1]) obv -= S.Volume[d];
        EXPECT_EQ(S.Obv[d], obv) << d;  // whole volumes: exact
        if (d < kDays) highestBefore = std::max(highestBefore, obv);
    }
    // A tie with an earlier high gives NO; only a strictly higher last day gives YES.
    EXPECT_EQ(S.ObvNewHigh, obv > highestBefore ? "YES" : "NO");

    for (int d = 22; d <= kDays; ++d) {
        double volume = 0, accum = 0;
        for (int j = d - 20; j <= d; ++j) volume += S.Volume[j], accum += S.DailyAccum[j];
        // Both measures use the 21 days d-20..d; Op21 divides the OBV change since day d-21 by
        // their volume, so for d = 22 that is the change since day 1.
        ExpectClose(S.Op21[d], (S.Obv[d] - S.Obv[d - 21]) / volume, "Op21", d);
        const double ip21 = accum / volume;
        // Only the last day is rounded, first to 3 decimals and then to 2.
        ExpectClose(S.Ip21[d], d == kDays ? RoundTo(RoundTo(ip21, 3), 2) : ip21, "Ip21", d);
    }
    // Starts at day 41, the first day whose 21-day window holds only full Ip21 values; the last
    // day is not compared.
    for (int d = 41; d < kDays; ++d) ExpectClose(S.KoviLine[d], WindowMean(S.Ip21, d - 20, d), "KoviLine", d);
    for (int d = 51; d <= kDays; ++d) {
        const double change = (S.Close[d] - S.Close[d - 50]) / S.Close[d - 50] - S.DjiChange[d];
        // Itrs is rounded to 3 decimals, hence the half-unit tolerance here and the check below
        // that it is a multiple of .001.
        EXPECT_NEAR(S.Itrs[d], change, 0.0005 + 1e-12) << d;
        EXPECT_EQ(S.Itrs[d], std::round(S.Itrs[d] * 1000) / 1000) << d;
    }
}

TEST_F(CrossCheckTest, StochasticFromWindowExtremes) {
    auto pctK = [](int p, int d) {
        double ll = 1e300, hh = -1e300;
        for (int j = d - p + 1; j <= d; ++j) ll = std::min<double>(ll, S.Low[j]), hh = std::max<double>(hh, S.High[j]);
        // The close's place between the lowest low and the highest high of the p days ending on
        // day d, in percent.
        return 100 * (S.Close[d] - ll) / (hh - ll);
    };
    // Sums the numerators and denominators of days d-2..d before dividing, which differs from
    // averaging three %K values.
    auto pctD = [](int p, int d) {
        double a = 0, b = 0;
        for (int k = d - 2; k <= d; ++k) {
            double ll = 1e300, hh = -1e300;
            for (int j = k - p + 1; j <= k; ++j)
                ll = std::min<double>(ll, S.Low[j]), hh = std::max<double>(hh, S.High[j]);
            a += S.Close[k] - ll;
            b += hh - ll;
        }
        return 100 * a / b;
    };
    // The shared %D holds the 20-day values; the last two rounded to 3 decimals.
    for (int d = 202; d <= kDays - 2; ++d) ExpectClose(S.StochPctD[d], pctD(20, d), "20-day %D", d);
    EXPECT_NEAR(S.StochPctD[kDays], pctD(20, kDays), 0.0005 + 1e-9);
    EXPECT_NEAR(S.StochPctD[kDays - 1], pctD(20, kDays - 1), 0.0005 + 1e-9);
    // Each single-day value is rounded half up to a whole number.
    EXPECT_EQ(S.PctK20Today, std::floor(pctK(20, kDays) + 0.5));
    EXPECT_EQ(S.PctK5Today, std::floor(pctK(5, kDays) + 0.5));
    EXPECT_EQ(S.PctK5Yesterday, std::floor(pctK(5, kDays - 1) + 0.5));
    EXPECT_EQ(S.PctD5Today, std::floor(pctD(5, kDays) + 0.5));
    EXPECT_EQ(S.PctD5Yesterday, std::floor(pctD(5, kDays - 1) + 0.5));
}

TEST_F(CrossCheckTest, CountsAndRangePositions) {
    int ai200 = 0, ai50 = 0;
    for (int d = kDays - 199; d <= kDays; ++d) ai200 += S.Ip21[d] > 0;
    for (int d = kDays - 49; d <= kDays; ++d) ai50 += S.Ip21[d] > 0;
    // Keeps the count check from passing on zeros alone.
    ASSERT_GT(ai50, 0);
    EXPECT_EQ(S.Ai200, ai200);
    EXPECT_EQ(S.Ai50, ai50);
    // The closes of this walk lie well inside the start values of the close
    // range search, so the position is that of the window's own extremes.
    auto position = [](const DaySeries& x) {
        // The last value's place within the range of the last 100 days, in percent, rounded half
        // up.
        double lo = 1e300, hi = -1e300;
        for (int d = kDays - 99; d <= kDays; ++d) lo = std::min<double>(lo, x[d]), hi = std::max<double>(hi, x[d]);
        return std::floor((x[kDays] - lo) / (hi - lo) * 100 + 0.5);
    };
    EXPECT_EQ(S.PricePct, position(S.Close));
    // The last close over its 21-day average, rounded to 2 decimals.
    EXPECT_EQ(S.LaMa, RoundTo(S.Close[kDays] / WindowMean(S.Close, kDays - 20, kDays), 2));
}
