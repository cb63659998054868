// The signal dispatcher: every scan of the current stock, in a fixed order.
//
// The order carries data as well as the order of the records in "ALLSIG.RES":
// B8 rebuilds Obv and the stochastic storage before the later scans read them,
// B11/S11 rebuilds the stochastic storage again, and S8 and S10 rebuild Obv
// once more (finding B8's rebuild standing: see RebuildObv), which is the Obv
// every step after the dispatcher reads.  Paired
// scans run the sell side first; B11/S11, B13/S13 and B32/S32 run once and
// test both their labels.  The dispatcher itself changes nothing: its only
// effects are those of the scans.
#include <array>

#include "platform/test_hooks.h"
#include "signals/scans.h"
#include "signals/signals.h"

namespace {

constexpr int kBuy = 1;
constexpr int kSell = 2;

// A scan procedure without arguments, or a scan row.
constexpr SignalScanCall Single(SignalScanCall call) { return call; }
constexpr SignalScanCall Sided(void (*scan)(int), int side) { return {scan, side}; }

const std::array<SignalScanCall, 61> kScanOrder = {
    Single(ScanB12StrongItrsIp21),
    Single(ScanB10NewHighBreakout),
    Single(ScanB20Ma50Acceleration),
    Single(ScanB24Bulge),
    Single(ScanB1SupportTests),
    Single(ScanB2OversoldNewLow),
    Single(ScanB3Ma50CrossUp),
    Single(ScanB4Ma50Pullback),
    Single(ScanB5ResistanceBreakout),
    Single(ScanB6ReversalOnVolume),
    Single(ScanB7AccumulationRising),
    Single(ScanB8BullishDivergence),
    Single(ScanB9DeepPullback),
    Sided(ScanB11S11Stochastic, kBuy),
    Sided(ScanB13S13Ma21Turn, kBuy),
    Single(ScanB17Ip21Jump),
    Single(ScanB15RisingMa30WkTest),
    Single(ScanB16Ma21CrossesUpMa30Wk),
    Single(ScanB14Ma30WkReclaim),
    Single(ScanB18GapUpStrongClose),
    Single(ScanB19AboveMa21Streak),
    Single(ScanB21PullbackInUptrend),
    Single(ScanB25HighIp21),
    Single(ScanB26ItrsCrossUp),
    Single(ScanB29Ma50Reclaim),
    Single(ScanS4Ma30WkBreakdown),
    Single(ScanS24VolumeClimax),
    Single(ScanS25AverageTurnDown),
    Single(ScanS26ObvAverageTurnDown),
    Single(ScanS27Ip21AverageBelowZero),
    Single(ScanS29Ma50Break),
    Single(ScanS1ResistanceTests),
    Single(ScanS2OverboughtNewHigh),
    Single(ScanS3RallyToFallingMa50),
    Single(ScanS5SupportBreak),
    Single(ScanS6ReversalOnVolume),
    Single(ScanS7FallingMa30WkRetest),
    Single(ScanS7FallingMa30WkBreak),
    Single(ScanS8BearishDivergence),
    Single(ScanS9WeakHighs),
    Single(ScanS10TripleLow),
    Single(ScanS12ItrsBreakdown),
    Single(ScanS14Distribution),
    Single(ScanS15Ma30WkBreak),
    Single(ScanS16Ma21CrossesDownMa30Wk),
    Single(ScanS18GapDownWeakClose),
    Sided(ScanB35S35CciReversal, kSell),
    Sided(ScanB35S35CciReversal, kBuy),
    Sided(ScanB31S31MacdCross, kSell),
    Sided(ScanB31S31MacdCross, kBuy),
    Sided(ScanB32S32RsiDivergence, kSell),
    Sided(ScanB33S33Ma21CrossMa50, kSell),
    Sided(ScanB33S33Ma21CrossMa50, kBuy),
    Sided(ScanB34S34Ip21AverageHook, kSell),
    Sided(ScanB34S34Ip21AverageHook, kBuy),
    Sided(ScanB30S30RangeDivergence, kSell),
    Sided(ScanB30S30RangeDivergence, kBuy),
    Sided(ScanB36S36RegressionBandTouch, kSell),
    Sided(ScanB36S36RegressionBandTouch, kBuy),
    Sided(ScanB37S37RegressionBandBreak, kSell),
    Sided(ScanB37S37RegressionBandBreak, kBuy),
};

// The pass running (0: none), and the number of the last one.
long long gPass = 0;
long long gLastPass = 0;

}  // namespace

long long SignalScanPass() { return gPass; }

void SignalScanCall::operator()() const {
    if (row) {
        RunScan(*row);
    } else if (scan) {
        scan();
    } else {
        sidedScan(side);
    }
}

void RunSignalScans() {
    struct Pass {
        Pass() { gPass = ++gLastPass; }
        ~Pass() { gPass = 0; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
    } pass;
    for (const SignalScanCall& call : kScanOrder) {
        if (Hooks.signalScan) Hooks.signalScan(call);
        call();
    }
}
