// The rule table: one row per trading rule, in the order in which the rules
// run for each stock.  The rule skeleton reads a rule's row to build its
// signal line, test its days and mark them.
#pragma once

namespace rules {

// What a rule's signal line is built from.
enum class RuleInput {
    Close,        // the close, days 1 to N
    RelStr,       // the close/DJI ratio, days 2 to N; day 1 holds 0
    OwnObv,       // the rules' own on-balance volume from 0 on day 1
    Ipa,          // the accumulation line, days 1 to N
    IpaFromDay2,  // the accumulation line, days 2 to N; day 1 holds 0
    BodySum,      // running sum of close - open from day 2 (day 1 holds 0)
    RangeSum,     // running sum of (high - open) - (open - low) from day 1
    Stochastic,   // no rule series: the stochastic lines of the rule's period
};

// The line a rule tests (L below).
enum class RuleLine {
    Average,  // A: the rolling average of the rule series X
    Sum,      // S: the rolling sum of X, not divided
    PctK,     // the stochastic %K (for a %K/%D cross: %K against %D)
    PctD,     // the stochastic %D
};

// The buy and sell conditions of a rule on day d; every comparison is strict.
enum class RuleTest {
    // buy  L(d) > L(d-1) and L(d-1) < L(d-2); sell the reverse.
    Turn,
    // buy  X(d) > A(d) and X(d-1) < A(d-1); sell the reverse.
    Cross,
    // buy  X(d) > 1.005 A(d) and X(d-1) < 1.005 A(d-1),
    // sell X(d) < 0.995 A(d) and X(d-1) > 0.995 A(d-1).
    Envelope,
    // buy  L(d-1) < 20 and L(d) > 20; sell L(d-1) > 80 and L(d) < 80.
    LevelCross,
    // buy  %K crosses above %D with %D(d) < 40; sell below with %D(d) > 60.
    PctKCrossesPctD,
    // A turn of L whose middle day L(d-1) lies below 20 (buy) or above 80 (sell).
    LevelTurn,
};

struct RuleRow {
    const char* name;  // the rule's procedure name
    RuleInput input;
    int period;        // window of the average, or the stochastic period
    RuleLine line;
    RuleTest test;
    int firstDay;      // first day scanned
    bool readsRelStr;  // the close/DJI ratio is recomputed right before the rule
};

// The number of rules; rule k (1 to kRuleCount) is row k of the table.
constexpr int kRuleCount = 51;

// Row of rule k.  Precondition: 1 <= k <= kRuleCount.
const RuleRow& RuleRowOf(int k);

}  // namespace rules
