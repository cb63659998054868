// The per-stock status record in "zarel99.res": the symbol, the share of up
// days, the MACD status word, and the status of the gap line and the intraday
// line against their 21-day averages.  The up-day ranking reads it back four
// lines per stock, so line 3 is written even when the word is empty.
#include <string>

#include "shared/numtext.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/textout.h"
#include "signals/result_files.h"
#include "signals/signals.h"

namespace {

// Percent of the N-1 day-to-day moves that closed higher, one decimal, halves up.
double UpDayPercent(int n) {
    int count = 0;
    for (int d = 2; d <= n; ++d)
        if (S.Close[d] > S.Close[d - 1]) ++count;
    if (n < 2) return 0;
    const double f = static_cast<double>(count) / (n - 1);
    return Int(f * 1000 + 0.5) / 10;
}

// "U!", "U", "D!", "D" or "?" for a line x against its average a: today's
// line and average against yesterday's average, the later tests overriding
// the earlier ones.
std::string LineStatus(const DaySeries& x, const DaySeries& a, int n) {
    std::string s;
    if (x[n] > a[n - 1] && a[n] > a[n - 1]) s = "U";
    if (x[n] > a[n - 1] && a[n] > a[n - 1] && x[n - 1] < a[n - 1]) s = "U!";
    if (x[n] < a[n - 1] && a[n] < a[n - 1]) s = "D";
    if (x[n] < a[n - 1] && a[n] < a[n - 1] && x[n - 1] > a[n - 1]) s = "D!";
    if (s.empty()) s = "?";
    return s;
}

std::string StatusOfLineAndAverage(const DaySeries& line, int n) {
    DaySeries average;
    RollingAverage(line, 1, 21, n, average);
    return LineStatus(line, average, n);
}

// The gap line sums each day's opening gap, the intraday line each day's move
// from open to close; both start from 0 on day 0.
std::string GapAndIntradayStatus(int n) {
    DaySeries gap, intraday;
    for (int d = 1; d <= n; ++d) {
        gap[d] = gap[d - 1] + S.Open[d] - S.Close[d - 1];
        intraday[d] = intraday[d - 1] + S.Close[d] - S.Open[d];
    }
    return StatusOfLineAndAverage(gap, n) + StatusOfLineAndAverage(intraday, n);
}

// "Sell!"/"Sell" when the sell side's MACD is below its signal line today,
// replaced by "Buy!"/"Buy" when the buy side's is above its own; the "!" forms
// when yesterday's MACD was at or on the other side of its signal line.
std::string MacdStatusWord(int n) {
    std::string word;
    {
        const HeldMacdLines sell = SideMacdLines(MacdSide::Sell);
        const DaySeries& m = sell->Macd;
        const DaySeries& g = sell->Signal;
        if (m[n] < g[n] && m[n - 1] >= g[n - 1]) word = "Sell!";
        if (m[n] < g[n] && m[n - 1] < g[n - 1]) word = "Sell";
    }
    const HeldMacdLines buy = SideMacdLines(MacdSide::Buy);
    const DaySeries& m = buy->Macd;
    const DaySeries& g = buy->Signal;
    if (m[n] > g[n] && m[n - 1] <= g[n - 1]) word = "Buy!";
    if (m[n] > g[n] && m[n - 1] > g[n - 1]) word = "Buy";
    return word;
}

const char* const kStatusRecordFile = "zarel99.res";

}  // namespace

void WriteStatusRecord() {
    const int n = S.DayCount;
    const std::string percent = Str(UpDayPercent(n));
    const std::string lines = GapAndIntradayStatus(n);
    const std::string word = MacdStatusWord(n);
    auto out = TextOut::Append(InStockFolder(kStatusRecordFile));
    out.TextLine(S.Symbol);
    out.TextLine(percent);
    out.TextLine(word);
    out.TextLine(lines);
    out.Close();
}

void AddStatusRecordFiles(FileNames& names) { names.emplace_back(kStatusRecordFile); }
