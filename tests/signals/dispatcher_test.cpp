/*
 * Tests for the signal dispatcher RunSignalScans. One test captures every scan call through
 * Hooks.signalScan and checks the full order. The others check that the dispatcher, and each
 * OBV-based scan run on its own, leaves OBV rebuilt from day 1. The fixture loads an eight-day
 * history whose OBV holds the series step's values, plus stale values on days 9..270.
 * ExpectRebuiltObv then checks the rebuilt values and that every later day is empty.
 */
#include <vector>

#include "shared/price_windows.h"
#include "signals/scans.h"
#include "signals/signals.h"
#include "signal_stock_fixture.h"

namespace {

class DispatcherTest : public SignalStockTest {
protected:
    void TearDown() override {
        // The recording lambda captures a test-local vector by reference, so the hook is cleared
        // before the next test could call into a destroyed vector.
        Hooks.signalScan = nullptr;
        SignalStockTest::TearDown();
    }
    // Eight days: equal, up, down, equal, up, down, up after day 1.  The series
    // step's OBV: 0, 0, 300, -100, -100, 500, -200, 600.
    void LoadSmallHistory() {
        const double closes[] = {10, 10, 11, 10.5, 10.5, 12, 11, 11.5};
        S.DayCount = 8;
        LowsAndHighsWriter prices;
        for (int d = 1; d <= 8; ++d) {
            S.Close[d] = closes[d - 1];
            S.Open[d] = closes[d - 1];
            prices.High[d] = closes[d - 1] + 1;
            prices.Low[d] = closes[d - 1] - 1;
            // Volume 100 * d drives the OBV steps: day 3 closes up and adds 300, and day 4 closes
            // down and subtracts 400, giving -100.
            S.Volume[d] = 100 * d;
        }
        const double seriesStepObv[] = {0, 0, 300, -100, -100, 500, -200, 600};
        for (int d = 1; d <= 8; ++d) S.Obv[d] = seriesStepObv[d - 1];
        // These stale values past DayCount let ExpectRebuiltObv prove that a rebuild clears every
        // day after the last one.
        for (int d = 9; d <= 270; ++d) S.Obv[d] = 12345;  // left over from a longer stock
    }
    // The rebuilt OBV is the series step's plus Volume[1] = 100.
    void ExpectRebuiltObv() {
        const double rebuilt[] = {100, 100, 400, 0, 0, 600, -100, 700};
        for (int d = 1; d <= 8; ++d) {
            // Checking empty() as well as the value catches a day whose value matches but whose
            // set mark is missing.
            EXPECT_FALSE(S.Obv[d].empty()) << d;
            EXPECT_EQ(S.Obv[d], rebuilt[d - 1]) << d;
        }
        // The rebuilt OBV must be empty on every day from 9 to 270.
        for (int d = 9; d <= 270; ++d) EXPECT_TRUE(S.Obv[d].empty()) << d;
    }
};

// A one-sided scan's call passes through unchanged.
SignalScanCall One(SignalScanCall call) { return call; }
// A two-sided scan is paired with the side argument it was called with, so calls with different
// sides compare unequal.
SignalScanCall Side(void (*scan)(int), int side) { return {scan, side}; }

TEST_F(DispatcherTest, CallsEveryScanInItsFixedOrder) {
    // The 61 calls: buy scans (not in label order), sell scans (the two S7
    // scans apart), then the paired scans sell side first; B11/S11 and
    // B13/S13 get 1 and B32/S32 gets 2, each called once.
    const std::vector<SignalScanCall> expected = {
        One(ScanB12StrongItrsIp21),       One(ScanB10NewHighBreakout),
        One(ScanB20Ma50Acceleration),     One(ScanB24Bulge),
        One(ScanB1SupportTests),          One(ScanB2OversoldNewLow),
        One(ScanB3Ma50CrossUp),           One(ScanB4Ma50Pullback),
        One(ScanB5ResistanceBreakout),    One(ScanB6ReversalOnVolume),
        One(ScanB7AccumulationRising),    One(ScanB8BullishDivergence),
        One(ScanB9DeepPullback),          Side(ScanB11S11Stochastic, 1),
        Side(ScanB13S13Ma21Turn, 1),      One(ScanB17Ip21Jump),
        One(ScanB15RisingMa30WkTest),     One(ScanB16Ma21CrossesUpMa30Wk),
        One(ScanB14Ma30WkReclaim),        One(ScanB18GapUpStrongClose),
        One(ScanB19AboveMa21Streak),      One(ScanB21PullbackInUptrend),
        One(ScanB25HighIp21),             One(ScanB26ItrsCrossUp),
        One(ScanB29Ma50Reclaim),          One(ScanS4Ma30WkBreakdown),
        One(ScanS24VolumeClimax),         One(ScanS25AverageTurnDown),
        One(ScanS26ObvAverageTurnDown),   One(ScanS27Ip21AverageBelowZero),
        One(ScanS29Ma50Break),            One(ScanS1ResistanceTests),
        One(ScanS2OverboughtNewHigh),     One(ScanS3RallyToFallingMa50),
        One(ScanS5SupportBreak),          One(ScanS6ReversalOnVolume),
        One(ScanS7FallingMa30WkRetest),   One(ScanS7FallingMa30WkBreak),
        One(ScanS8BearishDivergence),     One(ScanS9WeakHighs),
        One(ScanS10TripleLow),            One(ScanS12ItrsBreakdown),
        One(ScanS14Distribution),         One(ScanS15Ma30WkBreak),
        One(ScanS16Ma21CrossesDownMa30Wk), One(ScanS18GapDownWeakClose),
        Side(ScanB35S35CciReversal, 2),   Side(ScanB35S35CciReversal, 1),
        Side(ScanB31S31MacdCross, 2),     Side(ScanB31S31MacdCross, 1),
        Side(ScanB32S32RsiDivergence, 2), Side(ScanB33S33Ma21CrossMa50, 2),
        Side(ScanB33S33Ma21CrossMa50, 1), Side(ScanB34S34Ip21AverageHook, 2),
        Side(ScanB34S34Ip21AverageHook, 1), Side(ScanB30S30RangeDivergence, 2),
        Side(ScanB30S30RangeDivergence, 1), Side(ScanB36S36RegressionBandTouch, 2),
        Side(ScanB36S36RegressionBandTouch, 1), Side(ScanB37S37RegressionBandBreak, 2),
        Side(ScanB37S37RegressionBandBreak, 1),
    };
    // Checks the list itself, so an edit that drops or adds an entry fails here rather than as a
    // confusing order mismatch below.
    ASSERT_EQ(expected.size(), 61u);
    LoadSmallHistory();
    std::vector<SignalScanCall> calls;
    // Every call the dispatcher reports is appended in order.
    Hooks.signalScan = [&](const SignalScanCall& c) { calls.push_back(c); };
    RunSignalScans();
    ASSERT_EQ(calls.size(), expected.size());
    // The message gives the 1-based position of the first call that differs.
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_TRUE(calls[i] == expected[i]) << "call " << i + 1;
}

TEST_F(DispatcherTest, LeavesTheRebuiltObvForTheLaterSteps) {
    LoadSmallHistory();
    RunSignalScans();
    ExpectRebuiltObv();
    // The dispatcher must leave the day count as the history set it.
    EXPECT_EQ(S.DayCount, 8);
}

TEST_F(DispatcherTest, EachObvScanRebuildsFromDayOne) {
    // The history is reloaded before each scan, so one scan's rebuild cannot hide whether the next
    // one rebuilds by itself.
    for (void (*scan)() : {ScanB8BullishDivergence, ScanS8BearishDivergence, ScanS10TripleLow}) {
        LoadSmallHistory();
        scan();
        ExpectRebuiltObv();
    }
}

}  // namespace
