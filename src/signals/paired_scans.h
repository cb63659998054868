// Pieces of the paired signal scans (B30/S30 and B32/S32 to B37/S37): the
// side rows that let one scan body serve its buy and its sell label, and the
// work series that the RSI, regression channel and CCI scans compute afresh
// on every call (declared here so that tests can check them on worked cases).
#pragma once

#include <array>

#include "shared/value.h"
#include "signals/signals.h"

// One side of a paired scan whose buy and sell labels are mirror images.
struct PairedSide {
    int side;           // the side value this row answers: 1 = buy, 2 = sell
    const char* label;  // the label its hits are recorded under
    int dir;            // +1: the row's tests look up (a rise, an upper band or level);
                        // -1: the same tests mirrored
};

// The row of a scan for the side value of the call; nothing for any other value.
inline const PairedSide* SideRow(const std::array<PairedSide, 2>& rows, int side) {
    for (const PairedSide& row : rows)
        if (row.side == side) return &row;
    return nullptr;
}

// a lies beyond b in the row's direction: a > b for +1, a < b for -1 (either
// may be a quotient, which without a value lies beyond nothing).
template <class A, class B>
bool Beyond(int dir, A a, B b) {
    return dir > 0 ? a > b : a < b;
}
// The same, equality included: a >= b for +1, a <= b for -1.
inline bool AtOrBeyond(int dir, double a, double b) { return dir > 0 ? a >= b : a <= b; }

// The 14-day RSI of the close for days 15..DayCount (0 on the other days).
DayNumbers ComputeRsi14();

// The least-squares line of the close on the day number over days 1..DayCount,
// with its band.  `LineDefined` is false when the line's divisor is 0 (a
// history of one day); `Defined` is false then, and also, for a channel with
// its band, when the band's divisor is 0 (a line that passes through 0 on
// some day, where the band is left at 0): then no test that reads the line,
// or the channel, holds.
struct RegressionChannel {
    double Slope = 0;      // b
    double Intercept = 0;  // a
    DayNumbers Line{};     // RegressionLine(d) = b * d + a, days 1..N
    double Band = 0;       // RegressionBand: twice the deviations' root mean square (N - 1 divisor)
    bool LineDefined = true;
    bool Defined = true;
};
// The line alone, or the line with its band.
RegressionChannel ComputeRegressionChannel(bool withBand);

// The 13-day commodity channel index for days 14..DayCount (0 on the other days).
DayNumbers ComputeCci13();
