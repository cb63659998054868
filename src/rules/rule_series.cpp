#include "rules/rule_series.h"

#include "shared/series.h"
#include "shared/shared_data.h"

namespace rules {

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
            for (int d = 2; d <= n; ++d) x[d] = OnBalanceVolumeStep(x[d - 1], d);
            break;
        case RuleInput::Ipa:
            for (int d = 1; d <= n; ++d) x[d] = S.Ipa.data()[d];
            break;
        case RuleInput::IpaFromDay2:
            for (int d = 2; d <= n; ++d) x[d] = S.Ipa.data()[d];
            break;
        case RuleInput::BodySum:
            for (int d = 2; d <= n; ++d) x[d] = (x[d - 1] + close[d]) - open[d];
            break;
        case RuleInput::RangeSum:
            // Day 0 is never written and reads 0.
            for (int d = 1; d <= n; ++d)
                x[d] = ((x[d - 1] + S.High.data()[d]) - open[d]) - (open[d] - S.Low.data()[d]);
            break;
        case RuleInput::Stochastic:
            break;
    }
}

}  // namespace rules
