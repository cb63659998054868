// The best rule of each stock: a snapshot of the stock's newest indicator
// values, the rules run in table order, the rule with the strictly highest
// gain kept, and its 12-line record appended to "optimum.bst".
#include <string>

#include "platform/files.h"
#include "rules/rule_table.h"
#include "rules/rules.h"
#include "run/run.h"
#include "shared/numtext.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

const char* const kBestRuleFile = "optimum.bst";

// The Kovi code's first letter compares a day series with KoviLine[N]; no
// step of the program fills that series, so its value on day N is 0.
constexpr double kKoviReference = 0;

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
    const int from = n - 99;
    const double highObv = HighestOf(S.Obv, from, n, -99999999);
    const double lowObv = LowestOf(S.Obv, from, n, 999999);
    const double highClose = HighestOf(S.Close, from, n, -99999);
    const double lowClose = LowestOf(S.Close, from, n, 9999999);
    if (highObv == lowObv || highClose == lowClose) return 0;
    const double obvPos = (S.Obv[n] - lowObv) / (highObv - lowObv);
    const double closePos = (S.Close[n] - lowClose) / (highClose - lowClose);
    return RoundTo(obvPos - closePos, 3);
}

Snapshot TakeSnapshot() {
    const int n = S.DayCount;
    Snapshot s;
    for (int d = n - 199; d <= n; ++d)
        if (S.Ip21[d] > 0) s.aiCount = s.aiCount + 1;
    s.ip21 = RoundTo(S.Ip21[n], 3);
    s.obvMinusClose = ObvMinusClosePosition(n);

    // The slope's quotient first, then times 250; a 50-day average of 0 the
    // day before gives 0.
    const double maBefore = S.Ma50[n - 1];
    if (maBefore != 0) s.ma50Slope = RoundTo(((S.Ma50[n] - maBefore) / maBefore) * 250, 3);

    const double kovi = S.KoviLine[n];
    const double koviBefore = S.KoviLine[n - 1];
    s.koviCode = kKoviReference >= kovi ? "A" : "B";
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
    Value gain = -99999;
    Value number;
    std::string state;
    Value close;
    Value dayChange;
};

void AppendRecord(const std::string& header, const Best& best, const Snapshot& snap) {
    TextOut out = TextOut::Append(S.StockFolder + "\\" + kBestRuleFile);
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
}

}  // namespace

void SelectBestRule() {
    const int n = S.DayCount;
    const Snapshot snap = TakeSnapshot();

    // The file is started afresh at the first stock whose pipeline runs.
    if (S.FirstPipelineStock) DeleteFile(S.StockFolder + "\\" + kBestRuleFile);
    const std::string header = S.FirstDateText + "-" + S.LastDateText;
    S.OptimizedCount = S.OptimizedCount + 1;

    Best best;
    S.RuleGain.clear();
    const rules::RuleSelectionScope selection;
    for (int k = 1; k <= RuleCount(); ++k) {
        if (rules::RuleRowOf(k).readsRelStr) ComputeRelStrSeries();
        EvaluateRule(k);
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

void AddBestRuleFiles(FileNames& names) { names.emplace_back(kBestRuleFile); }
