// The RSI scan B32/S32 and its extreme lists "specials.txt" and "specialb.txt".
//
// Once per stock (the dispatcher calls it with the sell side only, and that
// call tests both labels): S32 on every day from day 200 on whose high tops the
// 50 days before it while the RSI stays under 70 and the close stands stretched
// above its 21-day average; otherwise B32 when the low undercuts those 50 days
// while the RSI stays over 35.  Then today's RSI against the user's levels puts
// the symbol on the extreme lists.  "specials.txt" is cleared by no one, so it
// keeps the entries of every earlier run of the folder.
#include <optional>
#include <string>

#include "shared/fields.h"
#include "shared/kept_input.h"
#include "shared/numtext.h"
#include "shared/price_windows.h"
#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/textout.h"
#include "shared/window_sums.h"
#include "signals/paired_scans.h"
#include "signals/result_files.h"
#include "signals/scan_frame.h"
#include "signals/scans.h"

namespace {

constexpr int kSellSide = 2;
constexpr int kRsiDays = 14;
constexpr int kFirstScanDay = 200;
constexpr int kHighLowDays = 50;

// The first field of a level file when it is a number; nothing when there is
// no file, no field, or a field that is not a number.
std::optional<double> ReadLevelFile(const std::string& path) {
    FieldReader in(path);
    if (!in.Ok()) return std::nullopt;
    const std::optional<std::string> field = in.Next();
    if (field && HasLeadingNumber(*field)) return LeadingNumber(*field);
    return std::nullopt;
}

// A level file's level, or the default; each file is read once a launch
// while it stays as it is.
double ReadRsiLevel(const char* path, double level) {
    static KeptInput<std::optional<double>> kept(ReadLevelFile);
    return kept.Get(path).value_or(level);
}

// The RSI extreme lists: sell side, buy side.
const char* const kSellExtremeList = "specials.txt";
const char* const kBuyExtremeList = "specialb.txt";

void AppendToExtremeList(const char* name) {
    TextOut::Append(InStockFolder(name)).TextLine(S.Symbol).Close();
}

}  // namespace

// Simple 14-day averages of the gains and losses recomputed from scratch for
// every day; a loss average of 0 becomes 0.00001, so a close that never moves
// gives an RSI of 0 and one that only rises an RSI just under 100.
DayNumbers ComputeRsi14() {
    const int n = DayCountInSlots();
    // Each day's gain and loss against the day before (0 when there is none).
    // Adding a 0 leaves the sums as they are (they start at +0 and only grow),
    // so every day of a window can be added, in day order.
    DayNumbers dayGain{}, dayLoss{};
    for (int j = 2; j <= n; ++j) {
        if (S.Close[j] > S.Close[j - 1]) dayGain[j] = S.Close[j] - S.Close[j - 1];
        if (S.Close[j] < S.Close[j - 1]) dayLoss[j] = S.Close[j - 1] - S.Close[j];
    }
    // Each day's sums of its 14 gains and losses, in day order.
    const DayNumbers gainSum = WindowSumsInDayOrder(kRsiDays, kRsiDays + 1, n, [&](int, int j) { return dayGain[j]; });
    const DayNumbers lossSum = WindowSumsInDayOrder(kRsiDays, kRsiDays + 1, n, [&](int, int j) { return dayLoss[j]; });
    DayNumbers rsi{};
    for (int i = kRsiDays + 1; i <= n; ++i) {
        const double gain = gainSum[i] / kRsiDays;
        double loss = lossSum[i] / kRsiDays;
        if (loss == 0) loss = 0.00001;
        const double rs = gain / loss;
        rsi[i] = 100 - 100 / (1 + rs);
    }
    return rsi;
}

void ScanB32S32RsiDivergence(int side) {
    const int n = DayCountInSlots();
    const double sellLevel = ReadRsiLevel("c:\\halvoran\\s32par.txt", 80);
    const double buyLevel = ReadRsiLevel("c:\\halvoran\\b32par.txt", 20);
    const DayNumbers rsi = ComputeRsi14();

    if (side == kSellSide) {
        // The highest High and lowest Low of the 50 days before day i, at
        // i - 1: the stock's windows of 50 days ending on the day before.
        // (A search of those days from the first of them keeps the oldest of
        // equal values where the windows keep the newest; equal values differ
        // only as +0 and -0, no High or Low is 0, and the day only compares
        // with them.)
        DayNumbers highScratch, lowScratch;
        const double* highs = RawPriceWindows(Extreme::Highest, kHighLowDays, kFirstScanDay - 1, n - 1, highScratch);
        const double* lows = RawPriceWindows(Extreme::Lowest, kHighLowDays, kFirstScanDay - 1, n - 1, lowScratch);
        ScanFrame({kFirstScanDay, n, 1}, AfterHit::Next, [&](int i) {
            const double hi = highs[i - 1];
            const double lo = lows[i - 1];
            const bool stretched = Quotient::Of(S.Close[i], S.Ma21[i]) - 1 > 0.8 * S.SymbolBandUp;
            if (stretched && S.High[i] > hi && rsi[i] < 70) {
                HandOver("S32", i);
                return true;
            }
            if (S.Low[i] < lo && rsi[i] > 35) {
                HandOver("B32", i);
                return true;
            }
            return false;
        });
    }

    if (rsi[n] > sellLevel) AppendToExtremeList(kSellExtremeList);
    if (rsi[n] < buyLevel) AppendToExtremeList(kBuyExtremeList);
}

void AddRsiExtremeListFiles(FileNames& names) { names.insert(names.end(), {kSellExtremeList, kBuyExtremeList}); }
