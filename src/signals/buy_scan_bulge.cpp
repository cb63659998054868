// The B24 bulge scan and its record file "c:\halvoran\B24BULG.txt": the first
// day from day 101 on whose close reaches every high of the 100 days before
// while IP21 is above 0.45.  The hit goes to the record file alone (no list,
// no recorder call); the file collects every folder and every run and is
// never cleared.
#include <algorithm>
#include <optional>

#include "shared/numtext.h"
#include "shared/price_windows.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/textout.h"
#include "signals/scans.h"

namespace {

constexpr const char* kBulgeRecordFile = "c:\\halvoran\\B24BULG.txt";

// The highest high of the 100 days before each day from day 101 on (entry
// h - 1 for day h), filled before the scan.  A close reaches every high of
// those days exactly when no high is above it, that is when their highest is
// not (no High is a NaN).
DayNumbers HighOf100Before;

bool IsBulgeDay(int h) {
    // (The readers keep N, the last day scanned, within the slots.)
    if (HighOf100Before[std::min(h, DaySeries::kLast + 1) - 1] > S.Close[h]) return false;
    return S.Ip21[h] > 0.45;
}

// Symbol; the date as month/day/ joined without blanks and the year as a
// number ("4/21/ 2006 "); the close, IP21 and ITRS of the bulge day; the
// percent change from its close to today's, two decimals.
void AppendBulgeRecord(int h) {
    const int n = S.DayCount;
    auto out = TextOut::Append(kBulgeRecordFile);
    out.TextLine(S.Symbol);
    out.Text(StrTrim(S.DateMonth[h]) + "/" + StrTrim(S.DateDay[h]) + "/").NumLine(S.DateYear[h]);
    out.NumLine(S.Close[h]);
    out.NumLine(S.Ip21[h]);
    out.NumLine(S.ItrsCopy[h]);
    out.NumLine(Int(10000 * ((S.Close[n] - S.Close[h]) / S.Close[h]) + 0.5) / 100);
    out.Close();
}

}  // namespace

void ScanB24Bulge() {
    PriceWindows(Extreme::Highest, 100, 100, DayCountInSlots() - 1, std::nullopt, HighOf100Before);
    for (int h = 101; h <= S.DayCount; ++h) {
        if (IsBulgeDay(h)) {
            AppendBulgeRecord(h);
            return;
        }
    }
}
