// The best rule of each stock: a snapshot of the stock's newest indicator
// values, the rules run in table order, the rule with the strictly highest
// gain kept, and its 12-line record appended to "optimum.bst"; and the
// close/DJI ratio series that the rules on the relative strength ask for.
#include <cassert>
#include <string>

#include "platform/files.h"
#include "platform/window.h"
#include "rules/rule_selection.h"
#include "rules/rule_table.h"
#include "rules/rules.h"
#include "shared/ai_count.h"
#include "shared/bounds.h"
#include "shared/numtext.h"
#include "shared/same_bits.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

const char* const kBestRuleFile = "optimum.bst";

// The indicator values of the newest day that the record carries.
struct Snapshot {
    Value aiCount;  // days N-199..N with Ip21 above 0; Empty when none
    double ip21 = 0;
    double obvMinusClose = 0;
    double ma50Slope = 0;
    std::string koviCode;
    std::string ma50Code;
};

// The position of Obv[N] in its 100-day range minus that of Close[N], with
// this record's own start values for the extremes; 0 when either range is flat.
double ObvMinusClosePosition(int n) {
    const SeriesRange obv = RangeOf(S.Obv, n - 99, n, kNines6, -kNines8);
    const SeriesRange close = RangeOf(S.Close, n - 99, n, kNines7, -kNines5);
    if (obv.flat() || close.flat()) return 0;
    return RoundTo(obv.position(S.Obv[n]) - close.position(S.Close[n]), 3);
}

Snapshot TakeSnapshot() {
    const int n = S.DayCount;
    Snapshot s;
    s.aiCount = CountPositiveIp21(200);
    s.ip21 = RoundTo(S.Ip21[n], 3);
    s.obvMinusClose = ObvMinusClosePosition(n);

    // The slope's quotient first, then times 250; a 50-day average of 0 the
    // day before gives 0.
    const double maBefore = S.Ma50[n - 1];
    if (maBefore != 0) s.ma50Slope = RoundTo(((S.Ma50[n] - maBefore) / maBefore) * 250, 3);

    const double kovi = S.KoviLine[n];
    const double koviBefore = S.KoviLine[n - 1];
    // "A" when IP21, the series the Kovi line averages, is at or above it.
    s.koviCode = S.Ip21[n] >= kovi ? "A" : "B";
    if (kovi > koviBefore) s.koviCode += "R";
    if (kovi < koviBefore) s.koviCode += "F";

    // Unlike the Ma50State of the flag lists, equality counts as above and rising.
    s.ma50Code = S.Close[n] >= S.Ma50[n] ? "A" : "B";
    s.ma50Code += S.Ma50[n] >= S.Ma50[n - 1] ? "R" : "F";
    return s;
}

// The rule that holds the highest gain so far, with the stock's close and day
// change taken when it became the best.
struct Best {
    Value gain = -kNines5;
    Value number;
    std::string state;
    Value close;
    Value dayChange;
};

void AppendRecord(const std::string& header, const Best& best, const Snapshot& snap) {
    TextOut out = TextOut::Append(InStockFolder(kBestRuleFile));
    if (S.OptimizedCount == 1) out.TextLine(header);
    out.TextLine(S.Symbol);
    out.NumLine(best.number);
    out.NumLine(best.gain);
    out.TextLine(best.state);
    out.NumLine(best.close);
    out.NumLine(RoundDown(best.dayChange, 3));
    out.NumLine(snap.aiCount);
    out.NumLine(snap.ip21);
    out.TextLine(snap.koviCode);
    out.TextLine(snap.ma50Code);
    out.NumLine(snap.ma50Slope);
    out.NumLine(snap.obvMinusClose);
    out.Close();
}

// The close/DJI ratio of one stock's selection: computed before the first rule
// that reads it, where the once-per-launch warning about a missing DJI close
// may show as before, and read as it is by the later rules, which would
// compute the same ratios (nothing between two rules changes a close).  Where
// asserts are on, each later rule finds the series as it was computed.
class StockRelStr {
public:
    void BeforeRule(const rules::RuleRow& row) {
        if (!row.readsRelStr) return;
        if (!computed_) {
            ComputeRelStrSeries();
            computed_ = true;
            asComputed_ = S.RelStr;
        }
        assert(Unchanged() && "the close/DJI ratio stays as computed through one stock's selection");
    }

private:
    bool computed_ = false;
    DaySeries asComputed_;

    [[maybe_unused]] bool Unchanged() const {
        return SameDays(asComputed_, S.RelStr, 1, S.DayCount);
    }
};

}  // namespace

void SelectBestRule() {
    const int n = S.DayCount;
    const Snapshot snap = TakeSnapshot();

    // The file is started afresh at the first stock whose pipeline runs.
    if (S.FirstPipelineStock) DeleteFile(InStockFolder(kBestRuleFile));
    const std::string header = S.FirstDateText + "-" + S.LastDateText;
    S.OptimizedCount = S.OptimizedCount + 1;

    Best best;
    S.RuleGain.clear();
    rules::RuleSelection selection;
    StockRelStr relStr;
    for (int k = 1; k <= RuleCount(); ++k) {
        relStr.BeforeRule(rules::RuleRowOf(k));
        selection.Evaluate(k);
        // Strictly higher only (an empty gain counts as 0), so among equal
        // gains the lowest rule number stays.
        if (S.RuleGain > best.gain) {
            best.number = k;
            best.gain = S.RuleGain;
            best.state = S.RuleState;
            best.close = S.Close[n];
            best.dayChange = S.Close[n] - S.Close[n - 1];
        }
    }
    AppendRecord(header, best, snap);
}

// The close/DJI ratio of every day.  A day without a DJI close keeps its
// earlier ratio; the warning about it is shown once per launch, since a short
// "dji.txt" meets such a day in every request of every stock.
void ComputeRelStrSeries() {
    const int n = S.DayCount;
    for (int d = 1; d <= n; ++d) {
        if (S.DjiClose[d] == 0) {
            if (S.DjiCloseWarningShown) continue;
            S.DjiCloseWarningShown = true;
            MsgBox("WARNING ERROR - DJI CLOSE=0. This should be corrected. Rel Strength calculations depend upon it.");
        } else {
            S.RelStr[d] = S.Close[d] / S.DjiClose[d];
        }
    }
}

void AddBestRuleFiles(FileNames& names) { names.emplace_back(kBestRuleFile); }
