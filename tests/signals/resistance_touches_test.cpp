// The touch line against the count of each day on its own.
#include <gtest/gtest.h>

#include "random_days.h"
#include "shared/bounds.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/resistance_touches.h"

namespace {

TEST(ResistanceTouches, LineEqualsTheCountOfEachDay) {
    // Highs on a few levels, so that runs of days test one high, highs
    // return to an earlier level, and touches both pass over days and do
    // not; closes a little above or below the high; both tolerances; the
    // line starting on day 51 or later and ending before the last slot or on it.
    RandomDays random(20261215);
    for (int round = 0; round < 40; ++round) {
        ResetSharedData();
        const int n = round % 2 == 0 ? DaySeries::kLast : 200 + round;
        S.DayCount = n;
        for (int d = 1; d <= n; ++d) {
            S.High[d] = 100 + random.Exact() * (round % 3 == 0 ? 1 : 0.4);
            S.Close[d] = S.High[d] - 0.5 + random.Exact() * 0.2;
        }
        DayNumbers highs{};
        SlidingExtreme(S.High, 50, 50, n, Extreme::Highest, -kNines6, highs);
        const double tolerance = round % 4 < 2 ? 0.015 : 0.03;
        const int first = 51 + round % 5;
        TouchLine line;
        line.fill(-7);
        FillResistanceTouches(highs, tolerance, first, n, line);
        int tested = 0;
        for (int i = 0; i <= DaySeries::kLast; ++i) {
            const int plain = i >= first && i <= n ? ResistanceTouches(highs, tolerance, i) : -7;
            ASSERT_EQ(line[i], plain) << "round " << round << " day " << i;
            if (plain > 0) ++tested;
        }
        EXPECT_GT(tested, 0) << "round " << round;
    }
}

}  // namespace
