#include "ranking/record_order.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace {

using Values = std::array<double, kMaxStocks + 1>;

// The order as repeated passes make it: each pass takes the first record of
// the largest value not yet taken that lies above the floor; a pass that
// finds none takes nothing, or (for the power ranking) the first record not
// yet taken.
Order OrderByPasses(const Values& value, int n, double floor, BelowFloor belowFloor) {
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
        for (int j = 1; chosen == 0 && belowFloor == BelowFloor::LastInRecordOrder && j <= n; ++j)
            if (!taken[j]) chosen = j;
        order.record[p] = chosen;
        order.pos[chosen] = p;
        taken[chosen] = true;
    } while (p < n);
    return order;
}

}  // namespace

// Both uses: the rank reports (floor -99999999, nothing below it placed) and
// the power ranking (floor -9999999, records at or below it placed last).
TEST(RecordOrder, EqualsRepeatedPassesOnTiesZerosNanInfinitiesAndTheFloor) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double floor;
        BelowFloor belowFloor;
    } uses[] = {{-99999999, BelowFloor::LeftOut}, {-9999999, BelowFloor::LastInRecordOrder}};
    for (const auto& use : uses) {
        const std::array<double, 11> pool = {-3.5, -0.0, 0.0,  1.0,       2.25,          7.0,
                                             kNaN, kInf, -kInf, use.floor, use.floor - 1};
        unsigned seed = 777;
        const auto next = [&] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % pool.size();
        };
        for (int n : {-1, 0, 1, 2, 3, 7, 50, 333, kMaxStocks}) {
            for (int round = 0; round < 3; ++round) {
                Values value{};
                for (double& v : value) v = pool[next()];
                const Order fast = OrderRecords(value, n, use.floor, use.belowFloor);
                const Order passes = OrderByPasses(value, n, use.floor, use.belowFloor);
                EXPECT_EQ(fast.record, passes.record) << n << " " << use.floor;
                EXPECT_EQ(fast.pos, passes.pos) << n << " " << use.floor;
            }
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
    value[6] = -2;
    value[7] = -2;
    for (const BelowFloor belowFloor : {BelowFloor::LeftOut, BelowFloor::LastInRecordOrder}) {
        const Order order = OrderRecords(value, 7, -3, belowFloor);
        EXPECT_EQ((std::vector<int>(order.record.begin() + 1, order.record.begin() + 8)),
                  (std::vector<int>{2, 1, 3, 4, 5, 6, 7}));
        EXPECT_EQ(order.pos[4], 4);
    }
}

TEST(RecordOrder, RecordsAtOrBelowTheFloorAreLeftOutOrPlacedLast) {
    // Records 1 and 3 at and below the floor, record 4 NaN.
    Values value{};
    value[1] = -10;
    value[2] = 4;
    value[3] = -11;
    value[4] = std::numeric_limits<double>::quiet_NaN();
    value[5] = -9;
    const auto head = [](const Order& order) { return std::vector<int>(order.record.begin() + 1, order.record.begin() + 6); };
    const Order leftOut = OrderRecords(value, 5, -10, BelowFloor::LeftOut);
    EXPECT_EQ(head(leftOut), (std::vector<int>{2, 5, 0, 0, 0}));
    EXPECT_EQ(leftOut.pos[1], 0);
    EXPECT_EQ(leftOut.pos[0], 5);
    const Order placedLast = OrderRecords(value, 5, -10, BelowFloor::LastInRecordOrder);
    EXPECT_EQ(head(placedLast), (std::vector<int>{2, 5, 1, 3, 4}));
    EXPECT_EQ(placedLast.pos[4], 5);
}
