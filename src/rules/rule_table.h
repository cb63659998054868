// The rule table: one row per trading rule, in the order in which the rules
// run for each stock.  The rule skeleton reads a rule's row to build its
// signal line, test its days and mark them.
#pragma once

namespace rules {

// The daily series a moving-average rule averages.
enum class RuleInput {
    Close,  // the close, days 1 to N
};

// The line a rule tests.
enum class RuleLine {
    Average,  // the rolling average of the rule series
};

// The buy and sell conditions of a rule on day d (every comparison strict).
enum class RuleTest {
    // Series through a band 0.5 % above or below its average:
    // buy  X(d) > 1.005 A(d) and X(d-1) < 1.005 A(d-1),
    // sell X(d) < 0.995 A(d) and X(d-1) > 0.995 A(d-1).
    Envelope,
};

struct RuleRow {
    const char* name;  // the rule's procedure name
    RuleInput input;
    int period;        // window of the average
    RuleLine line;
    RuleTest test;
    int firstDay;      // first day scanned
    bool readsRelStr;  // the close/DJI ratio is recomputed right before the rule
};

// Row of rule k (1-based).
const RuleRow& RuleRowOf(int k);

}  // namespace rules
