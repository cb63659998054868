// The skeleton every trading rule runs: clear, build the signal line, scan the
// days through the four-test state machine that marks buys and sells, simulate
// the marks, form the state word, and write the rule's lines to the rule
// table "zoptimum.txt" (the table of the stock processed last).
#include <array>
#include <cmath>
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
constexpr int kMaxRules = 51;

// The rule series X, shared by the rules in turn, and each rule's own line.
DaySeries RuleSeries;
std::array<DaySeries, kMaxRules + 1> RuleAverage;

std::string TablePath() { return S.StockFolder + "\\" + kOptimisationTableFile; }

bool BuyHolds(RuleTest test, const DaySeries& x, const DaySeries& a, int d) {
    switch (test) {
        case RuleTest::Envelope:
            return x[d] > 1.005 * a[d] && x[d - 1] < 1.005 * a[d - 1];
    }
    return false;
}

bool SellHolds(RuleTest test, const DaySeries& x, const DaySeries& a, int d) {
    switch (test) {
        case RuleTest::Envelope:
            return x[d] < 0.995 * a[d] && x[d - 1] > 0.995 * a[d - 1];
    }
    return false;
}

void MarkBuy(int d) {
    S.BuyMark[d] = kMarked;
    S.RuleState = "B";
}

void MarkSell(int d) {
    S.SellMark[d] = kMarked;
    S.RuleState = "S";
}

// Marks the days from the rule's first day to N; returns the state that day
// N - 1 left ("" when that day was not scanned).
std::string ScanDays(const RuleRow& row, const DaySeries& x, const DaySeries& a) {
    const int n = S.DayCount;
    std::string dayBeforeLast;
    for (int d = row.firstDay; d <= n; ++d) {
        const bool buy = BuyHolds(row.test, x, a, d);
        const bool sell = SellHolds(row.test, x, a, d);
        // Four tests in this order, each seeing the state the earlier ones left.
        if (S.RuleState == "S" && buy) MarkBuy(d);
        if (S.RuleState == "B" && sell) MarkSell(d);
        if (S.RuleState.empty() && buy) MarkBuy(d);
        if (S.RuleState.empty() && sell) MarkSell(d);
        if (d == n - 1) dayBeforeLast = S.RuleState;
    }
    return dayBeforeLast;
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

// A value that is not a number (a zero close) is kept as 0.
double FiniteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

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
}

void AppendToTable() {
    TextOut out = TextOut::Append(TablePath());
    out.NumLine(S.RuleGain);
    out.TextLine(S.RuleState);
}

}  // namespace
}  // namespace rules

void EvaluateRule(int k) {
    using namespace rules;
    const RuleRow& row = RuleRowOf(k);
    const bool startsTable = k == 1;
    if (startsTable) DeleteFile(TablePath());

    DaySeries& average = RuleAverage[static_cast<size_t>(k)];
    average.clear(1, kLastWorkDay);
    for (int i = 1; i <= kLastWorkDay; ++i) RuleSeries[i] = 0.0;
    S.BuyMark.clear(1, kLastWorkDay);
    S.SellMark.clear(1, kLastWorkDay);
    S.RuleState.clear();

    S.MaPeriod = row.period;
    BuildRuleSeries(row.input, RuleSeries);
    BuildRollingLine(RuleSeries, row.period, row.line == RuleLine::Average, average);

    const std::string dayBeforeLast = ScanDays(row, RuleSeries, average);
    SimulateRuleTrades();
    FormStateWord(dayBeforeLast);
    if (startsTable) {
        StartTable();
    } else {
        AppendToTable();
    }
}
