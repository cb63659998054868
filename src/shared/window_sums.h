// Sums over a window of days for every day of a stretch, each added in day
// order, built side by side.
#pragma once

#include <cassert>

#include "shared/value.h"

// For each day i of first..last, the sum of term(i, j) over the w days j =
// i-w+1..i, added to 0 in day order (oldest first); the other days hold 0.
// Four days are summed side by side, each in a sum of its own held while all
// of its terms are added: each day's sum sees its terms in the same order as
// a loop over its own window, so it is that loop's sum bit for bit, while no
// day waits on the additions of another.  (A sliding sum, which adds the new
// day and drops the oldest, is not: it rounds differently.)
// Preconditions: w >= 1, first - w + 1 >= 0 and last <= DaySeries::kLast.
template <class Term>
DayNumbers WindowSumsInDayOrder(int w, int first, int last, const Term& term) {
    assert(w >= 1 && first - w + 1 >= DaySeries::kFirst && last <= DaySeries::kLast &&
           "every window within the day slots");
    DayNumbers sum{};
    int i = first;
    for (; i + 3 <= last; i += 4) {
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
        for (int back = w - 1; back >= 0; --back) {
            s0 = s0 + term(i, i - back);
            s1 = s1 + term(i + 1, i + 1 - back);
            s2 = s2 + term(i + 2, i + 2 - back);
            s3 = s3 + term(i + 3, i + 3 - back);
        }
        sum[i] = s0;
        sum[i + 1] = s1;
        sum[i + 2] = s2;
        sum[i + 3] = s3;
    }
    for (; i <= last; ++i) {
        double s = 0.0;
        for (int back = w - 1; back >= 0; --back) s = s + term(i, i - back);
        sum[i] = s;
    }
    return sum;
}
