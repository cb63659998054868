// The AI count: days of the newest window whose IP21 is above 0.
#include "shared/ai_count.h"

#include <gtest/gtest.h>

#include "shared/shared_data.h"

namespace {

TEST(AiCount, CountsTheWindowEndingTodayAndIsEmptyWithoutADay) {
    const struct {
        const char* what;
        int day;       // the one day given a value (N = 220)
        double ip21;
        int days;      // the window
        double count;  // -1: Empty
    } cases[] = {
        {"the first day of the 200-day window", 21, 0.001, 200, 1},
        {"the day before it", 20, 5, 200, -1},
        {"today", 220, 0.01, 50, 1},
        {"the first day of the 50-day window", 171, 1, 50, 1},
        {"the day before it", 170, 1, 50, -1},
        {"an IP21 of 0", 200, 0, 200, -1},
        {"a negative IP21", 200, -0.5, 200, -1},
    };
    for (const auto& c : cases) {
        ResetSharedData();
        S.DayCount = 220;
        S.Ip21[c.day] = c.ip21;
        const Value count = CountPositiveIp21(c.days);
        EXPECT_EQ(count.empty(), c.count < 0) << c.what;
        if (c.count >= 0) {
            EXPECT_EQ(count, c.count) << c.what;
        }
    }
    // Every day of the window counts once.
    ResetSharedData();
    S.DayCount = 220;
    for (int d = 1; d <= 220; ++d) S.Ip21[d] = 0.2;
    EXPECT_EQ(CountPositiveIp21(200), 200);
    EXPECT_EQ(CountPositiveIp21(50), 50);
}

}  // namespace
