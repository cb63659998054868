// The frame the day-by-day signal scans share: which days a scan examines,
// how a hit is handed to the recorder, and where the scan goes on after a hit.
#pragma once

#include <functional>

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

// Sets SignalName to the label and hands day d to the recorder, `times` times
// in a row.
void HandOver(const char* label, int d, int times = 1);

// Examines the days in order.  examine(d) tests day d, hands any hit over
// itself and returns true on a hit; the walk then goes on as `after` says.  A
// day without a hit moves the walk on by missStep(d) days (one day when no
// missStep is given).  Returns the number of hits.
int ScanFrame(ScanDays days, AfterHit after, const std::function<bool(int)>& examine,
              const std::function<int(int)>& missStep = {});

// A scan whose test decides a day on its own: every hit is handed over under
// one label, `times` times.
struct SingleTestScan {
    const char* label;
    ScanDays (*days)();
    bool (*test)(int d);
    AfterHit after;
    int times = 1;                    // hand-overs per hit
    int (*missStep)(int d) = nullptr;  // days to move on after a miss (1 when null)
};

// Runs one such scan; returns the number of hits.
int RunSingleTestScan(const SingleTestScan& scan);
