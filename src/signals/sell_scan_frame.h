// The sell scans on the common scan frame: from the scan's start day forward
// to today, each qualifying day handed to the hit recorder under the scan's
// label, then either the five days after the hit passed over (skip) or the
// scan ended (end).  No sell scan looks at the day right after a hit.
#pragma once

#include <functional>
#include <string>

#include "shared/shared_data.h"
#include "signals/scan_frame.h"

enum class AfterSellHit {
    Skip,  // the next day examined is the hit day + 6
    End,   // the scan ends at its hit
};

// What a day's test finds.  EndsScan: the test cannot be made on this day and
// the scan stops there without a hit.
enum class SellDay { Out, Qualifies, EndsScan };

inline SellDay ToSellDay(bool qualifies) { return qualifies ? SellDay::Qualifies : SellDay::Out; }
inline SellDay ToSellDay(SellDay day) { return day; }

// Sets SignalName to the label and hands the day to RecordSignalHit.
void HandOverSellHit(const char* label, int day);

// Examines days start..DayCount with `test` (a callable taking the day and
// giving bool or SellDay).  True when some day qualified and was handed over,
// whatever the recorder made of it: a scan with a second test tries that test
// only when this is false.
template <class Test>
bool ScanSellDays(const char* label, int start, AfterSellHit after, Test&& test) {
    bool ended = false;  // a test found it cannot go on
    const int hits = ScanFrame(
        DaysFrom(start), after == AfterSellHit::End ? AfterHit::End : AfterHit::Skip,
        [&](int i) {
            const SellDay day = ToSellDay(test(i));
            if (day == SellDay::EndsScan) ended = true;
            if (day != SellDay::Qualifies) return false;
            HandOverSellHit(label, i);
            return true;
        },
        [&](int) { return ended ? S.DayCount + 1 : 1; });  // an ended scan steps past today
    return hits > 0;
}

// A sell scan that is one test: its label, start day, day test and rule
// after a hit.
struct SellScanRow {
    const char* label;
    int start;
    bool (*test)(int day);
    AfterSellHit after;
};

inline bool RunSellScan(const SellScanRow& row) { return ScanSellDays(row.label, row.start, row.after, row.test); }

// For tests: when set, sees the label and day of every hit a sell scan hands
// over, right before the recorder gets it.
void SetSellHitObserver(std::function<void(const std::string& label, int day)> observer);
