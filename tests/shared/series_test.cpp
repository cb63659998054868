#include "shared/series.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

TEST(DaySeries, CheckedAccessAndEmpty) {
    DaySeries s;
    EXPECT_TRUE(s[5].empty());
    EXPECT_EQ(s[5] + 1.0, 1.0);
    s[5] = 0.0;
    EXPECT_FALSE(s[5].empty());
    s[300] = 7;  // ignored
    s[-1] = 7;   // ignored
    EXPECT_EQ(double(s[300]), 0.0);
    EXPECT_EQ(double(s[-1]), 0.0);
    EXPECT_EQ(double(s[272]), 0.0);
    Value copy = s[6];
    EXPECT_TRUE(copy.empty());
}

TEST(Series, RollingAverageSeededAtFirstFullWindow) {
    DaySeries x, avg;
    for (int d = 1; d <= 10; ++d) x[d] = d * d;  // 1 4 9 16 25 36 49 64 81 100
    RollingAverage(x, 2, 3, 10, avg);           // source starts at day 2
    EXPECT_TRUE(avg[3].empty());
    EXPECT_DOUBLE_EQ(avg[4], (4 + 9 + 16) / 3.0);
    EXPECT_DOUBLE_EQ(avg[5], (9 + 16 + 25) / 3.0);
    EXPECT_DOUBLE_EQ(avg[10], (64 + 81 + 100) / 3.0);
}

TEST(Series, ExtremesStartFromTheirStartValue) {
    DaySeries x;
    x[1] = 5;
    x[2] = 3;
    x[3] = 3;
    EXPECT_EQ(LowestOf(x, 1, 3, 9999999), 3);
    EXPECT_EQ(LowestOf(x, 1, 3, 1), 1);  // no value passes the start value
    EXPECT_EQ(HighestOf(x, 1, 3, -999999), 5);
    EXPECT_DOUBLE_EQ(RangePosition(x, 1, 3, 9999999, -999999), 0.0);
    x[4] = 4;
    EXPECT_DOUBLE_EQ(RangePosition(x, 1, 4, 9999999, -999999), 0.5);

    // A range whose start values no day passes keeps them: days 2..3 hold 3
    // only, so the low stays at 1 and the high at 9.
    const SeriesRange kept = RangeOf(x, 2, 3, 1, 9);
    EXPECT_EQ(kept.low, 1);
    EXPECT_EQ(kept.high, 9);
    EXPECT_DOUBLE_EQ(kept.position(5), 0.5);
    EXPECT_TRUE(RangeOf(x, 2, 3, 9999999, -999999).flat());
    EXPECT_DOUBLE_EQ(RangeOf(x, 1, 4, 9999999, -999999).position(4.5), 0.75);
}

TEST(Series, AnnualSlope) {
    DaySeries a;
    a[1] = 100;
    a[2] = 101;
    EXPECT_DOUBLE_EQ(AnnualSlope(a, 2), 2.5);
    EXPECT_EQ(AnnualSlope(a, 1), 0.0);  // day 0 reads 0
}

TEST(Series, SlidingExtremesEqualAFreshSearchOfEachWindow) {
    // A wandering series with repeats and negative values; windows of 5 days
    // ending on days 3..40 (the first ones reach before day 0, which reads 0).
    DaySeries x;
    DayNumbers lo, hi;
    lo.fill(7);
    double v = 3;
    for (int d = 1; d <= 40; ++d) {
        v = v + ((d * 7) % 5) - 2;  // steps 0, +2, -1, +1, -2 in turn
        x[d] = v;
    }
    SlidingExtreme(x, 5, 3, 40, Extreme::Lowest, std::nullopt, lo);
    SlidingExtreme(x, 5, 3, 40, Extreme::Highest, std::nullopt, hi);
    for (int d = 3; d <= 40; ++d) {
        EXPECT_EQ(lo[d], LowestOf(x, d - 4, d, x[d - 4])) << d;
        EXPECT_EQ(hi[d], HighestOf(x, d - 4, d, x[d - 4])) << d;
    }
    EXPECT_EQ(lo[2], 7);    // before the first day: kept
    EXPECT_EQ(lo[41], 7);   // after the last day: kept
    EXPECT_EQ(lo[3], 0.0);  // days -1 and 0 read as 0
}

namespace {

// The plain search in day order that HighestOf and LowestOf must match bit for bit.
double SearchInDayOrder(const DaySeries& x, int from, int to, double start, bool high) {
    double best = start;
    for (int d = from; d <= to; ++d)
        if (high ? x[d] > best : x[d] < best) best = x[d];
    return best;
}

}  // namespace

TEST(Series, ExtremesEqualASearchInDayOrderBitForBit) {
    // Values drawn from a few numbers, both zeros and NaN among them, so that
    // equal extremes, zero extremes and values that beat nothing are common.
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const std::array<double, 8> pool = {-2.0, -1.0, -0.0, 0.0, 1.0, 2.0, kNaN, 0.5};
    unsigned seed = 12345;
    const auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % pool.size();
    };
    for (int round = 0; round < 20; ++round) {
        DaySeries x;
        for (int d = 0; d <= DaySeries::kLast; ++d) x[d] = pool[next()];
        for (int from = -3; from <= 40; ++from) {
            for (int to = from - 1; to <= from + 30; ++to) {
                for (double start : {-999999.0, 999999.0, 0.0, -0.0, kNaN, double(x[from])}) {
                    const double high = HighestOf(x, from, to, start);
                    const double low = LowestOf(x, from, to, start);
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(high),
                              std::bit_cast<std::uint64_t>(SearchInDayOrder(x, from, to, start, true)))
                        << from << ".." << to << " from " << start;
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(low),
                              std::bit_cast<std::uint64_t>(SearchInDayOrder(x, from, to, start, false)))
                        << from << ".." << to << " from " << start;
                }
            }
        }
        // Windows that end past the last slot (read as 0 there).
        for (int from = DaySeries::kLast - 10; from <= DaySeries::kLast; ++from)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(HighestOf(x, from, DaySeries::kLast + 2, -1.0)),
                      std::bit_cast<std::uint64_t>(SearchInDayOrder(x, from, DaySeries::kLast + 2, -1.0, true)));
    }
}
