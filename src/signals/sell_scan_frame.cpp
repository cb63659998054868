// Hand-over of the sell scans' hits to the hit recorder.
#include "signals/sell_scan_frame.h"

#include <utility>

#include "signals/scan_frame.h"

namespace {
std::function<void(const std::string&, int)> gSellHitObserver;
}  // namespace

void HandOverSellHit(const char* label, int day) {
    if (gSellHitObserver) gSellHitObserver(label, day);
    HandOver(label, day);
}

void SetSellHitObserver(std::function<void(const std::string& label, int day)> observer) {
    gSellHitObserver = std::move(observer);
}
