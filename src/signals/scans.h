// The signal scans the dispatcher runs, and the pieces they share.
#pragma once

#include <functional>

// Buy scans on single tests of the newest days.
void ScanB12StrongItrsIp21();
void ScanB20Ma50Acceleration();
void ScanB3Ma50CrossUp();
void ScanB4Ma50Pullback();
void ScanB6ReversalOnVolume();
void ScanB7AccumulationRising();
void ScanB9DeepPullback();
void ScanB13S13Ma21Turn(int side);  // tests B13 and S13 on one call
void ScanB17Ip21Jump();
void ScanB15RisingMa30WkTest();
void ScanB16Ma21CrossesUpMa30Wk();
void ScanB14Ma30WkReclaim();
void ScanB18GapUpStrongClose();
void ScanB19AboveMa21Streak();
void ScanB21PullbackInUptrend();
void ScanB25HighIp21();
void ScanB26ItrsCrossUp();
void ScanB29Ma50Reclaim();

// Buy scans on breakouts and support tests.
void ScanB10NewHighBreakout();
void ScanB1SupportTests();
void ScanB2OversoldNewLow();
void ScanB5ResistanceBreakout();

// Buy scans that rebuild the stochastic and OBV series.
void ScanB8BullishDivergence();
void ScanB11S11Stochastic(int side);  // tests B11 and S11 on one call

// The B24 bulge scan (its own record file).
void ScanB24Bulge();

// Sell scans on single-day tests.
void ScanS4Ma30WkBreakdown();
void ScanS3RallyToFallingMa50();
void ScanS6ReversalOnVolume();
void ScanS7FallingMa30WkRetest();
void ScanS7FallingMa30WkBreak();
void ScanS12ItrsBreakdown();
void ScanS16Ma21CrossesDownMa30Wk();
void ScanS18GapDownWeakClose();

// Sell scans on repeated tests of a 50-day high or low.
void ScanS1ResistanceTests();
void ScanS5SupportBreak();
void ScanS9WeakHighs();

// Sell scans on overbought highs and heavy volume.
void ScanS24VolumeClimax();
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
void ScanS15Ma30WkBreak();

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
// the series step's on-balance volume plus Volume[1].
void RebuildObv();

// One call the dispatcher makes: a scan without arguments, or a scan that
// takes a side (1 = buy, 2 = sell) with the side it is given.
struct SignalScanCall {
    void (*scan)() = nullptr;
    void (*sidedScan)(int) = nullptr;
    int side = 0;
};

// For tests: when set, sees each call of the dispatcher right before it is made.
void SetSignalScanObserver(std::function<void(const SignalScanCall&)> observer);
