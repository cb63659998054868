// The key-value file "scMMDDYY.val" (named after the stock's newest day): a
// 17-line record per stock with its 100-day range positions, AI/200, IP21,
// the 20-day stochastic %D of yesterday and today, today's bar and change,
// and its 21-day average.
//
// On the way the step rounds today's IP21 and 21-day average (3 decimals) and
// the two %D values (2 decimals) in place: the later steps of the stock print
// and compare the rounded values.
#include "ranking/key_values.h"

#include "platform/files.h"
#include "ranking/ranking.h"
#include "shared/numtext.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/stochastic.h"

namespace {

// Rounds a value of a shared series in place and gives the rounded value.
double RoundInPlace(Value& v, int decimals) {
    v = RoundTo(v, decimals);
    return v;
}

}  // namespace

KeyValueDate NewestKeyValueDate() {
    const int n = S.DayCount;
    return {TwoDigitText(S.DateMonth[n]), TwoDigitText(S.DateDay[n]), TwoDigitYearText(S.DateYear[n])};
}

void WriteKeyValueDateHeader(TextOut& out, const KeyValueDate& date) {
    out.TextLine(date.month).TextLine(date.day).TextLine(date.year);
}

void WriteKeyValues() {
    const int n = S.DayCount;
    // The 20-day %D into the shared stochastic storage, multiplying before dividing.
    Stochastic20(HundredfoldThenDivided, n, SharedStochasticLines());

    // The file follows each stock's own newest day.  The folder's first stock
    // starts its file afresh with the date header; a stock whose history ends
    // on another day appends to the file of that day as it finds it.
    const KeyValueDate date = NewestKeyValueDate();
    const std::string path = InStockFolder("sc" + date.month + date.day + date.year + ".val");
    if (S.FirstPipelineStock) DeleteFile(path);
    TextOut out = TextOut::Append(path);
    if (S.FirstPipelineStock) WriteKeyValueDateHeader(out, date);

    out.TextLine(S.Symbol);
    out.NumLine(S.SymbolBand);
    out.NumLine(HundredDayPercent(S.Close, n));
    out.NumLine(HundredDayPercent(S.Obv, n));
    out.NumLine(HundredDayPercent(S.Ipa, n));
    out.NumLine(S.Ai200);
    out.NumLine(RoundInPlace(S.Ip21[n], 3));
    out.NumLine(RoundInPlace(S.StochPctD[n - 1], 2));
    out.NumLine(RoundInPlace(S.StochPctD[n], 2));
    out.NumLine(S.High[n]);
    out.NumLine(S.Low[n]);
    out.NumLine(S.Close[n]);
    out.NumLine(S.Close[n] - S.Close[n - 1]);
    out.NumLine(RoundInPlace(S.Ma21[n], 3));
    out.TextLine(".1").TextLine(".1").TextLine(".1");
    out.Close();
}
