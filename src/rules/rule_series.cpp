#include "rules/rule_series.h"

#include "shared/series.h"
#include "shared/shared_data.h"

namespace rules {

namespace {
// x[d] = step(x[d - 1], d) for days from..n, each day's value carried to the
// next rather than read back.
template <class Step>
void RunningLine(DayNumbers& x, int from, int n, Step step) {
    double value = x[static_cast<size_t>(from - 1)];
    for (int d = from; d <= n; ++d) x[static_cast<size_t>(d)] = value = step(value, d);
}
}  // namespace

void BuildRuleSeries(RuleInput input, DayNumbers& x) {
    const int n = DayCountInSlots();
    const Value* close = S.Close.data();
    const Value* open = S.Open.data();
    switch (input) {
        case RuleInput::Close:
            for (int d = 1; d <= n; ++d) x[d] = close[d];
            break;
        case RuleInput::RelStr:
            for (int d = 2; d <= n; ++d) x[d] = S.RelStr.data()[d];
            break;
        case RuleInput::OwnObv:
            // Computed here, not taken from the shared Obv.
            RunningLine(x, 2, n, [](double before, int d) { return OnBalanceVolumeStep(before, d); });
            break;
        case RuleInput::Ipa:
            for (int d = 1; d <= n; ++d) x[d] = S.Ipa.data()[d];
            break;
        case RuleInput::IpaFromDay2:
            for (int d = 2; d <= n; ++d) x[d] = S.Ipa.data()[d];
            break;
        case RuleInput::BodySum:
            RunningLine(x, 2, n, [close, open](double before, int d) { return (before + close[d]) - open[d]; });
            break;
        case RuleInput::RangeSum:
            // Day 0 is never written and reads 0.
            RunningLine(x, 1, n, [open](double before, int d) {
                return ((before + S.High.data()[d]) - open[d]) - (open[d] - S.Low.data()[d]);
            });
            break;
        case RuleInput::Stochastic:
            break;
    }
}

}  // namespace rules
