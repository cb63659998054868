#include "rules/rule_table.h"

#include <iterator>

#include "rules/rules.h"

namespace rules {
namespace {

constexpr RuleRow kRules[] = {
    // name                             input             p   line               test                first  RelStr
    {"EvaluateRule1CloseMa5Envelope", RuleInput::Close, 5, RuleLine::Average, RuleTest::Envelope, 6, false},
};

}  // namespace

const RuleRow& RuleRowOf(int k) { return kRules[k - 1]; }

}  // namespace rules

int RuleCount() { return static_cast<int>(std::size(rules::kRules)); }
