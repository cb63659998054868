// The order of records by one of their values, largest first, as the power
// ranking and the rank reports make it.
#pragma once

#include <array>
#include <vector>

#include "shared/bounds.h"

// One order of the records by one value, largest first: record[p] is the
// record at position p (0 = none), pos[i] the position of record i.
struct Order {
    std::vector<int> record = std::vector<int>(kMaxStocks + 1, 0);
    std::vector<int> pos = std::vector<int>(kMaxStocks + 1, 0);
};

// What a pass does that finds no record to choose (every record left has a
// value at or below the floor, or NaN): leave its position without a record
// (record 0, whose pos is then the last such position), or take the first
// record not yet taken, so that such records come last in record order.
enum class BelowFloor { LeftOut, LastInRecordOrder };

// Orders records 1..n (at least one position) as repeated choice of the
// largest value not yet taken would: only a strictly larger value replaces
// the best so far, so among equal values (+0 and -0 among them) the earlier
// record gets the better position; a value at or below the floor is never
// chosen, and `belowFloor` says what the passes that find nothing do.
Order OrderRecords(const std::array<double, kMaxStocks + 1>& value, int n, double floor, BelowFloor belowFloor);
