// The one-pass window helpers of the day series against plain loops over each
// window, on seeded random series full of repeats, +0 and -0.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>

#include "random_days.h"
#include "shared/bounds.h"
#include "shared/series.h"
#include "shared/window_sums.h"

namespace {

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// What a day outside the days asked for holds before and after the call.
constexpr double kUntouched = 12345.5;

// The lowest (highest) value of days from..to, of equal values the newest;
// then, with a start value, the start value unless that extreme is strictly
// beyond it.
double PlainExtreme(const DaySeries& x, int from, int to, Extreme which, std::optional<double> start) {
    const bool lowest = which == Extreme::Lowest;
    double best = x[from];
    for (int d = from + 1; d <= to; ++d)
        if (lowest ? x[d] <= best : x[d] >= best) best = x[d];
    if (start && !(lowest ? best < *start : best > *start)) return *start;
    return best;
}

// The sum of days from..to added in day order to 0.
double PlainSum(const DayNumbers& x, int from, int to) {
    double sum = 0;
    for (int d = from; d <= to; ++d) sum += x[d];
    return sum;
}

TEST(FastHelpers, SlidingExtremeIsThePlainExtremeOfEachWindow) {
    RandomDays random(20240601);
    const std::optional<double> starts[] = {std::nullopt, kNines7, -kNines6, 0.0, -0.0, 1.0};
    // Days whose extreme is a zero while a search in day order gives the other zero.
    int zeroSignDays = 0;
    for (int round = 0; round < 12; ++round) {
        DaySeries x;
        for (int d = 0; d <= DaySeries::kLast; ++d) x[d] = random.Next(round % 2 == 0);
        for (int w : {1, 2, 3, 5, 14, 20, 101, 150}) {
            // Windows that reach before day 0 (which read 0), and the last day
            // at the end of the slots or before it.
            for (int first : {0, w / 2, w - 1, w + 7}) {
                const int last = first % 2 == 0 ? DaySeries::kLast : 200;
                for (Extreme which : {Extreme::Lowest, Extreme::Highest}) {
                    for (const std::optional<double>& start : starts) {
                        DayNumbers out;
                        out.fill(kUntouched);
                        SlidingExtreme(x, w, first, last, which, start, out);
                        for (int d = 0; d <= DaySeries::kLast; ++d) {
                            const bool asked = d >= first && d <= last;
                            const double plain = asked ? PlainExtreme(x, d - w + 1, d, which, start) : kUntouched;
                            ASSERT_EQ(Bits(out[d]), Bits(plain)) << "round " << round << " w " << w << " first "
                                                                 << first << " day " << d << " start "
                                                                 << start.value_or(-1);
                            if (!asked) continue;
                            // The search in day order keeps the oldest of equal values.
                            const double from = start.value_or(x[d - w + 1]);
                            const double inOrder = which == Extreme::Lowest ? LowestOf(x, d - w + 1, d, from)
                                                                            : HighestOf(x, d - w + 1, d, from);
                            ASSERT_EQ(out[d], inOrder);
                            if (Bits(out[d]) != Bits(inOrder)) ++zeroSignDays;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(zeroSignDays, 0);  // the series met that case
}

TEST(FastHelpers, RollingLinesArePlainWindowSums) {
    // A rolling sum adds the new day and drops the oldest, so past its first
    // day it is not added in day order: on series whose sums round it may
    // differ from a plain sum in the last bits, and only the first day must
    // equal it bit for bit.  On series of quarters no sum rounds and every
    // day must.  An average is the sum divided by the window.
    RandomDays random(19870119);
    for (int round = 0; round < 8; ++round) {
        const bool exact = round % 2 == 0;
        DayNumbers x;
        DaySeries series;
        for (int d = 0; d <= DaySeries::kLast; ++d) series[d] = x[d] = random.Next(exact);
        for (int w : {1, 2, 4, 21, 50, 149, 200}) {
            for (int s : {0, 1, 2, 21}) {
                for (Rolling kind : {Rolling::Sum, Rolling::Average}) {
                    const int last = s == 1 ? 250 : DaySeries::kLast;
                    DayNumbers line;
                    line.fill(kUntouched);
                    DaySeries average;
                    RollingLine(x, s, w, last, kind, line);
                    if (kind == Rolling::Average) RollingAverage(series, s, w, last, average);
                    const int seed = s + w - 1;
                    for (int d = 0; d <= DaySeries::kLast; ++d) {
                        const auto where = testing::Message() << "round " << round << " w " << w << " s " << s
                                                              << " day " << d;
                        if (d < seed || d > last) {
                            ASSERT_EQ(line[d], kUntouched) << where;
                            ASSERT_TRUE(average[d].empty()) << where;
                            continue;
                        }
                        const double sum = PlainSum(x, d - w + 1, d);
                        const double plain = kind == Rolling::Average ? sum / w : sum;
                        if (!exact && d > seed) continue;
                        ASSERT_EQ(Bits(line[d]), Bits(plain)) << where;
                        if (kind == Rolling::Average) {
                            ASSERT_EQ(Bits(average[d]), Bits(plain)) << where;
                        }
                    }
                }
            }
        }
    }
}

TEST(FastHelpers, WindowSumsInDayOrderArePlainWindowSums) {
    // Each day's sum, built beside the others, is a loop over its own window
    // from 0 in day order bit for bit, on series whose sums round and on
    // series of quarters with +0 and -0; a term may read the day it is for.
    RandomDays random(20261215);
    for (int round = 0; round < 8; ++round) {
        DayNumbers x;
        for (double& v : x) v = random.Next(round % 2 == 0);
        for (int w : {1, 2, 13, 14, 50}) {
            for (int first : {w - 1, w + 3}) {
                // Last days that leave each count of days over a multiple of four.
                const int last = round % 3 == 0 ? DaySeries::kLast : 200 + round % 4;
                const auto term = [&](int i, int j) { return x[j] * (i % 2 == 0 ? 1 : -0.5); };
                const DayNumbers sums = WindowSumsInDayOrder(w, first, last, term);
                for (int i = 0; i <= DaySeries::kLast; ++i) {
                    double plain = 0;
                    if (i >= first && i <= last)
                        for (int j = i - w + 1; j <= i; ++j) plain = plain + term(i, j);
                    ASSERT_EQ(Bits(sums[i]), Bits(plain)) << "round " << round << " w " << w << " day " << i;
                }
            }
        }
    }
}

}  // namespace
