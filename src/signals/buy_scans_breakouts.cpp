// Buy scans on breakouts and support tests: a price level (the highest high or
// lowest low of a stretch of days), how often the price came back to it, and
// filters of relative strength and accumulation.  Each scan has two forms,
// tried in a fixed order.
#include "shared/bounds.h"
#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

// Walks days from..to upward; a day that counts as a touch raises the count
// and moves the walk on by `jump` extra days.
template <typename Touch>
int CountTouches(int from, int to, int jump, Touch touch) {
    int count = 0;
    for (int j = from; j <= to; ++j) {
        if (touch(j)) {
            ++count;
            j += jump;
        }
    }
    return count;
}

// B10 form 1: the close passes the highest high of days d-100..d-40, which no
// close of the 39 days before had passed.
bool B10OldHighTest(int d) {
    if (S.Close[d] < S.Close[d - 1] || Quotient::Of(S.Close[d], S.Close[d - 60]) > 3.5) return false;
    if (S.ItrsCopy[d] < 0.07 || S.Ip21[d] < 0.18 || S.Close[d] < S.Ma21[d]) return false;
    const double h = HighestOf(S.High, d - 100, d - 40, -kNines6);
    for (int j = d - 39; j <= d - 1; ++j)
        if (S.Close[j] > h) return false;
    return S.Close[d] > h;
}

// B10 form 2: the close passes the highest high of days d-60..d-2 on rising
// volume; the least relative strength grows as the price falls.
bool B10RecentHighTest(int d) {
    const double close = S.Close[d];
    const double itrs = S.ItrsCopy[d];
    if (close >= 8 && itrs < 0.15) return false;
    if (close < 8 && itrs < 0.2) return false;
    if (close < 5 && itrs < 0.25) return false;
    if (close < 2) return false;
    if (S.Ip21[d] < 0.2 || close < S.Ma21[d]) return false;
    const double h = HighestOf(S.High, d - 60, d - 2, -kNines6);
    return close > h && S.Volume[d] > 1.5 * S.Volume[d - 1];
}

// B1 on day d: form 1 tests the 50-day low, form 2 the 25-day low; returns how
// many times the day is handed over (form 2 can hand it over twice).
int B1Hits(int d) {
    const double p = LowestOf(S.Low, d - 50, d - 1, kNines6);
    const double q = LowestOf(S.Low, d - 25, d - 1, kNines7);
    if (Quotient::Of(S.Low[d] - p, p) < 0.039 && S.Low[d] >= p) {
        const int c = CountTouches(d - 50, d, 3, [&](int j) { return Quotient::Of(S.Low[j] - p, p) < 0.039; });
        if (c > 4 && S.ItrsCopy[d] > 0 && S.Ip21[d] > 0.4) return 1;
    }
    if (S.Low[d] - q > 0.26) return 0;
    const int c = CountTouches(d - 25, d, 5, [&](int j) { return S.Close[d] > 15 && S.Low[j] - q < 0.26; });
    if (S.ItrsCopy[d] < -0.1) return 0;
    int hits = 0;
    if (c > 2 && S.ItrsCopy[d] > S.ItrsCopy[d - 21]) ++hits;
    if (c > 2 && S.Ip21[d] > 0.25) ++hits;
    return hits;
}

// B5: the close more than 0.025 (price units) over a 50-day high that was
// touched several times.
bool B5Test(int d) {
    const double h = HighestOf(S.High, d - 50, d - 1, -kNines6);
    if (!(S.Close[d] - h > 0.025)) return false;
    const int c = CountTouches(d - 50, d, 3, [&](int k) { return Quotient::Of(h - S.High[k], h) < 0.025; });
    if (c > 3 && S.ItrsCopy[d] > 0.1 && S.Ip21[d] > 0.2) return true;
    if (Quotient::Of(S.Close[d] - S.Ma50[d], S.Ma50[d]) > 0.21) return false;
    return c > 2 && S.ItrsCopy[d] > 0.3 && S.Ip21[d] > 0.2;
}

// B2: day d's low is the lowest of 50 days, far below the 21-day average,
// while the accumulation oscillator holds up against its own 50-day low.
bool B2Test(int d) {
    const double m = LowestOf(S.IpaOsc, d - 49, d, kNines9);
    const double p = LowestOf(S.Low, d - 49, d, kNines6);
    if (S.Low[d] > p) return false;
    if (m == 0) return false;
    const Quotient r = Quotient::Of(S.IpaOsc[d], m);
    const Quotient depth = 1 - Quotient::Of(S.Low[d], S.Ma21[d]);
    if (depth > -0.9 * S.SymbolBandDown && r < 0.3 && S.ItrsCopy[d] > -0.1) return true;
    return depth > -0.8 * S.SymbolBandDown && S.IpaOsc[d] > 0 && S.ItrsCopy[d] > -0.1;
}

// B10 form 1 hands its hit over twice.
const ScanRow kB10OldHigh{"B10", [] { return NewestDays(1); }, B10OldHighTest, AfterHit::End, 2};
const ScanRow kB10RecentHigh{"B10", [] { return NewestDays(10); }, B10RecentHighTest, AfterHit::End};

}  // namespace

const ScanRow ScanB5ResistanceBreakout{"B5", LookbackWindow, B5Test, AfterHit::Skip};
const ScanRow ScanB2OversoldNewLow{"B2", LookbackWindow, B2Test, AfterHit::Skip};

// Form 2 runs only when form 1 found nothing; either form ends the scan at
// its first hit, even one the recorder drops.
void ScanB10NewHighBreakout() {
    if (RunScan(kB10OldHigh) == 0) RunScan(kB10RecentHigh);
}

// Every day of the window is examined (no days are skipped after a hit).
void ScanB1SupportTests() {
    ScanFrame(LookbackWindow(), AfterHit::Next, [](int d) {
        const int hits = B1Hits(d);
        HandOver("B1", d, hits);
        return hits > 0;
    });
}
