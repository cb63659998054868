// The stop-and-reverse trade simulator of the trading rules.
//
// The first day from day 5 on that carries exactly one mark opens a long
// (buy) or short (sell) trade.  Each later mark of the opposite side closes the
// open trade at that day's close and opens one on the other side at the same
// close; the trade still open on the newest day closes there.  Each trade
// compounds its return into the account and pays a fixed cost when it closes.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "rules/rule_selection.h"
#include "rules/rules.h"
#include "shared/numtext.h"
#include "shared/same_bits.h"
#include "shared/shared_data.h"

namespace {

constexpr double kStartCapital = 10000;
constexpr double kTradeCost = 37;
constexpr int kFirstDayExamined = 5;
constexpr double kMarked = 40;

// A day's mark read by its bits: 40 is the one double with the bits of 40,
// and 0 the two with no bit but the sign's, so these give the comparisons
// with 40 and 0 while a scan over the days compares whole words.
bool Marked(const Value* marks, int d) {
    return std::bit_cast<std::uint64_t>(marks[d].v) == std::bit_cast<std::uint64_t>(kMarked);
}
bool HoldsZero(const Value* marks, int d) { return (std::bit_cast<std::uint64_t>(marks[d].v) << 1) == 0; }

// Days past the marks' last slot carry no mark.
int LastMarkDay() { return std::min(S.DayCount, DaySeries::kLast); }

// The gain of the trades that the marks give, read on the days that
// forEachDay(visit) visits in ascending order (a day may come twice in a
// row).  Every day of 5 to the last mark day that holds a mark must be among
// them: the days between are passed over, as the trades change only on a
// marked day.  The account goes through the same operations in the same order
// whichever days are read.
template <class ForEachDay>
Value GainOfTrades(ForEachDay forEachDay) {
    const int n = S.DayCount;
    const int lastMarkDay = LastMarkDay();
    const Value* buys = S.BuyMark.data();
    const Value* sells = S.SellMark.data();
    const Value* close = S.Close.data();
    const auto closeOf = [close](int d) { return d <= DaySeries::kLast ? close[d].v : 0.0; };

    int entry = 0;  // the day the open trade began; 0 before the first trade
    bool isLong = false;
    double account = kStartCapital;
    const auto closeTrade = [&](int exit) {
        const double entryClose = closeOf(entry);
        const double exitClose = closeOf(exit);
        const double r = isLong ? (exitClose - entryClose) / entryClose : (entryClose - exitClose) / entryClose;
        account = account * (1 + r) - kTradeCost;
    };
    forEachDay([&](int d) {
        if (d < kFirstDayExamined || d > lastMarkDay || d <= entry) return;
        if (entry == 0) {
            // The first trade: the first day with exactly one mark.
            if (Marked(buys, d) && HoldsZero(sells, d)) {
                entry = d;
                isLong = true;
            } else if (Marked(sells, d) && HoldsZero(buys, d)) {
                entry = d;
                isLong = false;
            }
        } else if (Marked(isLong ? sells : buys, d)) {
            // The first opposite mark after the entry day reverses the trade.
            closeTrade(d);
            entry = d;
            isLong = !isLong;
        }
    });
    if (entry == 0) return {};  // no trade: the gain stays empty
    closeTrade(n);

    // An account that overflowed (compounding on repaired closes of 0.000001)
    // or met a zero close gives a gain of 0 rather than a non-number.
    if (!std::isfinite(account)) return 0.0;
    account = Int(account + 0.5);
    return Int(((account - kStartCapital) / kStartCapital) * 1000) / 10;
}

// Every day from 5 to the last mark day.
constexpr auto kEveryDay = [](auto visit) {
    for (int d = kFirstDayExamined; d <= LastMarkDay(); ++d) visit(d);
};

}  // namespace

void SimulateRuleTrades() { S.RuleGain = GainOfTrades(kEveryDay); }

namespace rules {

void SimulateMarkedTrades(const MarkedDays& marked) {
    // The days the rule marked, then the days past the cleared span (no rule
    // clears them, so they can hold a mark of an earlier rule).
    S.RuleGain = GainOfTrades([&marked](auto visit) {
        for (int i = 0; i < marked.count; ++i) visit(marked.days[static_cast<size_t>(i)]);
        for (int d = kLastClearedDay + 1; d <= LastMarkDay(); ++d) visit(d);
    });
    assert(SameBits(S.RuleGain, GainOfTrades(kEveryDay)) &&
           "the marked days hold every mark the trades read: the days a rule did not mark hold none");
}

}  // namespace rules
