// A value kept within a dispatcher pass: filled by its first reader of the
// pass, filled at every read outside one, and checked where asserts are on.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/test_hooks.h"
#include "signal_stock_fixture.h"
#include "signals/pass_kept.h"
#include "signals/scans.h"
#include "signals/signals.h"

namespace {

double gSource = 0;  // what the kept value is filled from
int gFills = 0;

void FillFromSource(DayNumbers& out) {
    ++gFills;
    out[7] = gSource;
}

// Reads `kept` on each of the dispatcher's calls, the source set before the
// call by `source(call number)`; gives the values read.
std::vector<double> ReadOnEveryCall(PassKept<DayNumbers>& kept, const std::function<double(int)>& source) {
    std::vector<double> read;
    Hooks.signalScan = [&](const SignalScanCall&) {
        gSource = source(static_cast<int>(read.size()));
        read.push_back(kept.Get()[7]);
    };
    RunSignalScans();
    Hooks.signalScan = nullptr;
    return read;
}

// The dispatcher runs over the fresh stock, without a history.
using PassKeptTest = SignalStockTest;

TEST_F(PassKeptTest, FilledOnceAPassAndAtEveryReadOutsideOne) {
    PassKept<DayNumbers> kept(FillFromSource, SameBits);
    gSource = 1;
    EXPECT_EQ(kept.Get()[7], 1);
    gSource = 2;
    EXPECT_EQ(kept.Get()[7], 2);  // no pass: read afresh

    // Within a pass the first read's value stays (the source is the same on
    // every call, as the assert checks); the next pass fills its own.
    for (double value : {3.0, 4.0}) {
        gFills = 0;
        const std::vector<double> read = ReadOnEveryCall(kept, [value](int) { return value; });
        ASSERT_GT(read.size(), 1u);
        for (double r : read) EXPECT_EQ(r, value);
#ifdef NDEBUG
        EXPECT_EQ(gFills, 1);
#else
        EXPECT_EQ(gFills, static_cast<int>(read.size()));  // each later read checks a fresh fill
#endif
    }
}

TEST_F(PassKeptTest, AChangeOfTheSourceWithinAPassStopsTheProgram) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are off in this build (NDEBUG)";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PassKept<DayNumbers> kept(FillFromSource, SameBits);
    // -0 after +0: equal numbers, other bits.
    EXPECT_DEATH(ReadOnEveryCall(kept, [](int call) { return call < 3 ? 0.0 : -0.0; }),
                 "nothing in the pass changes what it reads");
}

}  // namespace
