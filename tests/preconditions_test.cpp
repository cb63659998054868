// The stated preconditions of the shared window helpers, the rule table and
// the scan frame: each call at its boundary runs, and each call one step past
// it stops the program at its check (in a build with asserts on).
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "rules/rule_table.h"
#include "shared/series.h"
#include "shared/stochastic.h"
#include "signals/scan_frame.h"

namespace {

DaySeries gSeries, gLow, gHigh, gK, gD;
DayNumbers gNumbers{}, gOut{};

void Stochastic(int period) {
    ComputeStochastic({.period = period, .firstDay = 5}, NoPctK{}, HundredfoldQuotient, 30, {gLow, gHigh, &gK, gD});
}

void SlidingLowest(int w, int first, int last) {
    SlidingExtreme(gSeries, w, first, last, Extreme::Lowest, std::nullopt, gOut);
}

void ScanWithMissStep(int step) {
    ScanFrame({1, 10, 1}, AfterHit::Next, [](int) { return false; }, [step](int) { return step; });
}

// A walk that ends at its first day, a hit.
void ScanWithStep(int step) {
    ScanFrame({5, 5, step}, AfterHit::End, [](int) { return true; });
}

struct Case {
    const char* name;
    std::function<void()> atBoundary;  // meets the precondition just
    std::function<void()> pastIt;      // breaks it by one
    const char* check;                 // a part of the failed check's text
};

TEST(Preconditions, EachHoldsAtItsBoundaryAndStopsTheProgramOnePast) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are off in this build (NDEBUG)";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Case cases[] = {
        {"stochastic period", [] { Stochastic(1); }, [] { Stochastic(0); }, "stochastic period"},
        {"sliding window", [] { SlidingLowest(1, 5, 30); }, [] { SlidingLowest(0, 5, 30); }, "sliding window"},
        {"sliding first day", [] { SlidingLowest(5, 0, 30); }, [] { SlidingLowest(5, -1, 30); }, "within the day slots"},
        {"sliding last day", [] { SlidingLowest(5, 5, DaySeries::kLast); },
         [] { SlidingLowest(5, 5, DaySeries::kLast + 1); }, "within the day slots"},
        {"rolling window", [] { RollingAverage(gSeries, 1, 1, 30, gSeries); },
         [] { RollingAverage(gSeries, 1, 0, 30, gSeries); }, "rolling window"},
        {"rolling first day", [] { RollingLine(gNumbers, 0, 5, 30, Rolling::Sum, gOut); },
         [] { RollingLine(gNumbers, -1, 5, 30, Rolling::Sum, gOut); }, "within the day slots"},
        {"rolling last day", [] { RollingLine(gNumbers, 1, 5, DaySeries::kLast, Rolling::Average, gOut); },
         [] { RollingLine(gNumbers, 1, 5, DaySeries::kLast + 1, Rolling::Average, gOut); }, "within the day slots"},
        {"first rule", [] { rules::RuleRowOf(1); }, [] { rules::RuleRowOf(0); }, "rule number"},
        {"last rule", [] { rules::RuleRowOf(rules::kRuleCount); }, [] { rules::RuleRowOf(rules::kRuleCount + 1); },
         "rule number"},
        {"miss step", [] { ScanWithMissStep(1); }, [] { ScanWithMissStep(0); }, "after a miss"},
        {"scan step", [] { ScanWithStep(-1); }, [] { ScanWithStep(0); }, "step of 1 or -1"},
    };
    for (const Case& c : cases) {
        c.atBoundary();
        EXPECT_DEATH(c.pastIt(), c.check) << c.name;
    }
}

}  // namespace
