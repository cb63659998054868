// The order of a rank report's records by one of their values.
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

// Orders records 1..n (at least one position) as repeated choice of the
// largest value not yet taken would: only a strictly larger value replaces
// the best so far, so among equal values the earlier record gets the better
// position; a value at or below the floor is never chosen, and a pass that
// finds nothing leaves its position without a record (record 0, whose pos is
// then the last such position).
Order OrderRecords(const std::array<double, kMaxStocks + 1>& value, int n, double floor);
