#include "shared/price_windows.h"

#include <algorithm>
#include <cassert>

#include "shared/kept_rule.h"
#include "shared/same_bits.h"
#include "shared/shared_data.h"

namespace {

const DaySeries& PricesOf(Extreme which) { return which == Extreme::Lowest ? S.Low : S.High; }

// The windows of p days ending on days first..last, searched afresh.
void SearchWindows(Extreme which, int p, int first, int last, DayNumbers& out) {
    SlidingExtreme(PricesOf(which), p, first, last, which, std::nullopt, out);
}

// The windows of one extreme and period, searched for days p..last.
struct KeptWindows {
    Extreme which = Extreme::Lowest;
    int period = 0, last = 0;
    DayNumbers extremes;
};

// The windows kept while a StockPriceWindows is open.  The steps read eleven
// (the lows of five periods, the highs of six); room for a few more, and a
// window beyond the room is searched afresh at every read.
class WindowStore : public StockStore {
public:
    const double* Read(Extreme which, int p, int first, int last, DayNumbers& scratch) {
        if (first > last) return scratch.data();
        const KeptWindows* w = IsOpen() && first >= p ? Find(which, p, last) : nullptr;
        if (!w) {
            SearchWindows(which, p, first, last, scratch);
            return scratch.data();
        }
        assert(SameAsSearched(*w, first, last) && "a kept window is the one searched in today's prices");
        return w->extremes.data();
    }

private:
    void Forget() override { count_ = 0; }


private:
    static constexpr int kRoom = 16;
    KeptWindows kept_[kRoom];
    int count_ = 0;

    // The kept windows of `which` and p covering days up to last; the first
    // read searches them to the stock's newest day (or to `last` when that
    // is later), and a read beyond them searches them again to its own last
    // day.  Nothing when the store is full.
    const KeptWindows* Find(Extreme which, int p, int last) {
        KeptWindows* const end = kept_ + count_;
        KeptWindows* w =
            std::find_if(kept_, end, [which, p](const KeptWindows& k) { return k.which == which && k.period == p; });
        if (w != end && last <= w->last) return w;
        if (w == end) {
            if (count_ == kRoom) return nullptr;
            ++count_;
            w->which = which;
            w->period = p;
            w->last = std::max(last, std::min(S.DayCount, DaySeries::kLast));
        }
        w->last = std::max(w->last, last);
        SearchWindows(which, p, p, w->last, w->extremes);
        return w;
    }

    // Whether the kept windows of days first..last are, bit for bit, those a
    // fresh search gives.
    [[maybe_unused]] static bool SameAsSearched(const KeptWindows& w, int first, int last) {
        DayNumbers fresh;
        SearchWindows(w.which, w.period, first, last, fresh);
        return SameDays(w.extremes, fresh, first, last);
    }
};

WindowStore gWindows;

// The LowsAndHighsWriters alive.
int gWriters = 0;

}  // namespace

StockPriceWindows::StockPriceWindows() : StockScope(gWindows) {
    // Thrown here, the store closes again as the scope unwinds.
    CheckKeptRule(gWriters == 0,
                  "Internal error: a stock's price windows opened while its lows or highs are written.");
}

LowsAndHighsWriter::LowsAndHighsWriter() : Low(S.Low.days_), High(S.High.days_) {
    CheckKeptRule(!gWindows.IsOpen(),
                  "Internal error: a stock's lows or highs written while its price windows are kept.");
    ++gWriters;
}

LowsAndHighsWriter::~LowsAndHighsWriter() { --gWriters; }

const double* RawPriceWindows(Extreme which, int p, int first, int last, DayNumbers& scratch) {
    return gWindows.Read(which, p, first, last, scratch);
}

void PriceWindows(Extreme which, int p, int first, int last, std::optional<double> start, DayNumbers& out) {
    if (first > last) return;
    const double* raw = RawPriceWindows(which, p, first, last, out);
    if (!start) {
        if (raw != out.data()) std::copy(raw + first, raw + last + 1, out.begin() + first);
        return;
    }
    const double s = *start;
    if (which == Extreme::Lowest) {
        for (int d = first; d <= last; ++d) out[d] = LowestFrom(raw[d], s);
    } else {
        for (int d = first; d <= last; ++d) out[d] = HighestFrom(raw[d], s);
    }
}
