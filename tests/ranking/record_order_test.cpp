#include "ranking/record_order.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace {

using Values = std::array<double, kMaxStocks + 1>;

// The order as repeated passes make it: each pass takes the first record of
// the largest value not yet taken that lies above the floor, or none.
Order OrderByPasses(const Values& value, int n, double floor) {
    Order order;
    std::vector<bool> taken(kMaxStocks + 1, false);
    int p = 0;
    do {
        ++p;
        double best = floor;
        int chosen = 0;
        for (int j = 1; j <= n; ++j) {
            if (!taken[j] && value[j] > best) {
                best = value[j];
                chosen = j;
            }
        }
        order.record[p] = chosen;
        order.pos[chosen] = p;
        taken[chosen] = true;
    } while (p < n);
    return order;
}

}  // namespace

TEST(RecordOrder, EqualsRepeatedPassesOnTiesZerosNanAndTheFloor) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kFloor = -99999999;
    const std::array<double, 9> pool = {-3.5, -0.0, 0.0, 1.0, 2.25, 7.0, kNaN, kFloor, kFloor - 1};
    unsigned seed = 777;
    const auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % pool.size();
    };
    for (int n : {-1, 0, 1, 2, 3, 7, 50, 333, kMaxStocks}) {
        for (int round = 0; round < 3; ++round) {
            Values value{};
            for (double& v : value) v = pool[next()];
            const Order fast = OrderRecords(value, n, kFloor);
            const Order passes = OrderByPasses(value, n, kFloor);
            EXPECT_EQ(fast.record, passes.record) << n;
            EXPECT_EQ(fast.pos, passes.pos) << n;
        }
    }
}

TEST(RecordOrder, EarlierRecordFirstAmongEqualValues) {
    Values value{};
    value[1] = 1;
    value[2] = 5;
    value[3] = 1;
    value[4] = -0.0;
    value[5] = 0.0;
    const Order order = OrderRecords(value, 5, -1);
    EXPECT_EQ((std::vector<int>(order.record.begin() + 1, order.record.begin() + 6)), (std::vector<int>{2, 1, 3, 4, 5}));
    EXPECT_EQ(order.pos[4], 4);
}
