// The frame every day-by-day signal scan shares: which days a scan examines,
// how a hit is handed to the recorder, and where the scan goes on after a hit.
#pragma once

#include <cassert>
#include <cstdlib>
#include <functional>
#include <string>
#include <type_traits>

// What a scan does after a hit on day d: skip to d + 6 (the five days after
// the hit are passed over), go on with the next day, or end.
enum class AfterHit { Skip, Next, End };

// The days a scan examines: first to last, walking forward (step 1) or, for a
// scan that looks at its newest day first, backward (step -1).
struct ScanDays {
    int first = 0;
    int last = 0;
    int step = 1;
};

// Days N - SignalLookback to N, the window of most buy scans (N - 1 and N
// while the dispatcher runs).
ScanDays LookbackWindow();
// Days N - count to N.
ScanDays NewestDays(int count);
// Days first to N.
ScanDays DaysFrom(int first);
// Days First to N, for a scan row whose start day is fixed.
template <int First>
ScanDays DaysFromDay() {
    return DaysFrom(First);
}

// The one hand-over of a hit: sets SignalName to the label and hands day d to
// the recorder, `times` times in a row.
void HandOver(const char* label, int d, int times = 1);

// A scan without a step of its own after a miss: the walk moves on one day.
struct NoMissStep {};

// Examines the days in order.  examine(d) tests day d, hands any hit over
// itself and returns true on a hit; the walk then goes on as `after` says.  A
// day without a hit moves the walk on by missStep(d) days, or by one day when
// the step is NoMissStep (the default).  A step that is given, a lambda or a
// function, is always called.  Returns the number of hits.
// Preconditions: the days' step is 1 or -1, and every missStep(d) is at least
// 1 (the walk always moves on).
//
// A template, so that the scans' tests and steps are called directly on
// every day rather than through a function object.
template <class Examine, class MissStep = NoMissStep>
int ScanFrame(ScanDays days, AfterHit after, const Examine& examine, const MissStep& missStep = {}) {
    assert((days.step == 1 || days.step == -1) && "a scan walks its days with a step of 1 or -1");
    int hits = 0;
    const auto inside = [&](int d) { return days.step > 0 ? d <= days.last : d >= days.last; };
    for (int d = days.first; inside(d);) {
        if (!examine(d)) {
            int miss = 1;
            if constexpr (!std::is_same_v<MissStep, NoMissStep>) miss = missStep(d);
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

// What a scan's test finds on one day: no hit, a hit, or that the test cannot
// be made on this day, which ends the scan there without a hit.
enum class DayFinding { Miss, Hit, Stop };

inline DayFinding ToFinding(bool hit) { return hit ? DayFinding::Hit : DayFinding::Miss; }
inline DayFinding ToFinding(DayFinding finding) { return finding; }

// A scan of one label: every day on which `test` (a callable taking the day
// and giving bool or DayFinding) finds a hit is handed over under the label,
// `times` times; a miss moves the walk on by missStep(d) days, at least 1 (one
// when null).
// Returns the number of hit days, whatever the recorder made of them: a scan
// with a second test tries that test only when this is 0.
template <class Test>
int ScanLabel(const char* label, ScanDays days, AfterHit after, Test&& test, int times = 1,
              int (*missStep)(int d) = nullptr) {
    bool stopped = false;
    return ScanFrame(
        days, after,
        [&](int d) {
            const DayFinding found = ToFinding(test(d));
            if (found == DayFinding::Stop) stopped = true;
            if (found != DayFinding::Hit) return false;
            HandOver(label, d, times);
            return true;
        },
        [&](int d) {
            if (stopped) return std::abs(days.last - d) + 1;  // past the last day
            return missStep ? missStep(d) : 1;
        });
}

// A scan whose test decides a day on its own: its label, the days it examines,
// its test and what it does after a hit.
struct ScanRow {
    const char* label;
    ScanDays (*days)();
    bool (*test)(int d);
    AfterHit after;
    int times = 1;                      // hand-overs per hit
    int (*missStep)(int d) = nullptr;  // days to move on after a miss, at least 1 (1 when null)
    // Fills the lines the test reads, once before the scan's days (none when null).
    void (*prepare)() = nullptr;
};

// Runs one such scan; returns the number of hit days.
inline int RunScan(const ScanRow& row) {
    if (row.prepare) row.prepare();
    return ScanLabel(row.label, row.days(), row.after, row.test, row.times, row.missStep);
}
