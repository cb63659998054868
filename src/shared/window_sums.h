// Sums over a window of days for every day of a stretch, each added in day
// order, built side by side.
#pragma once

#include <cassert>

#include "shared/value.h"

// For each day i of first..last, the sum of term(i, j) over the w days j =
// i-w+1..i, added to 0 in day order (oldest first); the other days hold 0.
// The sums of all the days grow together, one term of every day at a time:
// each day's sum sees its terms in the same order as a loop over its own
// window, so it is that loop's sum bit for bit, while no day waits on the
// additions of another.  (A sliding sum, which adds the new day and drops the
// oldest, is not: it rounds differently.)
// Preconditions: w >= 1, first - w + 1 >= 0 and last <= DaySeries::kLast.
template <class Term>
DayNumbers WindowSumsInDayOrder(int w, int first, int last, const Term& term) {
    assert(w >= 1 && first - w + 1 >= DaySeries::kFirst && last <= DaySeries::kLast &&
           "every window within the day slots");
    DayNumbers sum{};
    const auto add = [&](int i, int back) { sum[i] = sum[i] + term(i, i - back); };
    for (int back = w - 1; back >= 0; --back) {
        // Two days a step, which the compiler may add as one pair.
        int i = first;
        for (; i + 1 <= last; i += 2) {
            add(i, back);
            add(i + 1, back);
        }
        if (i <= last) add(i, back);
    }
    return sum;
}
