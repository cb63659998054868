#include "rules/rule_series.h"

#include "shared/series.h"
#include "shared/shared_data.h"

namespace rules {

void BuildRuleSeries(RuleInput input, DaySeries& x) {
    const int n = S.DayCount;
    switch (input) {
        case RuleInput::Close:
            for (int d = 1; d <= n; ++d) x[d] = S.Close[d];
            break;
        case RuleInput::RelStr:
            for (int d = 2; d <= n; ++d) x[d] = S.RelStr[d];
            break;
        case RuleInput::OwnObv:
            // Computed here, not taken from the shared Obv.
            for (int d = 2; d <= n; ++d) x[d] = OnBalanceVolumeStep(x[d - 1], d);
            break;
        case RuleInput::Ipa:
            for (int d = 1; d <= n; ++d) x[d] = S.Ipa[d];
            break;
        case RuleInput::IpaFromDay2:
            for (int d = 2; d <= n; ++d) x[d] = S.Ipa[d];
            break;
        case RuleInput::BodySum:
            for (int d = 2; d <= n; ++d) x[d] = (x[d - 1] + S.Close[d]) - S.Open[d];
            break;
        case RuleInput::RangeSum:
            // Day 0 is never written and reads 0.
            for (int d = 1; d <= n; ++d) x[d] = ((x[d - 1] + S.High[d]) - S.Open[d]) - (S.Open[d] - S.Low[d]);
            break;
        case RuleInput::Stochastic:
            break;
    }
}

// The shared rolling average divides as it goes and keeps no sums; one rule
// turns on the undivided sums, so the rules form their sums here and divide
// afterwards, which gives the same averages.
void BuildRollingLine(const DaySeries& x, int p, bool divide, DaySeries& line) {
    const int n = S.DayCount;
    if (p > n) return;
    double sum = x[1];
    for (int d = 2; d <= p; ++d) sum = sum + x[d];
    line[p] = sum;
    for (int d = p + 1; d <= n; ++d) {
        sum = (sum + x[d]) - x[d - p];
        line[d] = sum;
    }
    if (!divide) return;
    for (int d = p; d <= n; ++d) line[d] = line[d] / p;
}

}  // namespace rules
