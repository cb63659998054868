// The hit recorder: the one place where a scan's hit becomes a list entry.
//
// A hit of today (day N) adds the symbol to "<label>.txt" and then a nine-line
// record to "ALLSIG.RES"; a hit of days N-5 to N-1 adds the symbol to
// "hist<label>.txt"; any other day is dropped.  Nothing is checked against
// earlier calls: every call writes.
#include "shared/ai_count.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"
#include "shared/textout.h"
#include "signals/result_files.h"
#include "signals/signals.h"

namespace {

constexpr int kRecentSignalDays = 5;
const char* const kSignalRecordFile = "ALLSIG.RES";

void AppendSignalHitRecord(int n) {
    // AI/200 counted afresh at this call: Ip21[N] has been rounded since the
    // series step, so the count can be one day less than the flag records' AI/200.
    const Value ai200 = CountPositiveIp21(200);
    auto out = TextOut::Append(InStockFolder(kSignalRecordFile));
    out.TextLine(S.Symbol);
    out.TextLine(S.SignalName);
    out.NumLine(RoundTo(S.Close[n], 3));
    out.NumLine(RoundTo(S.Close[n] - S.Close[n - 1], 3));
    out.NumLine(ai200);
    out.NumLine(RoundTo(S.Ip21[n], 2));
    if (S.Ma50[n] > 0) out.Num(RoundTo(S.Close[n] / S.Ma50[n], 3));
    out.EndLine();
    out.NumLine(RoundTo(S.ItrsCopy[n], 2));
    out.TextLine(DateText(S.DateMonth[n], S.DateDay[n], S.DateYear[n]));
    out.Close();
}

}  // namespace

void RecordSignalHit(int day) {
    const int n = S.DayCount;
    if (day > n - kRecentSignalDays - 1 && day < n) {
        TextOut::Append(InStockFolder("hist" + S.SignalName + ".txt")).TextLine(S.Symbol).Close();
    } else if (day == n) {
        TextOut::Append(InStockFolder(S.SignalName + ".txt")).TextLine(S.Symbol).Close();
        AppendSignalHitRecord(n);
    }
}

void AddSignalRecordFiles(FileNames& names) { names.emplace_back(kSignalRecordFile); }
