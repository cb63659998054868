// The stop-and-reverse trade simulator of the trading rules.
//
// The first day from day 5 on that carries exactly one mark opens a long
// (buy) or short (sell) trade.  Each later mark of the opposite side closes the
// open trade at that day's close and opens one on the other side at the same
// close; the trade still open on the newest day closes there.  Each trade
// compounds its return into the account and pays a fixed cost when it closes.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "rules/rules.h"
#include "shared/numtext.h"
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

}  // namespace

void SimulateRuleTrades() {
    S.RuleGain.clear();
    const int n = S.DayCount;
    // Days past the marks' last slot carry no mark.
    const int lastMarkDay = std::min(n, DaySeries::kLast);
    const Value* buys = S.BuyMark.data();
    const Value* sells = S.SellMark.data();

    // The first trade: the first day with exactly one mark.
    int entry = 0;
    bool isLong = false;
    for (int d = kFirstDayExamined; d <= lastMarkDay; ++d) {
        if (Marked(buys, d) && HoldsZero(sells, d)) {
            entry = d;
            isLong = true;
            break;
        }
        if (Marked(sells, d) && HoldsZero(buys, d)) {
            entry = d;
            isLong = false;
            break;
        }
    }
    if (entry == 0) return;  // no trade: the gain stays empty

    double account = kStartCapital;
    for (;;) {
        // Close on the first opposite mark after the entry day, else on day N.
        const Value* opposite = isLong ? sells : buys;
        int exit = 0;
        for (int x = entry + 1; x <= lastMarkDay; ++x) {
            if (Marked(opposite, x)) {
                exit = x;
                break;
            }
        }
        const bool reversed = exit != 0;
        if (!reversed) exit = n;

        const double entryClose = S.Close[entry];
        const double exitClose = S.Close[exit];
        const double r = isLong ? (exitClose - entryClose) / entryClose : (entryClose - exitClose) / entryClose;
        account = account * (1 + r) - kTradeCost;

        if (!reversed) break;
        entry = exit;
        isLong = !isLong;
    }

    // An account that overflowed (compounding on repaired closes of 0.000001)
    // or met a zero close gives a gain of 0 rather than a non-number.
    if (!std::isfinite(account)) {
        S.RuleGain = 0.0;
        return;
    }
    account = Int(account + 0.5);
    S.RuleGain = Int(((account - kStartCapital) / kStartCapital) * 1000) / 10;
}
