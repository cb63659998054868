// Buy scans that test a fixed set of conditions on one day at a time.  Each
// scan is a row: its label, the days it examines, its test and what it does
// after a hit; the frame walks the days and hands the hits to the recorder.
#include "shared/numtext.h"
#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

// Days N, N-1, ..., N-5, newest first.
ScanDays NewestSixNewestFirst() { return {S.DayCount, S.DayCount - 5, -1}; }
ScanDays LastElevenDays() { return NewestDays(10); }

// The close crosses above the 50-day average on strong relative strength and IP21.
bool B3Test(int d) {
    return S.Close[d] > S.Ma50[d] && S.Close[d - 1] < S.Ma50[d - 1] && S.ItrsCopy[d] >= 0.1 && S.Ip21[d] > 0.3;
}

// A close near (or below) a rising 50-day average; the slope is not rounded.
bool B4Test(int d) {
    return AnnualSlope(S.Ma50, d) >= 0.45 && Quotient::Of(S.Close[d] - S.Ma50[d], S.Ma50[d]) < 0.03 &&
           S.ItrsCopy[d] > 0.1 && S.Ip21[d] > 0.25;
}

// The average daily volume of the whole history, formed before B6 examines its days.
double gAverageVolume = 0;

// A wide bar closing high, at or a little below the 21-day average, on heavy volume.
bool B6Test(int d) {
    const double r = S.High[d] - S.Low[d];
    if (r < 0.25) return false;
    const Quotient p = Quotient::Of(S.Close[d] - S.Low[d], r);
    if (S.Close[d] < S.Ma30Wk[d] && S.Low[d] > S.Ma21[d] * (1 + 0.5 * S.SymbolBandDown)) return false;
    if (!(S.Close[d] <= S.Ma21[d])) return false;
    if (!(S.Close[d] >= S.Ma21[d] * (1 + S.SymbolBandDown - 0.03))) return false;
    const double heavy = 2 * gAverageVolume;
    return p > 0.7 && (S.Volume[d - 1] > heavy || S.Volume[d - 2] > heavy || S.Volume[d] > heavy);
}

// The 50-day average of the accumulation line, made afresh at each B7 call.
DaySeries gIpaAverage;

// A close far below the 21-day average while the accumulation line's average rises.
bool B7Test(int d) {
    const DaySeries& a = gIpaAverage;
    return Quotient::Of(S.Close[d], S.Ma21[d]) - 1 <= 0.85 * S.SymbolBandDown && a[d] > a[d - 1] &&
           a[d - 1] > a[d - 2] && a[d] > 1.1 * a[d - 21];
}

// A low deep below the 21-day average with relative strength holding up.
bool B9Test(int d) {
    return S.Low[d] <= S.Ma21[d] * (1 + 0.9 * S.SymbolBandDown) && S.ItrsCopy[d] >= -0.1 && S.Ip21[d] >= 0;
}

bool B12Test(int d) { return S.ItrsCopy[d] > 0.3 && S.Ip21[d] > 0.45; }

// The close climbs 0.25 (in price units) over the 30-week average after three
// closes at or below it, with 31 closes at or above the 200-day average.
bool B14Test(int d) {
    if (!(S.Close[d] > S.Ma30Wk[d] + 0.25)) return false;
    for (int k = 1; k <= 3; ++k)
        if (!(S.Close[d - k] <= S.Ma30Wk[d - k])) return false;
    for (int j = d - 30; j <= d; ++j)
        if (!(S.Close[j] >= S.Ma200[j])) return false;
    return true;
}

// The low tests a rising 30-week average within 2 percent and the close holds it.
bool B15Test(int d) {
    const Quotient distance = Quotient::Of(S.Low[d] - S.Ma30Wk[d], S.Ma30Wk[d]);
    return AnnualSlope(S.Ma30Wk, d) >= 0.1 && -0.02 <= distance && distance <= 0.02 && S.Close[d] >= S.Ma30Wk[d] &&
           S.ItrsCopy[d] >= -0.2;
}

bool B16Test(int d) { return S.Ma21[d] > S.Ma30Wk[d] && S.Ma21[d - 1] < S.Ma30Wk[d - 1]; }

bool B17Test(int d) { return S.Ip21[d] > 0.1 && S.Ip21[d] > S.Ip21[d - 4] + 0.2; }

// A gap up on rising volume that closes in the top quarter of the day's range.
bool B18Test(int d) {
    return S.Low[d] >= 1.01 * S.High[d - 1] && S.Volume[d] >= 1.2 * S.Volume[d - 1] &&
           Quotient::Of(S.Close[d] - S.Low[d], S.High[d] - S.Low[d]) >= 0.75;
}

// 46 closes in a row at or above the 21-day average.
bool B19Test(int d) {
    for (int j = d - 45; j <= d; ++j)
        if (!(S.Close[j] >= S.Ma21[j])) return false;
    return true;
}
// A day whose own close is below its 21-day average moves the scan on 47 days.
int B19MissStep(int d) { return S.Close[d] < S.Ma21[d] ? 47 : 1; }

// The 50-day average's slope, rounded to 2 decimals, rises through 2.  A slope
// over an average of 0 has no value, and a test on it fails.
bool B20Test(int d) {
    if (S.Ma50[d - 2] == 0 || S.Ma50[d - 1] == 0) return false;
    return RoundTo(AnnualSlope(S.Ma50, d - 1), 2) < 2 && RoundTo(AnnualSlope(S.Ma50, d), 2) > 2;
}

bool B21Test(int d) {
    return Quotient::Of(S.Close[d], S.Close[d - 50]) >= 1 && Quotient::Of(S.Close[d], S.Ma21[d]) <= 1 &&
           S.ItrsCopy[d] > 0 && S.Ip21[d] > 0.2;
}

bool B25Test(int d) { return S.Ip21[d] > 0.5; }

bool B26Test(int d) { return S.ItrsCopy[d] > 0.3 && S.ItrsCopy[d - 1] < 0.3; }

// B29's first pass: the close crosses above the 50-day average with IP21 above 0.
bool B29CrossTest(int d) { return S.Close[d] > S.Ma50[d] && S.Close[d - 1] < S.Ma50[d - 1] && S.Ip21[d] > 0; }

// B29's second pass: the first close above the 50-day average after 60 closes at or below it.
bool B29ReclaimTest(int d) {
    if (!(S.Close[d] > S.Ma50[d])) return false;
    for (int j = d - 60; j <= d - 1; ++j)
        if (!(S.Close[j] <= S.Ma50[j])) return false;
    return true;
}

using enum AfterHit;

const ScanRow kB6{"B6", LookbackWindow, B6Test, Skip};
const ScanRow kB7{"B7", LookbackWindow, B7Test, Skip};
const ScanRow kB29Cross{"B29", LookbackWindow, B29CrossTest, Skip};
const ScanRow kB29Reclaim{"B29", LookbackWindow, B29ReclaimTest, Skip};

}  // namespace

const ScanRow ScanB3Ma50CrossUp{"B3", LookbackWindow, B3Test, AfterHit::Next};
const ScanRow ScanB4Ma50Pullback{"B4", LookbackWindow, B4Test, AfterHit::Skip};
const ScanRow ScanB9DeepPullback{"B9", LookbackWindow, B9Test, AfterHit::Skip};
const ScanRow ScanB12StrongItrsIp21{"B12", NewestSixNewestFirst, B12Test, AfterHit::End};
const ScanRow ScanB14Ma30WkReclaim{"B14", LookbackWindow, B14Test, AfterHit::Skip};
const ScanRow ScanB15RisingMa30WkTest{"B15", LookbackWindow, B15Test, AfterHit::Skip};
const ScanRow ScanB16Ma21CrossesUpMa30Wk{"B16", LookbackWindow, B16Test, AfterHit::Skip};
const ScanRow ScanB17Ip21Jump{"B17", LookbackWindow, B17Test, AfterHit::Skip};
const ScanRow ScanB18GapUpStrongClose{"B18", LookbackWindow, B18Test, AfterHit::Skip};
const ScanRow ScanB19AboveMa21Streak{"B19", LookbackWindow, B19Test, AfterHit::Skip, 1, B19MissStep};
const ScanRow ScanB20Ma50Acceleration{"B20", LookbackWindow, B20Test, AfterHit::End, 2};
const ScanRow ScanB21PullbackInUptrend{"B21", LookbackWindow, B21Test, AfterHit::Skip};
const ScanRow ScanB25HighIp21{"B25", LastElevenDays, B25Test, AfterHit::Skip};
const ScanRow ScanB26ItrsCrossUp{"B26", LookbackWindow, B26Test, AfterHit::Skip};

void ScanB6ReversalOnVolume() {
    const int n = S.DayCount;
    double total = 0;
    for (int d = 1; d <= n; ++d) total = total + S.Volume[d];
    gAverageVolume = total / n;
    RunScan(kB6);
}

void ScanB7AccumulationRising() {
    gIpaAverage.clearAll();
    RollingAverage(S.Ipa, 1, 50, S.DayCount, gIpaAverage);
    RunScan(kB7);
}

// The 21-day average turning up (B13) or, on a day it does not, turning down
// (S13); the first turn of either kind ends the scan.  The side is not read.
void ScanB13S13Ma21Turn(int /*side*/) {
    const DaySeries& m = S.Ma21;
    ScanFrame(LookbackWindow(), AfterHit::End, [&](int d) {
        if (m[d] > m[d - 1] && m[d - 1] < m[d - 2]) {
            HandOver("B13", d);
            return true;
        }
        if (m[d] < m[d - 1] && m[d - 1] > m[d - 2]) {
            HandOver("S13", d);
            return true;
        }
        return false;
    });
}

// Two complete passes, each with its own skip: a day that meets both is recorded twice.
void ScanB29Ma50Reclaim() {
    RunScan(kB29Cross);
    RunScan(kB29Reclaim);
}
