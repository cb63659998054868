// The skeleton every trading rule runs: clear, build the signal line, scan the
// days through the four-test state machine that marks buys and sells, simulate
// the marks, form the state word, and write the rule's lines to the rule
// table "zoptimum.txt" (the table of the stock processed last).
#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <utility>

#include "platform/files.h"
#include "rules/rule_selection.h"
#include "rules/rule_series.h"
#include "rules/rule_table.h"
#include "rules/rules.h"
#include "shared/kept_rule.h"
#include "shared/numtext.h"
#include "shared/same_bits.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/stochastic.h"
#include "shared/textout.h"

namespace rules {
namespace {

const char* const kOptimisationTableFile = "zoptimum.txt";
constexpr double kMarked = 40;

std::string TablePath() { return InStockFolder(kOptimisationTableFile); }

// The stochastic lines as the scan reads them.
struct SharedLine {
    const Value* days;
    double operator[](int d) const { return days[d].v; }
};

// Every test forms all of its comparisons and joins them without a short
// cut: each comparison is a plain read and compare with no effect, so
// skipping one changes nothing but the work, and forming all of them spares a
// guess at each on every day (the tests hold on few days, in no order a guess
// could learn).  Both and Either take their tests as arguments, so both are
// always formed.
constexpr bool Both(bool a, bool b) { return a & b; }
constexpr bool Either(bool a, bool b) { return a | b; }

template <class Line>
bool TurnsUp(const Line& l, int d) { return Both(l[d] > l[d - 1], l[d - 1] < l[d - 2]); }
template <class Line>
bool TurnsDown(const Line& l, int d) { return Both(l[d] < l[d - 1], l[d - 1] > l[d - 2]); }
template <class Line>
bool CrossesUp(const Line& x, const Line& a, int d) { return Both(x[d] > a[d], x[d - 1] < a[d - 1]); }
template <class Line>
bool CrossesDown(const Line& x, const Line& a, int d) { return Both(x[d] < a[d], x[d - 1] > a[d - 1]); }

// x is the rule series (or the stochastic line), a its average or sum (or %D).
template <RuleTest test, class Line>
bool BuyHolds(const Line& x, const Line& a, int d) {
    if constexpr (test == RuleTest::Turn) return TurnsUp(a, d);
    else if constexpr (test == RuleTest::Cross) return CrossesUp(x, a, d);
    else if constexpr (test == RuleTest::Envelope) return Both(x[d] > 1.005 * a[d], x[d - 1] < 1.005 * a[d - 1]);
    else if constexpr (test == RuleTest::LevelCross) return Both(x[d - 1] < 20, x[d] > 20);
    else if constexpr (test == RuleTest::PctKCrossesPctD) return Both(CrossesUp(x, a, d), a[d] < 40);
    else return Both(TurnsUp(x, d), x[d - 1] < 20);  // LevelTurn
}

template <RuleTest test, class Line>
bool SellHolds(const Line& x, const Line& a, int d) {
    if constexpr (test == RuleTest::Turn) return TurnsDown(a, d);
    else if constexpr (test == RuleTest::Cross) return CrossesDown(x, a, d);
    else if constexpr (test == RuleTest::Envelope) return Both(x[d] < 0.995 * a[d], x[d - 1] > 0.995 * a[d - 1]);
    else if constexpr (test == RuleTest::LevelCross) return Both(x[d - 1] > 80, x[d] < 80);
    else if constexpr (test == RuleTest::PctKCrossesPctD) return Both(CrossesDown(x, a, d), a[d] > 60);
    else return Both(TurnsDown(x, d), x[d - 1] > 80);  // LevelTurn
}

// The state's letter after day N and after day N - 1: 0 before the first
// mark (or when that day was not scanned), 'B' or 'S'.
struct ScanEnd {
    char last = 0;
    char dayBeforeLast = 0;
};

// Marks the days from `firstDay` to N through the four tests, and lists the
// days marked in `marked`.
template <RuleTest test, class Line>
ScanEnd ScanDaysWith(int firstDay, const Line& x, const Line& a, MarkedDays& marked) {
    const int n = DayCountInSlots();
    ScanEnd end;
    char state = 0;
    marked.count = 0;
    auto mark = [&state, &marked](DaySeries& marks, char letter, int d) {
        marks[d] = kMarked;
        state = letter;
        marked.Add(d);
    };
    const auto buys = [&](int d) { return BuyHolds<test>(x, a, d); };
    const auto sells = [&](int d) { return SellHolds<test>(x, a, d); };
    const auto scanDay = [&](int d) {
        const bool buy = buys(d);
        const bool sell = sells(d);
        // Four tests in this order, each seeing the state the earlier ones left.
        if (state == 'S' && buy) mark(S.BuyMark, 'B', d);
        if (state == 'B' && sell) mark(S.SellMark, 'S', d);
        if (state == 0 && buy) mark(S.BuyMark, 'B', d);
        if (state == 0 && sell) mark(S.SellMark, 'S', d);
    };
    // Days firstDay to N - 1.  In each state only one kind of day can mark
    // anything: after a buy a sell day, after a sell a buy day, before the
    // first mark a day of either; the days between are passed over with that
    // one test and the day found is scanned whole.
    int d = firstDay;
    while (d <= n - 1) {
        if (state == 'B') {
            while (d <= n - 1 && !sells(d)) ++d;
        } else if (state == 'S') {
            while (d <= n - 1 && !buys(d)) ++d;
        } else {
            while (d <= n - 1 && !Either(buys(d), sells(d))) ++d;
        }
        if (d > n - 1) break;
        scanDay(d++);
    }
    end.dayBeforeLast = state;  // still 0 when day N - 1 was not scanned
    if (firstDay <= n) scanDay(n);
    end.last = state;
    return end;
}

// The scan of the rule's test, chosen once for all its days.
template <class Line>
ScanEnd ScanDays(const RuleRow& row, const Line& x, const Line& a, MarkedDays& marked) {
    switch (row.test) {
        case RuleTest::Turn:
            return ScanDaysWith<RuleTest::Turn>(row.firstDay, x, a, marked);
        case RuleTest::Cross:
            return ScanDaysWith<RuleTest::Cross>(row.firstDay, x, a, marked);
        case RuleTest::Envelope:
            return ScanDaysWith<RuleTest::Envelope>(row.firstDay, x, a, marked);
        case RuleTest::LevelCross:
            return ScanDaysWith<RuleTest::LevelCross>(row.firstDay, x, a, marked);
        case RuleTest::PctKCrossesPctD:
            return ScanDaysWith<RuleTest::PctKCrossesPctD>(row.firstDay, x, a, marked);
        case RuleTest::LevelTurn:
            return ScanDaysWith<RuleTest::LevelTurn>(row.firstDay, x, a, marked);
    }
    return {};
}

// "Buy"/"Sell": the last mark lies before the newest day; "BUY!"/"SELL!": the
// rule turned on the newest day; otherwise the state stays ("B"/"S" when the
// first mark fell on day N, "" when the rule marked nothing).
const char* StateWord(const ScanEnd& end) {
    if (end.last == 'B') return end.dayBeforeLast == 'B' ? "Buy" : end.dayBeforeLast == 'S' ? "BUY!" : "B";
    if (end.last == 'S') return end.dayBeforeLast == 'S' ? "Sell" : end.dayBeforeLast == 'B' ? "SELL!" : "S";
    return "";
}

// The first six lines of the rule table: title, newest date, symbol, the
// buy-and-hold percent and the first rule's gain and state word.
void StartTable() {
    const int n = S.DayCount;
    const double first = S.Close[1];
    const double buyAndHold = FiniteOrZero(Int(((S.Close[n] - first) / first) * 1000) / 10);
    TextOut out = TextOut::Append(TablePath());
    out.TextLine("Stock-optimumization");
    out.TextLine(DateText(S.DateMonth[n], S.DateDay[n], S.DateYear[n]));
    out.TextLine(S.Symbol);
    out.NumLine(buyAndHold);
    out.NumLine(S.RuleGain);
    out.TextLine(S.RuleState);
    out.Close();
}

// Rule k's gain and state word, written at once, or within a selection kept
// in `tableLines` until the last rule's are added.  Rule 1 has started the
// table (and created the file), so the later rules' lines can wait for the
// last rule; nothing reads the table before.
void AppendToTable(int k, std::optional<TextOut>* tableLines) {
    if (!tableLines) {
        TextOut out = TextOut::Append(TablePath());
        out.NumLine(S.RuleGain);
        out.TextLine(S.RuleState);
        out.Close();
        return;
    }
    std::optional<TextOut>& lines = *tableLines;
    if (!lines) lines.emplace(TablePath(), TextOut::Mode::Append);
    lines->NumLine(S.RuleGain);
    lines->TextLine(S.RuleState);
    if (k == kRuleCount) {
        lines->Close();
        lines.reset();
    }
}

// What rule k takes over: from the rule before it (none for a rule run
// alone, or one that does not follow the rule before it), and from the
// earlier rules of its selection on its input.
struct Takeover {
    bool marks = false;   // only the days the rule before marked need clearing
    bool series = false;  // an earlier rule built this rule's series
    bool line = false;    // the rule before built its line (or the stochastic lines)
};

Takeover TakeoverFrom(const RuleRow* before, const RuleRow& row, const RuleWork& work) {
    const bool series = work.series.Built(row.input) != nullptr;
    if (!before) return {.series = series};
    return {.marks = true,
            .series = series,
            .line = before->input == row.input && before->period == row.period &&
                    (row.input == RuleInput::Stochastic || before->line == row.line)};
}

}  // namespace

const DayNumbers& RuleSeries::Of(RuleInput input) {
    CheckKeptRule(input != RuleInput::Stochastic, "Internal error: a rule series asked of the stochastic.");
    const auto i = static_cast<size_t>(input);
    DayNumbers& series = series_[i];
    if (!built_[i]) {
        // Days 1 to 271 cleared (and day 0, which the series reads as 0),
        // then built for days 1 to N.
        std::fill(series.begin(), series.begin() + kLastClearedDay + 1, 0.0);
        BuildRuleSeries(input, series);
        built_[i] = true;
    }
    return series;
}

const DayNumbers* RuleSeries::Built(RuleInput input) const {
    if (input == RuleInput::Stochastic) return nullptr;
    const auto i = static_cast<size_t>(input);
    return built_[i] ? &series_[i] : nullptr;
}

namespace {

// The rule's line of its series, days 1 to 271 cleared, then built for days
// 1 to N.
void BuildLine(const RuleRow& row, RuleWork& work) {
    std::fill(work.line.begin() + 1, work.line.begin() + kLastClearedDay + 1, 0.0);
    RollingLine(work.series.Of(row.input), 1, row.period, DayCountInSlots(),
                row.line == RuleLine::Average ? Rolling::Average : Rolling::Sum, work.line);
}

// Whether the work rule `row` takes over is what it would build now: no day
// of 1 to 271 holds a mark once the marked days are cleared, and the kept
// series and line (or stochastic lines) equal those built afresh from the
// prices, into lines of the check's own.
[[maybe_unused]] bool TakenOverWorkHolds(const RuleRow& row, const Takeover& takeover, const RuleWork& work) {
    for (int d = 1; d <= kLastClearedDay; ++d)
        if (!S.BuyMark[d].empty() || !S.SellMark[d].empty()) return false;
    const int n = DayCountInSlots();
    if (row.input == RuleInput::Stochastic) {
        if (!takeover.line) return true;
        DaySeries lowestLow, highestHigh, pctK, pctD;
        ComputeStochasticSeries({lowestLow, highestHigh, &pctK, pctD});
        return SameDays(pctK, S.StochPctK, 1, n) && SameDays(pctD, S.StochPctD, 1, n);
    }
    if (!takeover.series) return true;
    RuleWork fresh;
    if (!SameDays(fresh.series.Of(row.input), *work.series.Built(row.input), 1, n)) return false;
    if (!takeover.line) return true;
    BuildLine(row, fresh);
    return SameDays(fresh.line, work.line, 1, n);
}

// Runs rule k on `work`, taking over what `before` (the rule that ran last on
// it, or null) left there; the table lines go to `tableLines` within a
// selection, else straight to the file.
void RunRule(int k, RuleWork& work, const RuleRow* before, std::optional<TextOut>* tableLines) {
    const RuleRow& row = RuleRowOf(k);
    const bool startsTable = k == 1;
    if (startsTable) StartFileAfresh(TablePath());  // its first lines follow below

    const Takeover takeover = TakeoverFrom(before, row, work);
    if (takeover.marks) {
        Value* const buys = S.BuyMark.data();
        Value* const sells = S.SellMark.data();
        for (int i = 0; i < work.marked.count; ++i) {
            const auto d = static_cast<size_t>(work.marked.days[static_cast<size_t>(i)]);
            buys[d] = Value();
            sells[d] = Value();
        }
    } else {
        S.BuyMark.clear(1, kLastClearedDay);
        S.SellMark.clear(1, kLastClearedDay);
    }
    if (row.input == RuleInput::Stochastic) S.StochPeriod = row.period;
    assert(TakenOverWorkHolds(row, takeover, work) &&
           "a rule takes over only work that is its own: nothing between two rules changes the prices or marks");

    ScanEnd end;
    if (row.input == RuleInput::Stochastic) {
        // The stochastic lines take the place of the series and its line.
        if (!takeover.line) ComputeStochasticSeries();
        const SharedLine pctD{S.StochPctD.data()};
        const SharedLine x = row.line == RuleLine::PctK ? SharedLine{S.StochPctK.data()} : pctD;
        end = ScanDays(row, x, pctD, work.marked);
    } else {
        S.MaPeriod = row.period;
        if (!takeover.line) BuildLine(row, work);
        end = ScanDays(row, work.series.Of(row.input).data(), std::as_const(work.line).data(), work.marked);
    }

    SimulateMarkedTrades(work.marked);
    S.RuleState = StateWord(end);
    if (startsTable) {
        StartTable();
    } else {
        AppendToTable(k, tableLines);
    }
}

}  // namespace

void RuleSelection::Evaluate(int k) {
    const RuleRow* before = lastRule_ == k - 1 && k > 1 ? &RuleRowOf(k - 1) : nullptr;
    lastRule_ = k;
    RunRule(k, work_, before, &tableLines_);
}

}  // namespace rules

void EvaluateRule(int k) {
    rules::RuleWork work;
    rules::RunRule(k, work, nullptr, nullptr);
}

void AddRuleTableFiles(FileNames& names) { names.emplace_back(rules::kOptimisationTableFile); }
