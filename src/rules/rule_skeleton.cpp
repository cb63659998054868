// The skeleton every trading rule runs: clear, build the signal line, scan the
// days through the four-test state machine that marks buys and sells, simulate
// the marks, form the state word, and write the rule's lines to the rule
// table "zoptimum.txt" (the table of the stock processed last).
#include <algorithm>
#include <array>
#include <string>

#include "platform/files.h"
#include "rules/rule_series.h"
#include "rules/rule_table.h"
#include "rules/rules.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace rules {
namespace {

const char* const kOptimisationTableFile = "zoptimum.txt";
constexpr int kLastWorkDay = 271;  // the rules' working days are 1 to 271
constexpr double kMarked = 40;

// Within a selection: the rule evaluated last and the period of the
// stochastic lines it left (0 when it was no stochastic rule).
bool gInSelection = false;
int gLastRule = 0;
int gLinesPeriod = 0;

// The rule series X, shared by the rules in turn, and each rule's own line.
DaySeries RuleSeries;
std::array<DaySeries, kRuleCount + 1> RuleAverage;  // 1..kRuleCount

std::string TablePath() { return S.StockFolder + "\\" + kOptimisationTableFile; }

bool TurnsUp(const double* l, int d) { return l[d] > l[d - 1] && l[d - 1] < l[d - 2]; }
bool TurnsDown(const double* l, int d) { return l[d] < l[d - 1] && l[d - 1] > l[d - 2]; }
bool CrossesUp(const double* x, const double* a, int d) { return x[d] > a[d] && x[d - 1] < a[d - 1]; }
bool CrossesDown(const double* x, const double* a, int d) { return x[d] < a[d] && x[d - 1] > a[d - 1]; }

// x is the rule series (or the stochastic line), a its average or sum (or %D).
bool BuyHolds(RuleTest test, const double* x, const double* a, int d) {
    switch (test) {
        case RuleTest::Turn:
            return TurnsUp(a, d);
        case RuleTest::Cross:
            return CrossesUp(x, a, d);
        case RuleTest::Envelope:
            return x[d] > 1.005 * a[d] && x[d - 1] < 1.005 * a[d - 1];
        case RuleTest::LevelCross:
            return x[d - 1] < 20 && x[d] > 20;
        case RuleTest::PctKCrossesPctD:
            return CrossesUp(x, a, d) && a[d] < 40;
        case RuleTest::LevelTurn:
            return TurnsUp(x, d) && x[d - 1] < 20;
    }
    return false;
}

bool SellHolds(RuleTest test, const double* x, const double* a, int d) {
    switch (test) {
        case RuleTest::Turn:
            return TurnsDown(a, d);
        case RuleTest::Cross:
            return CrossesDown(x, a, d);
        case RuleTest::Envelope:
            return x[d] < 0.995 * a[d] && x[d - 1] > 0.995 * a[d - 1];
        case RuleTest::LevelCross:
            return x[d - 1] > 80 && x[d] < 80;
        case RuleTest::PctKCrossesPctD:
            return CrossesDown(x, a, d) && a[d] > 60;
        case RuleTest::LevelTurn:
            return TurnsDown(x, d) && x[d - 1] > 80;
    }
    return false;
}

// Marks the days from the rule's first day to N through the four tests; leaves
// the state after day N in RuleState ("", "B" or "S") and returns the state
// that day N - 1 left ("" when that day was not scanned).
std::string ScanDays(const RuleRow& row, const DaySeries& xs, const DaySeries& as) {
    const int n = std::min(S.DayCount, DaySeries::kLast);
    // Plain copies of days 0..272 for the many reads of the scan.
    std::array<double, DaySeries::kLast + 1> x, a;
    for (int d = 0; d <= DaySeries::kLast; ++d) {
        x[static_cast<size_t>(d)] = xs[d];
        a[static_cast<size_t>(d)] = as[d];
    }
    char state = 0;  // the state's letter: 0 before the first mark, 'B' or 'S'
    char dayBeforeLast = 0;
    auto markBuy = [&state](int d) {
        S.BuyMark[d] = kMarked;
        state = 'B';
    };
    auto markSell = [&state](int d) {
        S.SellMark[d] = kMarked;
        state = 'S';
    };
    for (int d = row.firstDay; d <= n; ++d) {
        const bool buy = BuyHolds(row.test, x.data(), a.data(), d);
        const bool sell = SellHolds(row.test, x.data(), a.data(), d);
        // Four tests in this order, each seeing the state the earlier ones left.
        if (state == 'S' && buy) markBuy(d);
        if (state == 'B' && sell) markSell(d);
        if (state == 0 && buy) markBuy(d);
        if (state == 0 && sell) markSell(d);
        if (d == n - 1) dayBeforeLast = state;
    }
    S.RuleState = state ? std::string(1, state) : std::string();
    return dayBeforeLast ? std::string(1, dayBeforeLast) : std::string();
}

// "Buy"/"Sell": the last mark lies before the newest day; "BUY!"/"SELL!": the
// rule turned on the newest day; otherwise the state stays ("B"/"S" when the
// first mark fell on day N, "" when the rule marked nothing).
void FormStateWord(const std::string& dayBeforeLast) {
    std::string& state = S.RuleState;
    if (state == "B" && dayBeforeLast == "B") state = "Buy";
    if (state == "B" && dayBeforeLast == "S") state = "BUY!";
    if (state == "S" && dayBeforeLast == "S") state = "Sell";
    if (state == "S" && dayBeforeLast == "B") state = "SELL!";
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

void AppendToTable() {
    TextOut out = TextOut::Append(TablePath());
    out.NumLine(S.RuleGain);
    out.TextLine(S.RuleState);
    out.Close();
}

}  // namespace

RuleSelectionScope::RuleSelectionScope() {
    gInSelection = true;
    gLastRule = 0;
    gLinesPeriod = 0;
}

RuleSelectionScope::~RuleSelectionScope() { gInSelection = false; }

}  // namespace rules

void EvaluateRule(int k) {
    using namespace rules;
    const RuleRow& row = RuleRowOf(k);
    const bool startsTable = k == 1;
    if (startsTable) DeleteFile(TablePath());

    S.BuyMark.clear(1, kLastWorkDay);
    S.SellMark.clear(1, kLastWorkDay);
    S.RuleState.clear();

    DaySeries& average = RuleAverage[static_cast<size_t>(k)];
    const DaySeries* x = &RuleSeries;
    const DaySeries* a = &average;
    if (row.input == RuleInput::Stochastic) {
        // The stochastic lines take the place of the series and its average.
        const bool linesCurrent = gInSelection && gLastRule == k - 1 && gLinesPeriod == row.period;
        S.StochPeriod = row.period;
        if (!linesCurrent) ComputeStochasticSeries();
        gLinesPeriod = row.period;
        x = row.line == RuleLine::PctK ? &S.StochPctK : &S.StochPctD;
        a = &S.StochPctD;
    } else {
        gLinesPeriod = 0;
        average.clear(1, kLastWorkDay);
        for (int i = 1; i <= kLastWorkDay; ++i) RuleSeries[i] = 0.0;
        S.MaPeriod = row.period;
        BuildRuleSeries(row.input, RuleSeries);
        BuildRollingLine(RuleSeries, row.period, row.line == RuleLine::Average, average);
    }

    gLastRule = k;

    const std::string dayBeforeLast = ScanDays(row, *x, *a);
    SimulateRuleTrades();
    FormStateWord(dayBeforeLast);
    if (startsTable) {
        StartTable();
    } else {
        AppendToTable();
    }
}

void AddRuleTableFiles(FileNames& names) { names.emplace_back(rules::kOptimisationTableFile); }
