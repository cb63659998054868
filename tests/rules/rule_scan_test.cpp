// The rule scan against a plain scan of every day through the four tests, on
// random walks: the rules on the close (turns, crosses and envelopes of its
// averages) and the stochastic rules (level crosses, %K/%D crosses, level
// turns), whose lines the rule leaves in the shared stochastic storage.
#include <random>
#include <string>
#include <vector>

#include "rule_test_support.h"
#include "rules/rule_table.h"
#include "shared/series.h"

namespace {

using rules::RuleInput;
using rules::RuleLine;
using rules::RuleRow;
using Kind = rules::RuleTest;

struct PlainScan {
    std::vector<int> buys, sells;
    std::string word;
};

// Every day from the rule's first day to N through the four tests in order,
// with the tests written out plainly; x is the line tested, a its average
// (or %D).
PlainScan ScanEveryDay(const RuleRow& row, const DayNumbers& x, const DayNumbers& a, int n) {
    const auto turnsUp = [](const DayNumbers& l, int d) { return l[d] > l[d - 1] && l[d - 1] < l[d - 2]; };
    const auto turnsDown = [](const DayNumbers& l, int d) { return l[d] < l[d - 1] && l[d - 1] > l[d - 2]; };
    const auto crossesUp = [&](int d) { return x[d] > a[d] && x[d - 1] < a[d - 1]; };
    const auto crossesDown = [&](int d) { return x[d] < a[d] && x[d - 1] > a[d - 1]; };
    const auto buy = [&](int d) {
        switch (row.test) {
            case Kind::Turn: return turnsUp(a, d);
            case Kind::Cross: return crossesUp(d);
            case Kind::Envelope: return x[d] > 1.005 * a[d] && x[d - 1] < 1.005 * a[d - 1];
            case Kind::LevelCross: return x[d - 1] < 20 && x[d] > 20;
            case Kind::PctKCrossesPctD: return crossesUp(d) && a[d] < 40;
            case Kind::LevelTurn: return turnsUp(x, d) && x[d - 1] < 20;
        }
        return false;
    };
    const auto sell = [&](int d) {
        switch (row.test) {
            case Kind::Turn: return turnsDown(a, d);
            case Kind::Cross: return crossesDown(d);
            case Kind::Envelope: return x[d] < 0.995 * a[d] && x[d - 1] > 0.995 * a[d - 1];
            case Kind::LevelCross: return x[d - 1] > 80 && x[d] < 80;
            case Kind::PctKCrossesPctD: return crossesDown(d) && a[d] > 60;
            case Kind::LevelTurn: return turnsDown(x, d) && x[d - 1] > 80;
        }
        return false;
    };
    PlainScan out;
    char state = 0, before = 0;
    for (int d = row.firstDay; d <= n; ++d) {
        const bool b = buy(d), s = sell(d);
        if (state == 'S' && b) out.buys.push_back(d), state = 'B';
        if (state == 'B' && s) out.sells.push_back(d), state = 'S';
        if (state == 0 && b) out.buys.push_back(d), state = 'B';
        if (state == 0 && s) out.sells.push_back(d), state = 'S';
        if (d == n - 1) before = state;
    }
    if (state == 'B') out.word = before == 'B' ? "Buy" : before == 'S' ? "BUY!" : "B";
    if (state == 'S') out.word = before == 'S' ? "Sell" : before == 'B' ? "SELL!" : "S";
    return out;
}

DayNumbers Numbers(const DaySeries& x) {
    DayNumbers out{};
    for (int d = 0; d <= DaySeries::kLast; ++d) out[d] = x[d];
    return out;
}

class RuleScanTest : public RuleTest {};

TEST_F(RuleScanTest, MarksAndStateWordsAsAPlainScanOfEveryDay) {
    std::mt19937 random(20060421);
    std::uniform_real_distribution<double> step(-1.5, 1.5);
    int marks = 0, rulesChecked = 0;
    for (int round = 0; round < 12; ++round) {
        // A walk of 199 to 270 days, ending on a turn in some rounds.
        const int n = 199 + static_cast<int>(random() % 72);
        std::vector<double> closes;
        double close = 100;
        for (int d = 1; d <= n; ++d) closes.push_back(close += step(random));
        for (int k = 1; k <= RuleCount(); ++k) {
            const RuleRow& row = rules::RuleRowOf(k);
            const bool onClose = row.input == RuleInput::Close;
            if (!onClose && row.input != RuleInput::Stochastic) continue;
            SCOPED_TRACE("round " + std::to_string(round) + " rule " + std::to_string(k));
            FreshStock();
            SetCloses(closes);
            EvaluateRule(k);
            DayNumbers x{}, a{};
            if (onClose) {
                x = Numbers(S.Close);
                RollingLine(x, 1, row.period, n, row.line == RuleLine::Average ? Rolling::Average : Rolling::Sum, a);
            } else {
                a = Numbers(S.StochPctD);
                x = row.line == RuleLine::PctK ? Numbers(S.StochPctK) : a;
            }
            const PlainScan plain = ScanEveryDay(row, x, a, n);
            EXPECT_EQ(MarkedDays(S.BuyMark), plain.buys);
            EXPECT_EQ(MarkedDays(S.SellMark), plain.sells);
            EXPECT_EQ(S.RuleState, plain.word);
            marks += static_cast<int>(plain.buys.size() + plain.sells.size());
            ++rulesChecked;
        }
    }
    EXPECT_EQ(rulesChecked, 12 * 32);
    EXPECT_GT(marks, 3000);  // the walks turn often
}

}  // namespace
