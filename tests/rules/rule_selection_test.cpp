// A selection's rule takes over the work of the rule before it only while
// that work is its own: a change of the prices, or a mark, between two rules
// stops the program at the rule's check (in a build with asserts on) rather
// than giving it another rule's lines.
#include <functional>
#include <stdexcept>

#include "rule_test_support.h"
#include "rules/rule_selection.h"
#include "shared/price_windows.h"

namespace {

class RuleSelectionTest : public RuleTest {
protected:
    // All the rules of one selection on 200 closes of 100, with `between`
    // run right after rule `after`.
    static void Select(int after, const std::function<void()>& between) {
        SetCloses(Closes(200, 100));
        rules::RuleSelection selection;
        for (int k = 1; k <= RuleCount(); ++k) {
            selection.Evaluate(k);
            if (k == after) between();
        }
    }
};

TEST_F(RuleSelectionTest, AChangeBetweenTwoRulesStopsTheRuleThatTakesOverTheWork) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are off in this build (NDEBUG)";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        int after;                     // the next rule takes over work of this rule or an earlier one
        std::function<void()> change;  // made between the two
    };
    const Case cases[] = {
        // Rule 2 keeps rule 1's series of closes (and builds its own average).
        {"the series: a close", 1, [] { S.Close[100] = 120; }},
        // Rule 6 keeps the series of closes rule 1 built, over rules 4 and 5
        // on another input.
        {"the series of a rule on an earlier input: a close", 5, [] { S.Close[100] = 120; }},
        // Rule 3 keeps rule 2's series and its 10-day average.
        {"the line: a close", 2, [] { S.Close[100] = 120; }},
        // Rule 28 keeps the stochastic lines of period 5 that rule 27 computed.
        {"the stochastic lines: a high", 27, [] { LowsAndHighsWriter().High[100] = 130; }},
        // Rule 2 clears only the days rule 1 marked (none here).
        {"the marks: a buy", 1, [] { S.BuyMark[50] = 40; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.after, [] {});
        EXPECT_DEATH(Select(c.after, c.change), "nothing between two rules changes the prices or marks");
    }
}

// A rule series is handed out only once built, at its first request; the
// stochastic has none, and asking for one ends the launch in every build.
TEST_F(RuleSelectionTest, ASeriesIsHandedOutOnlyBuiltAndNeverForTheStochastic) {
    SetCloses(Closes(200, 100));
    rules::RuleSeries series;
    EXPECT_EQ(series.Built(rules::RuleInput::Close), nullptr);
    const DayNumbers& closes = series.Of(rules::RuleInput::Close);
    EXPECT_EQ(series.Built(rules::RuleInput::Close), &closes);
    EXPECT_EQ(closes[0], 0.0);
    EXPECT_EQ(closes[200], 100.0);
    EXPECT_EQ(series.Built(rules::RuleInput::Stochastic), nullptr);
    EXPECT_THROW(series.Of(rules::RuleInput::Stochastic), std::logic_error);
}

}  // namespace
