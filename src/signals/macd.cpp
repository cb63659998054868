// The MACD parameter file, the MACD lines of one side, and the lines kept for
// one stock.
#include <algorithm>
#include <array>
#include <cassert>
#include <initializer_list>
#include <memory>
#include <string>

#include "shared/fields.h"
#include "shared/kept_input.h"
#include "shared/numtext.h"
#include "shared/same_bits.h"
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
void FillMacdLines(const MacdSet& set, MacdLines& lines) {
    const int n = S.DayCount;
    // Day 1 is always written, and days 2..last when there are such days;
    // only the slots the pass does not reach are emptied, as in new lines
    // (for the 199 to 270 days of a stock the pipeline takes: day 0 and a few
    // days at the end, not all 273 slots of each line).
    const int last = std::min(n, DaySeries::kLast);
    for (DaySeries* line : {&lines.Fast, &lines.Slow, &lines.Macd, &lines.Signal}) {
        line->clear(DaySeries::kFirst, 0);
        line->clear(std::max(last, 1) + 1, DaySeries::kLast);
    }
    Value* f = lines.Fast.data();
    Value* l = lines.Slow.data();
    Value* m = lines.Macd.data();
    Value* g = lines.Signal.data();
    f[1] = S.Close[1];
    l[1] = S.Close[1];
    if (n >= 1) {
        m[1] = f[1] - l[1];
    } else {
        m[1].clear();
    }
    const double k = 2 / (set.signalPeriod + 1);
    g[1] = m[1];
    // The four lines of each day in one pass: each line's chain of days runs
    // beside the others rather than after them, each day's values carried to
    // the next in registers.  Days past the slots would not be kept, so the
    // pass ends at the last slot.
    double fast = f[1], slow = l[1], signal = g[1];
    const Value* close = S.Close.data();
    for (int d = 2; d <= last; ++d) {
        fast = set.fastFactor * (close[d] - fast) + fast;
        slow = set.slowFactor * (close[d] - slow) + slow;
        const double macd = fast - slow;
        signal = k * macd + (1 - k) * signal;
        f[d] = fast;
        l[d] = slow;
        m[d] = macd;
        g[d] = signal;
    }
}

MacdLines ComputeMacdLines(double fastFactor, double slowFactor, double signalPeriod) {
    MacdLines lines;
    FillMacdLines({fastFactor, slowFactor, signalPeriod}, lines);
    return lines;
}

bool SameMacdLines(const MacdLines& a, const MacdLines& b) {
    return SameBits(a.Fast, b.Fast) && SameBits(a.Slow, b.Slow) && SameBits(a.Macd, b.Macd) &&
           SameBits(a.Signal, b.Signal);
}

namespace {

bool SameSet(const MacdSet& a, const MacdSet& b) {
    return SameBits(a.fastFactor, b.fastFactor) && SameBits(a.slowFactor, b.slowFactor) &&
           SameBits(a.signalPeriod, b.signalPeriod);
}

// Whether `lines` hold, bit for bit, the lines a fresh computation of the set
// gives from today's closes.
[[maybe_unused]] bool SameAsComputed(const MacdSet& set, const MacdLines& lines) {
    return SameMacdLines(lines, ComputeMacdLines(set.fastFactor, set.slowFactor, set.signalPeriod));
}

// The lines of each side, in a slot of that side: kept while a StockMacdLines
// is open, computed anew at each request while none is.  A slot's lines are
// written only while the slot alone holds them: lines a reader still holds
// are left to it, and the slot takes new ones.
class MacdStore : public StockStore {
public:
    HeldMacdLines Lines(MacdSide side, const MacdSet& set) {
        HeldMacdLines lines = IsOpen() ? Kept(set) : nullptr;
        if (!lines) {
            Slot& slot = slots_[side == MacdSide::Sell ? 0 : 1];
            if (!slot.lines || slot.lines.use_count() > 1) slot.lines = std::make_shared<MacdLines>();
            FillMacdLines(set, *slot.lines);
            slot.set = set;
            slot.kept = IsOpen();
            lines = slot.lines;
        }
        assert(SameAsComputed(set, *lines) && "kept MACD lines are the ones today's closes give");
        return lines;
    }

private:
    void Forget() override {
        for (Slot& slot : slots_) slot.kept = false;
    }

    struct Slot {
        MacdSet set;
        bool kept = false;
        std::shared_ptr<MacdLines> lines;  // none before the first request
    };
    std::array<Slot, 2> slots_;

    HeldMacdLines Kept(const MacdSet& set) const {
        for (const Slot& slot : slots_)
            if (slot.kept && SameSet(slot.set, set)) return slot.lines;
        return nullptr;
    }
};

MacdStore gMacd;

}  // namespace

HeldMacdLines SideMacdLines(MacdSide side) {
    const MacdParameters p = ReadMacdParameters();
    return gMacd.Lines(side, side == MacdSide::Sell ? p.Sell() : p.Buy());
}

StockMacdLines::StockMacdLines() : StockScope(gMacd) {}
