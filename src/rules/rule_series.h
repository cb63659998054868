// The rule series X of the moving-average rules (their line is the shared
// rolling average, or rolling sum, of X).
#pragma once

#include <cmath>

#include "rules/rule_table.h"
#include "shared/value.h"

namespace rules {

// Fills x with the rule series of `input` for days 1 to N; the caller has set
// every day to 0 before, and days the series does not fill keep that 0.
void BuildRuleSeries(RuleInput input, DayNumbers& x);

// A value that is not a number (after a zero close or a zero range) is kept
// as 0, so none reaches a file or a comparison.
inline double FiniteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

}  // namespace rules
