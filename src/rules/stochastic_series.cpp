// The stochastic lines of the trading rules for the period in StochPeriod.
//
// Unlike the other stochastics of the program, these clear days 1 to 270 to
// the number 0, start at day p, and lift a flat window's highest high by 0.01
// so that %K never divides by zero; %D is 100 * (A / B) of three-day sums read
// back from the stored lowest lows and highest highs, so on days p and p + 1
// the cleared days before p enter it with 0.
#include <array>
#include <functional>

#include "rules/rule_series.h"
#include "rules/rules.h"
#include "shared/shared_data.h"

namespace {

constexpr int kLastClearedDay = 270;
constexpr double kLowStart = 9999999;
constexpr double kHighStart = -999999;
constexpr double kFlatStep = 0.01;

// The lowest (`beyond` = less) or highest (greater) value of each window of p
// days ending on days p..n, from a fixed start value that a window value
// replaces only when strictly beyond it.  These are the values a search of
// every window afresh finds; one pass with a queue of candidate days finds
// them faster, which counts since the rules compute these lines 25 times per
// stock.
template <typename Beyond>
void WindowExtremes(const double* v, int p, int n, double start, Beyond beyond, double* out) {
    std::array<int, DaySeries::kLast + 1> queue{};
    int head = 0, tail = 0;
    for (int d = 1; d <= n; ++d) {
        while (tail > head && !beyond(v[queue[tail - 1]], v[d])) --tail;  // v[d] at least as extreme
        queue[tail++] = d;
        if (queue[head] <= d - p) ++head;
        if (d >= p) out[d] = beyond(v[queue[head]], start) ? v[queue[head]] : start;
    }
}

}  // namespace

void ComputeStochasticSeries() {
    DaySeries& ll = S.StochLowestLow;
    DaySeries& hh = S.StochHighestHigh;
    for (int i = 1; i <= kLastClearedDay; ++i) {
        S.StochPctK[i] = 0.0;
        S.StochPctD[i] = 0.0;
        ll[i] = 0.0;
        hh[i] = 0.0;
    }
    const int p = S.StochPeriod;
    const int n = S.DayCount;
    if (p < 4 || p > n - 20 || n > DaySeries::kLast) return;

    // Working copies of the days 0..n (day 0 and the cleared days read 0).
    std::array<double, DaySeries::kLast + 1> low{}, high{}, close{}, lows{}, highs{};
    for (int d = 1; d <= n; ++d) {
        low[d] = S.Low[d];
        high[d] = S.High[d];
        close[d] = S.Close[d];
    }
    WindowExtremes(low.data(), p, n, kLowStart, std::less<double>(), lows.data());
    WindowExtremes(high.data(), p, n, kHighStart, std::greater<double>(), highs.data());

    for (int d = p; d <= n; ++d) {
        if (lows[d] == highs[d]) highs[d] = highs[d] + kFlatStep;
        ll[d] = lows[d];
        hh[d] = highs[d];
        S.StochPctK[d] = rules::FiniteOrZero(100 * (close[d] - lows[d]) / (highs[d] - lows[d]));
        const double a = ((close[d] - lows[d]) + (close[d - 1] - lows[d - 1])) + (close[d - 2] - lows[d - 2]);
        const double b = ((highs[d] - lows[d]) + (highs[d - 1] - lows[d - 1])) + (highs[d - 2] - lows[d - 2]);
        S.StochPctD[d] = rules::FiniteOrZero(100 * (a / b));
    }
}
