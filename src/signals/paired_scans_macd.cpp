// The paired MACD crossing scan: S31 when the sell side's MACD line crosses
// below its signal line, B31 when the buy side's crosses above its own.
// Every crossing from day 50 on goes to the recorder; both comparisons are
// strict, so touching the signal line is neither side of it.
#include "shared/shared_data.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"
#include "signals/signals.h"

namespace {

// Hands over each day from 50 on where crossed(m, g, d) holds.
template <typename Crossed>
void ScanCrossings(const char* label, const MacdLines& lines, Crossed crossed) {
    ScanLabel(label, DaysFrom(50), AfterHit::Next, [&](int d) { return crossed(lines.Macd, lines.Signal, d); });
}

}  // namespace

// Side 2 scans the sell side only, side 1 the buy side only; the parameter
// file is read anew at each call, and the lines are the stock's (see
// SideMacdLines).
void ScanB31S31MacdCross(int side) {
    if (side != 1) {
        ScanCrossings("S31", *SideMacdLines(MacdSide::Sell), [](const DaySeries& m, const DaySeries& g, int d) {
            return m[d] < g[d] && m[d - 1] > g[d - 1];
        });
    }
    if (side != 2) {
        ScanCrossings("B31", *SideMacdLines(MacdSide::Buy), [](const DaySeries& m, const DaySeries& g, int d) {
            return m[d] > g[d] && m[d - 1] < g[d - 1];
        });
    }
}
