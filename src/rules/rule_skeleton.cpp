// The skeleton every trading rule runs: clear, build the signal line, scan the
// days through the four-test state machine that marks buys and sells, simulate
// the marks, form the state word, and write the rule's lines to the rule
// table "zoptimum.txt" (the table of the stock processed last).
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/files.h"
#include "rules/rule_series.h"
#include "rules/rule_table.h"
#include "rules/rules.h"
#include "shared/numtext.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace rules {
namespace {

const char* const kOptimisationTableFile = "zoptimum.txt";
// Each rule clears its marks and its lines on days 1 to 271 before it runs
// (a fixed span, whatever the history's length).
constexpr int kLastClearedDay = 271;
constexpr double kMarked = 40;

// Within a selection: the rule evaluated last (0 before the first), and the
// days up to day 271 on which it marked a buy or a sell (a day can take
// both: a buy, then a sell).
bool gInSelection = false;
int gLastRule = 0;
struct MarkedDays {
    std::array<int, 2 * (kLastClearedDay + 1)> days{};
    int count = 0;
    void Add(int d) {
        if (d <= kLastClearedDay) days[static_cast<size_t>(count++)] = d;
    }
};
MarkedDays gMarked;
// Within a selection: the lines of rules 2 on, appended to the table in one
// record once the last rule has added its lines.
std::optional<TextOut> gTableLines;

// The rule series X and the line of the rule running, shared by the rules in
// turn (day 0 of X is never written and reads 0).
DayNumbers RuleSeries{};
DayNumbers RuleLineDays{};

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

// Marks the days from `firstDay` to N through the four tests.
template <RuleTest test, class Line>
ScanEnd ScanDaysWith(int firstDay, const Line& x, const Line& a) {
    const int n = DayCountInSlots();
    ScanEnd end;
    char state = 0;
    gMarked.count = 0;
    auto mark = [&state](DaySeries& marks, char letter, int d) {
        marks[d] = kMarked;
        state = letter;
        gMarked.Add(d);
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
ScanEnd ScanDays(const RuleRow& row, const Line& x, const Line& a) {
    switch (row.test) {
        case RuleTest::Turn:
            return ScanDaysWith<RuleTest::Turn>(row.firstDay, x, a);
        case RuleTest::Cross:
            return ScanDaysWith<RuleTest::Cross>(row.firstDay, x, a);
        case RuleTest::Envelope:
            return ScanDaysWith<RuleTest::Envelope>(row.firstDay, x, a);
        case RuleTest::LevelCross:
            return ScanDaysWith<RuleTest::LevelCross>(row.firstDay, x, a);
        case RuleTest::PctKCrossesPctD:
            return ScanDaysWith<RuleTest::PctKCrossesPctD>(row.firstDay, x, a);
        case RuleTest::LevelTurn:
            return ScanDaysWith<RuleTest::LevelTurn>(row.firstDay, x, a);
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

// Rule k's gain and state word.  Rule 1 has started the table (and created
// the file), so within a selection the later rules' lines can wait for the
// last rule; nothing reads the table before.
void AppendToTable(int k) {
    if (!gInSelection) {
        TextOut out = TextOut::Append(TablePath());
        out.NumLine(S.RuleGain);
        out.TextLine(S.RuleState);
        out.Close();
        return;
    }
    if (!gTableLines) gTableLines.emplace(TablePath(), TextOut::Mode::Append);
    gTableLines->NumLine(S.RuleGain);
    gTableLines->TextLine(S.RuleState);
    if (k == kRuleCount) {
        gTableLines->Close();
        gTableLines.reset();
    }
}

}  // namespace

RuleSelectionScope::RuleSelectionScope() {
    gInSelection = true;
    gLastRule = 0;
}

RuleSelectionScope::~RuleSelectionScope() {
    gInSelection = false;
    gTableLines.reset();
}

}  // namespace rules

void EvaluateRule(int k) {
    using namespace rules;
    const RuleRow& row = RuleRowOf(k);
    const bool startsTable = k == 1;
    if (startsTable) StartFileAfresh(TablePath());  // its first lines follow below

    // Within a selection the rule before this one left its own lines and
    // marks: the marks lie on the days it marked (days 1 to 271 were cleared
    // before it ran), and the lines it built are this rule's own when it read
    // the same series (and, for its line, with the same window and kind):
    // nothing between two rules changes the prices, and the close/DJI ratio
    // recomputed between them comes out the same.
    const RuleRow* before = gInSelection && gLastRule == k - 1 && k > 1 ? &RuleRowOf(k - 1) : nullptr;
    const bool sameSeries = before && before->input == row.input;
    // (The stochastic lines of a period are the same whichever of them a rule reads.)
    const bool sameLine = sameSeries && before->period == row.period &&
                          (row.input == RuleInput::Stochastic || before->line == row.line);
    if (before) {
        for (int i = 0; i < gMarked.count; ++i) {
            const int d = gMarked.days[static_cast<size_t>(i)];
            S.BuyMark.clear(d, d);
            S.SellMark.clear(d, d);
        }
    } else {
        S.BuyMark.clear(1, kLastClearedDay);
        S.SellMark.clear(1, kLastClearedDay);
    }
    gLastRule = k;

    ScanEnd end;
    if (row.input == RuleInput::Stochastic) {
        // The stochastic lines take the place of the series and its line.
        S.StochPeriod = row.period;
        if (!sameLine) ComputeStochasticSeries();
        const SharedLine pctD{S.StochPctD.data()};
        const SharedLine x = row.line == RuleLine::PctK ? SharedLine{S.StochPctK.data()} : pctD;
        end = ScanDays(row, x, pctD);
    } else {
        S.MaPeriod = row.period;
        if (!sameSeries) {
            std::fill(RuleSeries.begin() + 1, RuleSeries.begin() + kLastClearedDay + 1, 0.0);
            BuildRuleSeries(row.input, RuleSeries);
        }
        if (!sameLine) {
            std::fill(RuleLineDays.begin() + 1, RuleLineDays.begin() + kLastClearedDay + 1, 0.0);
            RollingLine(RuleSeries, 1, row.period, DayCountInSlots(),
                        row.line == RuleLine::Average ? Rolling::Average : Rolling::Sum, RuleLineDays);
        }
        end = ScanDays(row, RuleSeries.data(), RuleLineDays.data());
    }

    SimulateRuleTrades();
    S.RuleState = StateWord(end);
    if (startsTable) {
        StartTable();
    } else {
        AppendToTable(k);
    }
}

void AddRuleTableFiles(FileNames& names) { names.emplace_back(rules::kOptimisationTableFile); }
