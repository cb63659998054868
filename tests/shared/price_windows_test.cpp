// The kept windows of a stock's Lows and Highs against a sliding search of
// the same prices, bit for bit: whatever the order of the reads, with and
// without a start value, beyond the kept days, beyond the store's room, and
// forgotten with the stock; and the lows and highs written only where no
// stock's windows are open.
#include "shared/price_windows.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "random_days.h"
#include "shared/bounds.h"
#include "shared/same_bits.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {

struct Read {
    Extreme which;
    int period, first, last;
    std::optional<double> start;
};

std::string Name(const Read& r) {
    return std::string(r.which == Extreme::Lowest ? "low " : "high ") + std::to_string(r.period) + " days " +
           std::to_string(r.first) + ".." + std::to_string(r.last) + (r.start ? " from a start" : "");
}

// A stock of n days of random prices with repeats (never 0, as the history
// reader gives them); `shift` moves the second stock's prices.
void RandomStock(RandomDays& random, int n, double shift) {
    ResetSharedData();
    S.DayCount = n;
    LowsAndHighsWriter prices;
    for (int d = 1; d <= n; ++d) {
        const double v = random.Exact() + 10 + shift;
        prices.Low[d] = v - 1;
        prices.High[d] = v + random.Exact() + 4;
    }
}

// What the read gives: PriceWindows, and its days of RawPriceWindows with the
// start value applied, must agree with the plain sliding search.
void ExpectWindowsOfASearch(const Read& r, const char* where) {
    DayNumbers searched{}, kept{}, scratch{};
    SlidingExtreme(r.which == Extreme::Lowest ? S.Low : S.High, r.period, r.first, r.last, r.which, r.start,
                   searched);
    PriceWindows(r.which, r.period, r.first, r.last, r.start, kept);
    EXPECT_TRUE(SameDays(kept, searched, r.first, r.last)) << where << ": " << Name(r);
    if (r.start) return;
    const double* raw = RawPriceWindows(r.which, r.period, r.first, r.last, scratch);
    for (int d = r.first; d <= r.last; ++d)
        ASSERT_TRUE(SameBits(raw[d], searched[d])) << where << ": " << Name(r) << " day " << d;
}

TEST(PriceWindows, KeptWindowsAreTheSearchedOnes) {
    const Read reads[] = {
        {Extreme::Lowest, 20, 20, 250, std::nullopt},  // kept to the newest day, read short of it
        {Extreme::Lowest, 20, 200, 270, kNines7},      // a later first day, and a start value
        {Extreme::Highest, 50, 199, 269, std::nullopt},
        {Extreme::Highest, 50, 50, 270, -kNines6},
        {Extreme::Highest, 50, 50, 270, 20.0},  // a start value beyond some windows
        {Extreme::Lowest, 50, 50, 270, 9.5},
        {Extreme::Highest, 100, 100, 269, std::nullopt},
        {Extreme::Highest, 5, 5, 272, std::nullopt},  // beyond the newest day: searched again further
        {Extreme::Highest, 5, 3, 270, std::nullopt},  // windows before the period's own: never kept
        {Extreme::Lowest, 1, 1, 270, std::nullopt},
        {Extreme::Lowest, 90, 95, 94, std::nullopt},  // no day
    };
    RandomDays random(20261215);
    for (int stock = 0; stock < 2; ++stock) {
        RandomStock(random, 270, stock * 0.25);
        for (const Read& r : reads) ExpectWindowsOfASearch(r, "closed");
        const StockPriceWindows windows;
        for (int round = 0; round < 2; ++round)
            for (const Read& r : reads) ExpectWindowsOfASearch(r, round == 0 ? "first read" : "read again");
        // More windows than the store holds: the last ones searched at every read.
        for (int round = 0; round < 2; ++round)
            for (int p = 2; p <= 40; p += 2) ExpectWindowsOfASearch({Extreme::Highest, p, p, 270, -kNines6}, "full");
    }
}

// Writing S.Low or S.High other than through a LowsAndHighsWriter does not
// compile: a day of them is a const value, and the series bind to no writable
// day series and are not assigned whole.
static_assert(std::is_same_v<decltype(S.Low[1]), const Value&>);
static_assert(std::is_same_v<decltype(S.High.data()), const Value*>);
static_assert(!std::is_convertible_v<decltype(S.Low)&, DaySeries&>);
static_assert(!std::is_assignable_v<decltype(S.High)&, const DaySeries&>);
static_assert(!std::is_assignable_v<decltype(S.High)&, decltype(S.Low)>);

// A writer and a stock's open windows never live at once: making either while
// the other lives ends the launch, and leaves nothing behind that would stop
// the next stock's writer or windows.
TEST(PriceWindows, AWriterOfTheLowsAndHighsAndOpenWindowsNeverMeet) {
    ResetSharedData();
    {
        const StockPriceWindows windows;
        EXPECT_THROW(LowsAndHighsWriter(), std::logic_error);
    }
    {
        const LowsAndHighsWriter prices;
        EXPECT_THROW(StockPriceWindows(), std::logic_error);
    }
    EXPECT_NO_THROW(LowsAndHighsWriter().Low[1] = 5);
    EXPECT_NO_THROW(StockPriceWindows());
    EXPECT_EQ(double(S.Low[1]), 5);
}

}  // namespace
