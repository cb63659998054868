#include "signals/scan_frame.h"

#include <cassert>

#include "shared/shared_data.h"
#include "platform/test_hooks.h"
#include "signals/signals.h"

ScanDays LookbackWindow() { return {S.DayCount - static_cast<int>(S.SignalLookback), S.DayCount, 1}; }

ScanDays NewestDays(int count) { return {S.DayCount - count, S.DayCount, 1}; }

ScanDays DaysFrom(int first) { return {first, S.DayCount, 1}; }

void HandOver(const char* label, int d, int times) {
    for (int i = 0; i < times; ++i) {
        if (Hooks.signalHit) Hooks.signalHit(label, d);
        S.SignalName = label;
        RecordSignalHit(d);
    }
}

int ScanFrame(ScanDays days, AfterHit after, const std::function<bool(int)>& examine,
              const std::function<int(int)>& missStep) {
    assert((days.step == 1 || days.step == -1) && "a scan walks its days with a step of 1 or -1");
    int hits = 0;
    const auto inside = [&](int d) { return days.step > 0 ? d <= days.last : d >= days.last; };
    for (int d = days.first; inside(d);) {
        if (!examine(d)) {
            const int miss = missStep ? missStep(d) : 1;
            assert(miss >= 1 && "a scan moves on at least 1 day after a miss");
            d += miss * days.step;
            continue;
        }
        ++hits;
        if (after == AfterHit::End) break;
        d += (after == AfterHit::Skip ? 6 : 1) * days.step;
    }
    return hits;
}
