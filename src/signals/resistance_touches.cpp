#include "signals/resistance_touches.h"

#include <algorithm>
#include <cassert>

#include "shared/quotient.h"
#include "shared/shared_data.h"
#include "signals/pass_kept.h"

namespace {

constexpr int kTouchWindowDays = 50;  // days before day i in its window
constexpr int kPassedOver = 5;        // days a touch passes over

// The entry of day i in the highs (the readers keep N within the slots).
int Before(int i) { return std::min(i, DaySeries::kLast + 1) - 1; }

// Whether day i tests the high h.
bool TestsHigh(double h, int i) { return Quotient::Of(h - S.High[i], h) <= 0.02 && S.Close[i] <= h + 0.25; }

// Whether day k touches the high h.
bool Touches(double h, double tolerance, int k) { return Quotient::Of(h - S.High[k], h) < tolerance; }

}  // namespace

int ResistanceTouches(const DayNumbers& highs, double tolerance, int i) {
    const double h = highs[Before(i)];
    if (!TestsHigh(h, i)) return -1;
    int touches = 0;
    for (int k = i - kTouchWindowDays; k <= i;) {
        if (Touches(h, tolerance, k)) {
            ++touches;
            k += kPassedOver + 1;
        } else {
            ++k;
        }
    }
    return touches;
}

void FillResistanceTouches(const DayNumbers& highs, double tolerance, int first, int last, TouchLine& out) {
    assert(first >= kTouchWindowDays + 1 && last <= DaySeries::kLast && "the touch days within the slots");
    // The touch (1) or not (0) of days markedFrom..markedTo for the high
    // `marked`: the windows of later days testing the same high reuse them.
    std::array<int, DaySeries::kLast + 1> touch{};
    bool anyMarked = false;
    double marked = 0;
    int markedTo = 0;
    for (int i = first; i <= last; ++i) {
        const double h = highs[Before(i)];
        if (!TestsHigh(h, i)) {
            out[i] = -1;
            continue;
        }
        if (!anyMarked || !SameBits(h, marked)) {
            anyMarked = true;
            marked = h;
            markedTo = i - kTouchWindowDays - 1;
        }
        for (; markedTo < i; ++markedTo) touch[markedTo + 1] = Touches(h, tolerance, markedTo + 1) ? 1 : 0;
        int touches = 0;
        for (int k = i - kTouchWindowDays; k <= i;) {
            const int t = touch[k];
            touches += t;
            k += 1 + kPassedOver * t;
        }
        out[i] = touches;
    }
}
