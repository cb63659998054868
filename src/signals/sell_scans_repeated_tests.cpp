// Sell scans on repeated tests of a 50-day high or low: S1 (the 50-day high
// tested again and again on weak strength), S5 (a close under a 50-day low
// that held several tests) and S9 (weak highs, three tests in turn).
#include <algorithm>
#include <array>

#include "shared/bounds.h"
#include "shared/price_windows.h"
#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "signals/pass_kept.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

// How close a high must come to the 50-day high to count as a touch.  With
// the bands run control sets (0.08, 0.12, or 0 before the first stock) it is
// always 0.015.
double TouchTolerance() { return S.SymbolBandUp > 0.14 ? 0.03 : 0.015; }

// The highest high of the 50 days before each day, the lowest low likewise,
// and the highest close of the 52 days before it, each from its search's
// start value: entry d-1 holds the value for day d, days 50 (52) to N.  Each
// scan that reads one fills it before its days; the highs are kept once a
// pass (PassKept), for the touches S1 and S9's third test read.  (Of equal
// values the line keeps the newest day's where a search in day order keeps
// the oldest's; equal values differ only as +0 and -0, and no High, Low or
// Close is 0.)
DayNumbers LowOf50Before, CloseOf52Before;
// The entry of day i (the readers keep N, the last day scanned, within the slots).
int Before(int i) { return std::min(i, DaySeries::kLast + 1) - 1; }
void FillHighs(DayNumbers& out) {
    PriceWindows(Extreme::Highest, 50, 50, DayCountInSlots(), -kNines6, out);
}
PassKept<DayNumbers> KeptHighOf50Before(FillHighs, SameBits);
void FillLowOf50Before() {
    PriceWindows(Extreme::Lowest, 50, 50, DayCountInSlots(), kNines6, LowOf50Before);
}
void FillCloseOf52Before() {
    SlidingExtreme(S.Close, 52, 52, DayCountInSlots(), Extreme::Highest, -kNines5, CloseOf52Before);
}

// Day i tests the high H of days i-50..i-1 (`highs`): its high at most 2 %
// under H and its close at most a quarter point over it.  Then the touches of
// H over days i-50..i, a touch passing over the five days after it; day i and
// any day above H count too.  Gives -1 when day i does not test H.
int ResistanceTouches(const DayNumbers& highs, int i) {
    const double h = highs[Before(i)];
    if (!(Quotient::Of(h - S.High[i], h) <= 0.02)) return -1;
    if (!(S.Close[i] <= h + 0.25)) return -1;
    const double tolerance = TouchTolerance();
    int touches = 0;
    for (int k = i - 50; k <= i;) {
        if (Quotient::Of(h - S.High[k], h) < tolerance) {
            ++touches;
            k += 6;
        } else {
            ++k;
        }
    }
    return touches;
}

// S1 and S9's third test: day i weak in ITRS and IP21, with more touches
// than the test needs.
struct TouchTest {
    double itrsUnder, ip21Under;
    int touchesOver;
    bool Weak(int i) const { return S.ItrsCopy[i] < itrsUnder && S.Ip21[i] < ip21Under; }
};
enum TouchTestIndex : size_t { kS1, kS9Third, kTouchTests };
constexpr TouchTest kTouchTest[kTouchTests] = {{0.05, -0.1, 4}, {0.3, -0.15, 3}};

// What each touch test finds on each day from 51 to N within the slots.  The
// touches are counted only on a day weak for one of the tests, and the line
// holds the findings rather than the counts, so no test reads a count that
// was never made.  Both tests read the same line, and the first of the two
// to run in a pass fills it for both (PassKept).
constexpr int kFirstTouchDay = 51;
using TouchFindings = std::array<std::array<bool, DaySeries::kLast + 1>, kTouchTests>;
bool SameFindings(const TouchFindings& a, const TouchFindings& b) {
    return SameBits(a[kS1], b[kS1]) && SameBits(a[kS9Third], b[kS9Third]);
}
void FillFindings(TouchFindings& out) {
    const DayNumbers& highs = KeptHighOf50Before.Get();
    for (int i = kFirstTouchDay; i <= DayCountInSlots(); ++i) {
        bool weak[kTouchTests];
        for (size_t t = 0; t < kTouchTests; ++t) weak[t] = kTouchTest[t].Weak(i);
        const int touches = weak[kS1] || weak[kS9Third] ? ResistanceTouches(highs, i) : 0;
        for (size_t t = 0; t < kTouchTests; ++t)
            out[t][static_cast<size_t>(i)] = weak[t] && touches > kTouchTest[t].touchesOver;
    }
}
PassKept<TouchFindings> KeptFindings(FillFindings, SameFindings);

// Scans the days from 51 on with touch test t, reading the findings of the
// pass, which the scan takes once before its days; a day past the slots is
// not in the line and is tested afresh.  Returns the number of hit days.
int ScanTouches(const char* label, AfterHit after, TouchTestIndex t) {
    const std::array<bool, DaySeries::kLast + 1>& found = KeptFindings.Get()[t];
    const TouchTest& test = kTouchTest[t];
    return ScanLabel(label, DaysFrom(kFirstTouchDay), after, [&](int i) {
        if (i > DaySeries::kLast)
            return test.Weak(i) && ResistanceTouches(KeptHighOf50Before.Get(), i) > test.touchesOver;
        return found[static_cast<size_t>(i)];
    });
}

// S5: a close under the low L of days i-50..i-1 after touches of L over
// days i-65..i (a touch passing over the two days after it).  Any break
// under L counts, however deep.
bool SupportBreak(int i) {
    const double low = LowOf50Before[Before(i)];
    if (!(S.Close[i] < low)) return false;
    int touches = 0;
    for (int k = i - 65; k <= i;) {
        if (Quotient::Of(S.Low[k] - low, low) < 0.03) {
            ++touches;
            k += 3;
        } else {
            ++k;
        }
    }
    if (touches > 6 && S.ItrsCopy[i] < -0.05 && S.Ip21[i] < -0.1) return true;
    return Quotient::Of(S.Ma50[i] - S.Close[i], S.Ma50[i]) <= 0.21 && touches > 3 && S.ItrsCopy[i] < -0.3 &&
           S.Ip21[i] < -0.1;
}

// S9, first test: a new 52-day closing high on negative IP21.
bool NewCloseHighOnWeakAccumulation(int i) {
    return S.Close[i] > CloseOf52Before[Before(i)] && S.Ip21[i] < 0 && S.ItrsCopy[i] < 0.3;
}

// S9, second test: a high far above the 21-day average on IP21 at or under 0.
bool HighFarAboveMa21(int i) {
    return S.Close[i] >= S.Ma21[i] && S.High[i] >= S.Ma21[i] * (1 + S.SymbolBandUp) && S.ItrsCopy[i] <= 0.3 &&
           S.Ip21[i] <= 0;
}

const ScanRow kS9First{"S9", DaysFromDay<100>, NewCloseHighOnWeakAccumulation, AfterHit::End, 1, nullptr,
                      FillCloseOf52Before};
const ScanRow kS9Second{"S9", DaysFromDay<22>, HighFarAboveMa21, AfterHit::End};

}  // namespace

// S1: more than four touches with weak ITRS and IP21.
void ScanS1ResistanceTests() { ScanTouches("S1", AfterHit::Skip, kS1); }
const ScanRow ScanS5SupportBreak{"S5", DaysFromDay<66>, SupportBreak, AfterHit::End, 1, nullptr, FillLowOf50Before};

// The first hit of any test ends the scan; a later test runs only when the
// tests before it found no day at all.
void ScanS9WeakHighs() {
    // The third test is the S1 pattern with looser limits.
    if (!RunScan(kS9First) && !RunScan(kS9Second)) ScanTouches("S9", AfterHit::End, kS9Third);
}
