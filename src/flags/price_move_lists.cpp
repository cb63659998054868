// Price-move lists: today's close against the stock's own history.  A day of
// record width with a big move (leaper, stumbler), a first close above or
// below a whole-number price (fresh20/40/100, dropto19, dropto9), a doubling
// or halving over 125 days (doubler, halfer), and a pull-back to a steadily
// rising or falling 21-day, 50-day, 30-week or 200-day average (pbr and pbF
// lists).  Every list keeps a flag record beside it.
#include <array>

#include "flags/flag_record.h"
#include "flags/flags.h"
#include "flags/list_files.h"
#include "shared/bounds.h"
#include "shared/quotient.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {

enum Average { kMa21, kMa50, kMa30Wk, kMa200, kAverageCount };

struct PriceMoveValues {
    double close, closeYesterday, close125DaysAgo;
    double highestEarlierClose;  // greatest close of days 1..N-1
    double lowestClose;          // least close of days 1..N-1
    double widestEarlierRange;   // greatest (High - Low) / Low of days 1..N-1
    double todayRange;           // (High - Low) / Low of day N
    // average[a][k]: the average a of day N-k, k = 0, 1, 2.
    std::array<std::array<double, 3>, kAverageCount> average;
};

// The band around an average in which a close counts as pulled back to it.
struct Band {
    double low, high;
};
constexpr std::array<Band, kAverageCount> kBands{{{0.99, 1.01}, {0.97, 1.03}, {0.97, 1.03}, {0.97, 1.03}}};

// Close[N] / average strictly inside the average's band.  Without an average
// (no 200-day average in a 199-day history) there is nothing to pull back to.
bool NearAverage(const PriceMoveValues& v, Average a) {
    const Quotient ratio = Quotient::Of(v.close, v.average[a][0]);
    return ratio > kBands[a].low && ratio < kBands[a].high;
}

template <Average A>
bool PullBackToRising(const PriceMoveValues& v) {
    const auto& m = v.average[A];
    return NearAverage(v, A) && m[0] > m[1] && m[1] > m[2];
}

template <Average A>
bool PullBackToFalling(const PriceMoveValues& v) {
    const auto& m = v.average[A];
    return NearAverage(v, A) && m[0] < m[1] && m[1] < m[2];
}

bool RecordWidth(const PriceMoveValues& v) { return v.todayRange > v.widestEarlierRange; }

// A list, its record file, the list's test and, where the record's own test
// differs (stumbler), that test.
struct PriceMoveRow {
    const char* list;
    const char* record;
    bool (*listPasses)(const PriceMoveValues&);
    bool (*recordPasses)(const PriceMoveValues&) = nullptr;
};

using V = PriceMoveValues;
const std::array<PriceMoveRow, 17> kRows{{
    {"leaper.TXT", "leaper.res", [](const V& v) { return RecordWidth(v) && v.close > 1.05 * v.closeYesterday; }},
    {"stumbler.TXT", "stumbler.res", [](const V& v) { return RecordWidth(v) && v.close < 0.95 * v.closeYesterday; },
     [](const V& v) { return RecordWidth(v) && v.close < 0.9 * v.closeYesterday; }},
    {"fresh40.TXT", "fresh40.RES", [](const V& v) { return v.highestEarlierClose < 40 && v.close > 40; }},
    {"fresh100.txt", "fresh100.res", [](const V& v) { return v.highestEarlierClose < 100 && v.close > 100; }},
    {"fresh20.TXT", "fresh20.res", [](const V& v) { return v.highestEarlierClose < 20 && v.close > 20; }},
    {"dropto19.txt", "dropto19.res", [](const V& v) { return v.lowestClose > 20 && v.close < 20; }},
    {"dropto9.txt", "dropto9.res", [](const V& v) { return v.lowestClose > 9 && v.close <= 9 && v.close >= 8; }},
    {"doubler.txt", "doubler.res", [](const V& v) { return v.close > 2.1 * v.close125DaysAgo; }},
    {"halfer.txt", "halfer.res", [](const V& v) { return v.close < 0.5 * v.close125DaysAgo; }},
    {"pbr21da.txt", "pbr21da.res", PullBackToRising<kMa21>},
    {"pbF21da.txt", "pbF21da.res", PullBackToFalling<kMa21>},
    {"pbr50da.txt", "pbr50da.res", PullBackToRising<kMa50>},
    {"pbF50da.txt", "pbF50da.res", PullBackToFalling<kMa50>},
    {"pbr30wk.txt", "pbr30wk.res", PullBackToRising<kMa30Wk>},
    {"pbF30wk.txt", "pbF30wk.res", PullBackToFalling<kMa30Wk>},
    {"pbr200d.txt", "pbr200d.res", PullBackToRising<kMa200>},
    {"pbF200d.txt", "pbF200d.res", PullBackToFalling<kMa200>},
}};

PriceMoveValues ComputePriceMoveValues() {
    const int n = S.DayCount;
    PriceMoveValues v{};
    v.close = S.Close[n];
    v.closeYesterday = S.Close[n - 1];
    v.close125DaysAgo = S.Close[n - 125];
    v.highestEarlierClose = HighestOf(S.Close, 1, n - 1, -kNines5);
    v.lowestClose = LowestOf(S.Close, 1, n - 1, kNines5);
    v.widestEarlierRange = -kNines6;
    for (int d = 1; d <= n - 1; ++d) {
        const double range = (S.High[d] - S.Low[d]) / S.Low[d];
        if (range > v.widestEarlierRange) v.widestEarlierRange = range;
    }
    v.todayRange = (S.High[n] - S.Low[n]) / S.Low[n];
    const std::array<const DaySeries*, kAverageCount> series{&S.Ma21, &S.Ma50, &S.Ma30Wk, &S.Ma200};
    for (int a = 0; a < kAverageCount; ++a)
        for (int k = 0; k < 3; ++k) v.average[a][k] = (*series[a])[n - k];
    return v;
}

}  // namespace

void WritePriceMoveLists() {
    const PriceMoveValues v = ComputePriceMoveValues();
    for (const PriceMoveRow& row : kRows) {
        if (row.listPasses(v)) AppendToFlagList(row.list);
        if ((row.recordPasses ? row.recordPasses : row.listPasses)(v)) AppendFlagRecord(row.record);
    }
}

void AddPriceMoveFiles(FileNames& names) { AddRowFiles(kRows, names); }
