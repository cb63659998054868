/*
 * Holds the fixed table of trading rules, one row per rule, and looks up a rule's row by its
 * number. Each row gives the rule's name, its input series, its period, the line it tests, its buy
 * and sell test, the first day it scans, and whether the close/DJI ratio is recomputed before it
 * runs. RuleRowOf maps a rule number from 1 upward to table slot k - 1. RuleCount exposes the same
 * count outside the rules namespace. A compile-time check ties the table's length to kRuleCount,
 * so the header constant and the rows cannot drift apart.
 */
#include "rules/rule_table.h"

#include <cassert>
#include <iterator>

#include "rules/rules.h"

namespace rules {
namespace {

using enum RuleInput;
using enum RuleLine;
using enum RuleTest;

// The first days are the rules' own; several differ from the pattern of
// their family (rules 32, 35 and 51 among the stochastic rules) and stay so.
constexpr RuleRow kRules[] = {
    // name                                 input        p   line     test             first  RelStr
    {"EvaluateRule1CloseMa5Envelope",       Close,       5,  Average, Envelope,        6,     false},
    {"EvaluateRule2CloseMa10Turn",          Close,       10, Average, Turn,            11,    false},
    {"EvaluateRule3CloseMa10Envelope",      Close,       10, Average, Envelope,        11,    false},
    {"EvaluateRule4RelStrMa10Cross",        RelStr,      10, Average, Cross,           11,    true},
    {"EvaluateRule5RelStrMa10Turn",         RelStr,      10, Sum,     Turn,            12,    true},
    {"EvaluateRule6CloseMa21Turn",          Close,       21, Average, Turn,            21,    false},
    {"EvaluateRule7CloseMa21Envelope",      Close,       21, Average, Envelope,        21,    false},
    {"EvaluateRule8ObvMa21Cross",           OwnObv,      21, Average, Cross,           22,    false},
    {"EvaluateRule9ObvMa21Turn",            OwnObv,      21, Average, Turn,            22,    false},
    {"EvaluateRule10IpaMa21Turn",           Ipa,         21, Average, Turn,            22,    false},
    {"EvaluateRule11IpaMa21Cross",          IpaFromDay2, 21, Average, Cross,           22,    false},
    {"EvaluateRule12RelStrMa21Turn",        RelStr,      21, Average, Turn,            22,    true},
    {"EvaluateRule13RelStrMa21Cross",       RelStr,      21, Average, Cross,           22,    true},
    {"EvaluateRule14CloseOpenMa21Turn",     BodySum,     21, Average, Turn,            23,    false},
    {"EvaluateRule15CloseOpenMa21Cross",    BodySum,     21, Average, Cross,           23,    false},
    {"EvaluateRule16RangeOpenMa21Turn",     RangeSum,    21, Average, Turn,            22,    false},
    {"EvaluateRule17RangeOpenMa21Cross",    RangeSum,    21, Average, Cross,           22,    false},
    {"EvaluateRule18CloseMa50Turn",         Close,       50, Average, Turn,            52,    false},
    {"EvaluateRule19CloseMa50Cross",        Close,       50, Average, Cross,           52,    false},
    {"EvaluateRule20ObvMa50Cross",          OwnObv,      50, Average, Cross,           52,    false},
    {"EvaluateRule21ObvMa50Turn",           OwnObv,      50, Average, Turn,            52,    false},
    {"EvaluateRule22IpaMa50Turn",           Ipa,         50, Average, Turn,            51,    false},
    {"EvaluateRule23RelStrMa50Turn",        RelStr,      50, Average, Turn,            50,    true},
    {"EvaluateRule24RelStrMa50Cross",       RelStr,      50, Average, Cross,           50,    true},
    {"EvaluateRule25CloseOpenMa50Turn",     BodySum,     50, Average, Turn,            52,    false},
    {"EvaluateRule26RangeOpenMa50Turn",     RangeSum,    50, Average, Turn,            52,    false},
    {"EvaluateRule27Stoch5PctKLevelCross",  Stochastic,  5,  PctK,    LevelCross,      9,     false},
    {"EvaluateRule28Stoch5PctDLevelCross",  Stochastic,  5,  PctD,    LevelCross,      9,     false},
    {"EvaluateRule29Stoch5PctKPctDCross",   Stochastic,  5,  PctK,    PctKCrossesPctD, 9,     false},
    {"EvaluateRule30Stoch5PctKTurn",        Stochastic,  5,  PctK,    LevelTurn,       9,     false},
    {"EvaluateRule31Stoch5PctDTurn",        Stochastic,  5,  PctD,    LevelTurn,       9,     false},
    {"EvaluateRule32Stoch20PctKLevelCross", Stochastic,  20, PctK,    LevelCross,      25,    false},
    {"EvaluateRule33Stoch20PctDLevelCross", Stochastic,  20, PctD,    LevelCross,      24,    false},
    {"EvaluateRule34Stoch20PctKPctDCross",  Stochastic,  20, PctK,    PctKCrossesPctD, 24,    false},
    {"EvaluateRule35Stoch20PctKTurn",       Stochastic,  20, PctK,    LevelTurn,       22,    false},
    {"EvaluateRule36Stoch20PctDTurn",       Stochastic,  20, PctD,    LevelTurn,       24,    false},
    {"EvaluateRule37Stoch50PctKLevelCross", Stochastic,  50, PctK,    LevelCross,      54,    false},
    {"EvaluateRule38Stoch50PctDLevelCross", Stochastic,  50, PctD,    LevelCross,      54,    false},
    {"EvaluateRule39Stoch50PctKPctDCross",  Stochastic,  50, PctK,    PctKCrossesPctD, 54,    false},
    {"EvaluateRule40Stoch50PctKTurn",       Stochastic,  50, PctK,    LevelTurn,       54,    false},
    {"EvaluateRule41Stoch50PctDTurn",       Stochastic,  50, PctD,    LevelTurn,       54,    false},
    {"EvaluateRule42Stoch90PctKLevelCross", Stochastic,  90, PctK,    LevelCross,      94,    false},
    {"EvaluateRule43Stoch90PctDLevelCross", Stochastic,  90, PctD,    LevelCross,      94,    false},
    {"EvaluateRule44Stoch90PctKPctDCross",  Stochastic,  90, PctK,    PctKCrossesPctD, 94,    false},
    {"EvaluateRule45Stoch90PctKTurn",       Stochastic,  90, PctK,    LevelTurn,       94,    false},
    {"EvaluateRule46Stoch90PctDTurn",       Stochastic,  90, PctD,    LevelTurn,       94,    false},
    {"EvaluateRule47Stoch14PctKLevelCross", Stochastic,  14, PctK,    LevelCross,      18,    false},
    {"EvaluateRule48Stoch14PctDLevelCross", Stochastic,  14, PctD,    LevelCross,      18,    false},
    {"EvaluateRule49Stoch14PctKPctDCross",  Stochastic,  14, PctK,    PctKCrossesPctD, 18,    false},
    {"EvaluateRule50Stoch14PctKTurn",       Stochastic,  14, PctK,    LevelTurn,       18,    false},
    {"EvaluateRule51Stoch14PctDTurn",       Stochastic,  14, PctD,    LevelTurn,       54,    false},
};

// Adding or removing a row without changing kRuleCount fails the build, so the bounds that
// RuleRowOf asserts always match the rows that exist and the k - 1 index always lands inside the
// array.
static_assert(std::size(kRules) == kRuleCount);

}  // namespace

// Returns a reference into the constexpr table, which has static storage, so the reference stays
// valid for the whole program and callers need not copy the row.
const RuleRow& RuleRowOf(int k) {
    // The check is an assert, so it disappears when NDEBUG is defined, and callers must keep 1 <=
    // k <= kRuleCount themselves.
    assert(k >= 1 && k <= kRuleCount && "a rule number from 1 to 51");
    // Rule numbers are 1-based and slots are 0-based. For example, k = 1 gives kRules[0], the
    // close against its 5-day average with the envelope test, first scanned on day 6. k = 51 gives
    // kRules[50], the last row.
    return kRules[k - 1];
}

}  // namespace rules

// Defined at global scope to match its declaration in rules.h. Callers that loop over
// EvaluateRule(1) to EvaluateRule(RuleCount()) get the table's length without including the table
// header.
int RuleCount() { return rules::kRuleCount; }
