#include "ranking/record_order.h"

#include <algorithm>

Order OrderRecords(const std::array<double, kMaxStocks + 1>& value, int n, double floor, BelowFloor belowFloor) {
    // The records a pass can choose, in the order the passes choose them: by
    // value, largest first, equal values (+0 and -0 among them) keeping their
    // record order.  A NaN value is above no floor, so none takes part.
    std::vector<int> chosen, unchosen;
    for (int j = 1; j <= n; ++j) (value[j] > floor ? chosen : unchosen).push_back(j);
    std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int b) { return value[a] > value[b]; });
    // Once no record above the floor is left, every later pass finds nothing.
    if (belowFloor == BelowFloor::LastInRecordOrder) chosen.insert(chosen.end(), unchosen.begin(), unchosen.end());

    Order order;
    int p = 0;
    for (const int j : chosen) {
        ++p;
        order.record[p] = j;
        order.pos[j] = p;
    }
    // The passes after the last choosable record find nothing.
    const int passes = std::max(n, 1);
    while (p < passes) {
        ++p;
        order.record[p] = 0;
        order.pos[0] = p;
    }
    return order;
}
