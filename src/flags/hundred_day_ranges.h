// The 100-day ranges (days N-99..N) of the close, OBV and IPA that the series
// and trend steps place the newest values in, each search from its own start
// value.
#pragma once

#include "shared/bounds.h"
#include "shared/series.h"
#include "shared/shared_data.h"

struct HundredDayRanges {
    SeriesRange close, obv, ipa;
};

inline HundredDayRanges NewestHundredDayRanges(int n) {
    const int from = n - 99;
    return {RangeOf(S.Close, from, n, kNines5, -kNines5), RangeOf(S.Obv, from, n, kNines6, -kNines7),
            RangeOf(S.Ipa, from, n, kNines7, -kNines6)};
}
