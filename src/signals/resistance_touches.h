// The touches of a 50-day high that S1 and S9's third test count.
#pragma once

#include <array>

#include "shared/value.h"

// Touches of each day, indexed by day (-1: the day does not test its high).
using TouchLine = std::array<int, DaySeries::kLast + 1>;

// Day i tests the high H of days i-50..i-1, highs[min(i, 273) - 1]: its high
// at most 2 % under H and its close at most a quarter point over it.  Then
// the touches of H over days i-50..i, a day touching when its high lies less
// than `tolerance` (as a fraction of H) under H, a touch passing over the
// five days after it; day i and any day above H count too.  Gives -1 when day
// i does not test H.  Precondition: i >= 51.
int ResistanceTouches(const DayNumbers& highs, double tolerance, int i);

// ResistanceTouches of each day first..last into `out`, the same counts: a
// day's touch of a high is judged once for a run of days testing that same
// high, and the days are walked without a guess at each touch.  Other days
// keep what they hold.  Preconditions: first >= 51, last <= DaySeries::kLast.
void FillResistanceTouches(const DayNumbers& highs, double tolerance, int first, int last, TouchLine& out);
