/*
 * Builds the forward day ranges that scans walk, each ending at DayCount, and passes each hit
 * through the test hook to RecordSignalHit under its label.
 */
#include "signals/scan_frame.h"

#include "shared/shared_data.h"
#include "platform/test_hooks.h"
#include "signals/signals.h"

ScanDays LookbackWindow() { return {S.DayCount - static_cast<int>(S.SignalLookback), S.DayCount, 1}; }

ScanDays NewestDays(int count) { return {S.DayCount - count, S.DayCount, 1}; }

ScanDays DaysFrom(int first) { return {first, S.DayCount, 1}; }

void HandOver(const char* label, int d, int times) {
    for (int i = 0; i < times; ++i) {
        // The hook, when set, sees each repeat of the hit.
        if (Hooks.signalHit) Hooks.signalHit(label, d);
        S.SignalName = label;
        RecordSignalHit(d);
    }
}
