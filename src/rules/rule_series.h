// The signal lines of the moving-average rules: the rule series X and its
// rolling average (or rolling sum).
#pragma once

#include <cmath>

#include "rules/rule_table.h"
#include "shared/value.h"

namespace rules {

// Fills x with the rule series of `input` for days 1 to N; the caller has set
// every day to 0 before, and days the series does not fill keep that 0.
void BuildRuleSeries(RuleInput input, DayNumbers& x);

// The rolling sum of x with window p: S(p) = X(1) + ... + X(p) added in day
// order, S(d) = (S(d-1) + X(d)) - X(d-p) for d = p+1 to N.  With `divide` every
// sum is then divided by p (the rolling average); without it the sums stay.
// Days before p are left as they are.
void BuildRollingLine(const DayNumbers& x, int p, bool divide, DayNumbers& line);

// A value that is not a number (after a zero close or a zero range) is kept
// as 0, so none reaches a file or a comparison.
inline double FiniteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

}  // namespace rules
