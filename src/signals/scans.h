// The signal scans the dispatcher runs, and the pieces they share.  A scan
// that is one test under one label is a row of the scan frame, named like the
// scan procedure; the others are procedures.
#pragma once

#include "signals/scan_frame.h"

// Buy scans on single tests of the newest days.
extern const ScanRow ScanB12StrongItrsIp21;
extern const ScanRow ScanB20Ma50Acceleration;
extern const ScanRow ScanB3Ma50CrossUp;
extern const ScanRow ScanB4Ma50Pullback;
void ScanB6ReversalOnVolume();
void ScanB7AccumulationRising();
extern const ScanRow ScanB9DeepPullback;
void ScanB13S13Ma21Turn(int side);  // tests B13 and S13 on one call
extern const ScanRow ScanB17Ip21Jump;
extern const ScanRow ScanB15RisingMa30WkTest;
extern const ScanRow ScanB16Ma21CrossesUpMa30Wk;
extern const ScanRow ScanB14Ma30WkReclaim;
extern const ScanRow ScanB18GapUpStrongClose;
extern const ScanRow ScanB19AboveMa21Streak;
extern const ScanRow ScanB21PullbackInUptrend;
extern const ScanRow ScanB25HighIp21;
extern const ScanRow ScanB26ItrsCrossUp;
void ScanB29Ma50Reclaim();

// Buy scans on breakouts and support tests.
void ScanB10NewHighBreakout();
void ScanB1SupportTests();
extern const ScanRow ScanB2OversoldNewLow;
extern const ScanRow ScanB5ResistanceBreakout;

// Buy scans that rebuild the stochastic and OBV series.
void ScanB8BullishDivergence();
void ScanB11S11Stochastic(int side);  // tests B11 and S11 on one call

// The B24 bulge scan (its own record file).
void ScanB24Bulge();

// Sell scans on single-day tests.
extern const ScanRow ScanS4Ma30WkBreakdown;
extern const ScanRow ScanS3RallyToFallingMa50;
void ScanS6ReversalOnVolume();
extern const ScanRow ScanS7FallingMa30WkRetest;
extern const ScanRow ScanS7FallingMa30WkBreak;
extern const ScanRow ScanS12ItrsBreakdown;
extern const ScanRow ScanS16Ma21CrossesDownMa30Wk;
extern const ScanRow ScanS18GapDownWeakClose;

// Sell scans on repeated tests of a 50-day high or low.  S1 and S9's third
// test read one line of what the touches of the stock's 50-day highs give,
// filled once a pass.
void ScanS1ResistanceTests();
extern const ScanRow ScanS5SupportBreak;
void ScanS9WeakHighs();

// Sell scans on overbought highs and heavy volume.
extern const ScanRow ScanS24VolumeClimax;
void ScanS2OverboughtNewHigh();
void ScanS14Distribution();

// Sell scans that rebuild the OBV series.
void ScanS8BearishDivergence();
void ScanS10TripleLow();

// Sell scans on breaks and turns of averages.
void ScanS25AverageTurnDown();
void ScanS26ObvAverageTurnDown();
void ScanS27Ip21AverageBelowZero();
void ScanS29Ma50Break();
extern const ScanRow ScanS15Ma30WkBreak;

// Paired scans: side 1 tests the buy label, side 2 the sell label.
void ScanB31S31MacdCross(int side);
void ScanB30S30RangeDivergence(int side);
void ScanB32S32RsiDivergence(int side);  // tests B32 and S32 on one call
void ScanB33S33Ma21CrossMa50(int side);
void ScanB34S34Ip21AverageHook(int side);
void ScanB35S35CciReversal(int side);
void ScanB36S36RegressionBandTouch(int side);
void ScanB37S37RegressionBandBreak(int side);

// Empties days 1 to 270 of Obv and rebuilds days 1 to DayCount from day 0
// (Close[0] and Obv[0] read as 0, so day 1 adds its volume): every value is
// the series step's on-balance volume plus Volume[1].  Within a dispatcher
// pass only its first call does the work: a later one would give the same
// series, as nothing in the pass changes Obv or what it is built from
// (checked where asserts are on).
void RebuildObv();

// The dispatcher's pass over the current stock's scans: a number above 0,
// new for each pass, while RunSignalScans runs; 0 while a scan runs on its
// own.  A line several scans read is filled once a pass, by the first of them
// that runs (nothing within a pass changes the stock's prices).
long long SignalScanPass();

// One call the dispatcher makes: a scan without arguments, a scan that
// takes a side (1 = buy, 2 = sell) with the side it is given, or a scan row.
struct SignalScanCall {
    constexpr SignalScanCall(void (*scan)()) : scan(scan) {}
    constexpr SignalScanCall(void (*sidedScan)(int), int side) : sidedScan(sidedScan), side(side) {}
    constexpr SignalScanCall(const ScanRow& row) : row(&row) {}

    // Makes the call.
    void operator()() const;
    bool operator==(const SignalScanCall&) const = default;

    void (*scan)() = nullptr;
    void (*sidedScan)(int) = nullptr;
    int side = 0;
    const ScanRow* row = nullptr;
};
