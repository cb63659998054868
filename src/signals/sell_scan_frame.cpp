// Hand-over of the sell scans' hits to the hit recorder.
#include "signals/sell_scan_frame.h"

#include <utility>

#include "signals/signals.h"

namespace {
std::function<void(const std::string&, int)> gSellHitObserver;
}  // namespace

void HandOverSellHit(const char* label, int day) {
    S.SignalName = label;
    if (gSellHitObserver) gSellHitObserver(S.SignalName, day);
    RecordSignalHit(day);
}

void SetSellHitObserver(std::function<void(const std::string& label, int day)> observer) {
    gSellHitObserver = std::move(observer);
}
