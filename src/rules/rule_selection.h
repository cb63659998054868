// One stock's best-rule selection: its rules run in order, each taking over
// what the rule before it left where that is its own.
#pragma once

#include <array>
#include <optional>

#include "rules/rule_table.h"
#include "shared/textout.h"
#include "shared/value.h"

namespace rules {

// Each rule clears its marks and its lines on days 1 to 271 before it runs
// (a fixed span, whatever the history's length).
constexpr int kLastClearedDay = 271;

// The days up to day 271 on which a rule marked a buy or a sell (a day can
// take both: a buy, then a sell).
struct MarkedDays {
    std::array<int, 2 * (kLastClearedDay + 1)> days{};
    int count = 0;
    void Add(int d) {
        if (d <= kLastClearedDay) days[static_cast<size_t>(count++)] = d;
    }
};

// SimulateRuleTrades for marks that lie, on days 1 to 271, only on the days
// listed in `marked`: the trades are read on those days and on the days past
// 271, not on every day.  Where asserts are on, the gain is checked against
// the one SimulateRuleTrades gives.
void SimulateMarkedTrades(const MarkedDays& marked);

// The rule series X of each input but the stochastic (days 0 to 271
// cleared, then built; day 0 reads 0): built at its first request and read
// by every later one.  A series is handed out only once built, so its slots
// start uninitialised.
class RuleSeries {
public:
    // The series of `input`, built now at its first request.  The stochastic
    // has no series (checked in every build).
    const DayNumbers& Of(RuleInput input);
    // The series of `input` once built, else nullptr (also for the stochastic).
    const DayNumbers* Built(RuleInput input) const;

private:
    // The inputs with a series: all but the stochastic.
    static constexpr size_t kInputs = static_cast<size_t>(RuleInput::Stochastic);
    std::array<DayNumbers, kInputs> series_;  // series_[i] written before it is first handed out
    std::array<bool, kInputs> built_{};       // whether series_[i] holds input i's series
};

// What the rules work on: the rule series, built by the first rule on their
// input and read by the later ones; the line of the rule that ran last; and
// the days it marked.
struct RuleWork {
    RuleSeries series;
    DayNumbers line{};
    MarkedDays marked;
};

// The rules of one stock run in order through Evaluate.  A rule that follows
// the rule before it takes over that rule's work: it clears only the days
// that rule marked (days 1 to 271 were cleared before it ran), and keeps the
// line it built when that is its own (the same input, window and kind; the
// stochastic lines of a period are the same whichever of them a rule reads),
// rather than building it again.  Each input's series is built once in a
// selection, by its first rule, and read by every later rule on that input.
// That holds only while nothing between two rules changes the prices or the
// marks (the close/DJI ratio is computed once, before the first rule on it,
// and checked unchanged before each later one); where asserts are on, each rule checks that the work it takes over is
// what it would build now (a kept series of its input included).  The rules' lines of the rule table are appended
// together once the last rule has run.
class RuleSelection {
public:
    RuleSelection() = default;
    RuleSelection(const RuleSelection&) = delete;
    RuleSelection& operator=(const RuleSelection&) = delete;

    // Runs rule k as EvaluateRule does, taking over the work of rule k - 1
    // when that ran last in this selection.
    void Evaluate(int k);

private:
    RuleWork work_;
    int lastRule_ = 0;  // 0 before the first rule
    // The lines of rules 2 on, appended to the table in one record once the
    // last rule has added its lines.
    std::optional<TextOut> tableLines_;
};

}  // namespace rules
