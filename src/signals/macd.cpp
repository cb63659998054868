// The MACD parameter file and the MACD lines of one side.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "shared/fields.h"
#include "shared/kept_input.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"
#include "signals/signals.h"

namespace {
constexpr const char* kMacdParameterFile = "c:\\stocks\\macdparm.par";

// Six fields in the order sell fast, sell slow, buy fast, buy slow, sell
// period, buy period; anything after the sixth is ignored.  A missing file,
// fewer than six fields that are numbers, a signal period below 1 (whose
// signal factor 2 / (n + 1) would be meaningless or divide by zero), or a
// smoothing factor that is not above 0 and at most 1 (the averages would swing
// ever wider and overflow) leaves all six defaults, also for the fields read
// before.
MacdParameters ReadMacdParameterFile(const std::string& path) {
    const MacdParameters defaults;
    FieldReader file(path);
    if (!file.Ok()) return defaults;
    std::array<double, 6> v{};
    for (double& x : v) {
        const auto field = file.Next();
        if (!field || !HasLeadingNumber(*field)) return defaults;
        x = LeadingNumber(*field);
    }
    MacdParameters p;
    p.SellFastFactor = v[0];
    p.SellSlowFactor = v[1];
    p.BuyFastFactor = v[2];
    p.BuySlowFactor = v[3];
    p.SellSignalPeriod = v[4];
    p.BuySignalPeriod = v[5];
    if (p.SellSignalPeriod < 1 || p.BuySignalPeriod < 1) return defaults;
    for (const double factor : {p.SellFastFactor, p.SellSlowFactor, p.BuyFastFactor, p.BuySlowFactor})
        if (!(factor > 0 && factor <= 1)) return defaults;
    return p;
}
}  // namespace

// The file is read once a launch while it stays as it is.
MacdParameters ReadMacdParameters() {
    static KeptInput<MacdParameters> kept(ReadMacdParameterFile);
    return kept.Get(kMacdParameterFile);
}

// The formulas keep their written form: a rewritten but equal expression can
// change the last bit and flip a strict crossing test.
MacdLines ComputeMacdLines(double fastFactor, double slowFactor, double signalPeriod) {
    const int n = S.DayCount;
    MacdLines lines;
    Value* f = lines.Fast.data();
    Value* l = lines.Slow.data();
    Value* m = lines.Macd.data();
    Value* g = lines.Signal.data();
    f[1] = S.Close[1];
    l[1] = S.Close[1];
    if (n >= 1) m[1] = f[1] - l[1];
    const double k = 2 / (signalPeriod + 1);
    g[1] = m[1];
    // The four lines of each day in one pass: each line's chain of days runs
    // beside the others rather than after them, each day's values carried to
    // the next in registers.  Days past the slots would not be kept, so the
    // pass ends at the last slot.
    double fast = f[1], slow = l[1], signal = g[1];
    const Value* close = S.Close.data();
    const int last = std::min(n, DaySeries::kLast);
    for (int d = 2; d <= last; ++d) {
        fast = fastFactor * (close[d] - fast) + fast;
        slow = slowFactor * (close[d] - slow) + slow;
        const double macd = fast - slow;
        signal = k * macd + (1 - k) * signal;
        f[d] = fast;
        l[d] = slow;
        m[d] = macd;
        g[d] = signal;
    }
    return lines;
}
