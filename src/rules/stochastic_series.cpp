// The stochastic lines of the trading rules for the period in StochPeriod:
// days 1 to 270 cleared to the number 0, the lines from day p on (so on days
// p and p + 1 the cleared days before p enter %D with 0), a flat window's
// highest high lifted by 0.01, and no infinity or NaN kept in %K or %D.
#include "rules/rule_series.h"
#include "rules/rules.h"
#include "shared/shared_data.h"
#include "shared/stochastic.h"

namespace {

// Function objects, so the day loop computes them in place.
struct FinitePctK {
    double operator()(double u, double v) const { return rules::FiniteOrZero(100 * u / v); }
};
struct FinitePctD {
    double operator()(double u, double v) const { return rules::FiniteOrZero(100 * (u / v)); }
};

}  // namespace

void ComputeStochasticSeries() { ComputeStochasticSeries(SharedStochasticLines()); }

void ComputeStochasticSeries(const StochasticLines& lines) {
    const int p = S.StochPeriod;
    const int n = S.DayCount;
    if (p < 4 || p > n - 20 || n > DaySeries::kLast) {
        ZeroStochasticLines(lines);
        return;
    }
    // The computation writes every line on days p to N; the days around them
    // are set to 0.
    ZeroStochasticLines(lines, 1, p - 1);
    ZeroStochasticLines(lines, n + 1, kLastSeriesDay);
    const StochasticForm form{.period = p, .firstDay = p, .flatWiden = 0.01};
    ComputeStochastic(form, FinitePctK{}, FinitePctD{}, n, lines);
}
