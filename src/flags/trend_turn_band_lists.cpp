// The trend-turn, ITRS, band and price-bar families of the trend step ("UP30"
// to "downgap"): the 30-week or 200-day average turning after a day the other
// way with IP21 confirming, the day's low or high back at the 30-week
// average, ITRS crossing 0 or 30% after two days on the other side, the close
// crossing the 30-week average, the price far from the 21-day average or near
// the own 50-day average against the sign of IP21, and today's bar (a close
// at either end of the day's range, a gap of more than 1% beyond yesterday's
// high or low).  Today's IP21 is read as the trend step has rounded it.
#include <array>

#include "flags/list_files.h"
#include "flags/trend_family.h"
#include "flags/trend_step.h"
#include "shared/shared_data.h"

namespace {

// Today, yesterday and the day before of a series.
struct ThreeDays {
    double today, yesterday, dayBefore;

    static ThreeDays Of(const DaySeries& s, int n) { return {s[n], s[n - 1], s[n - 2]}; }
    bool rising() const { return today > yesterday; }
    bool falling() const { return today < yesterday; }
    // Turning up (down) today after a day down (up).
    bool turnsUp() const { return rising() && yesterday < dayBefore; }
    bool turnsDown() const { return falling() && yesterday > dayBefore; }
    // Above (below) a level today after two days below (above) it.
    bool crossesAbove(double level) const { return today > level && yesterday < level && dayBefore < level; }
    bool crossesBelow(double level) const { return today < level && yesterday > level && dayBefore > level; }
};

struct TurnBandValues {
    double ip21;  // today, 3 decimals
    double close, closeYesterday, high, low;
    ThreeDays ma30, ma200, itrs;
    double trendMa50, trendMa50Yesterday;
    Quotient lowToMa30, highToMa30;
    Quotient closeToMa21, lowToMa21, highToMa21;
    Quotient closeToMa50;   // to the trend step's own 50-day average
    Quotient closeInBar;    // (close - low) / (high - low) of today
    Quotient gapOverHigh;   // (close - yesterday's high) / yesterday's high
    Quotient gapUnderLow;   // (close - yesterday's low) / yesterday's low
    double highYesterday, lowYesterday;
};

using V = TurnBandValues;

const std::array<TrendFamily<V>, 20> kFamilies{{
    {"UP30.txt", "UP30.res", [](const V& v) { return v.ip21 > 0.1 && v.close > v.ma30.today && v.ma30.turnsUp(); }},
    {"DowN30.txt", "DowN30.res", [](const V& v) { return v.ip21 < -0.25 && v.ma30.turnsDown(); }},
    {"UP200.txt", "UP200.res",
     [](const V& v) { return v.ip21 > 0.1 && v.close > v.ma200.today && v.ma200.turnsUp(); }},
    {"Down200.txt", "DowN200.res", [](const V& v) { return v.ip21 < -0.2 && v.ma200.turnsDown(); }},
    {"pback30r.txt", "pback30r.res",
     [](const V& v) { return v.ma30.rising() && v.lowToMa30 < 1.02 && v.lowToMa30 > 0.98; }},
    {"pback30f.txt", "pback30f.res",
     [](const V& v) { return v.ma30.falling() && v.highToMa30 < 1.02 && v.highToMa30 > 0.98; }},
    {"itrspos.txt", "itrspos.res", [](const V& v) { return v.ip21 > 0.1 && v.itrs.crossesAbove(0); }},
    {"itrsneg.txt", "itrsneg.res", [](const V& v) { return v.ip21 < -0.1 && v.itrs.crossesBelow(0); }},
    {"itrsa30.txt", "itrsa30.res", [](const V& v) { return v.ip21 > 0.1 && v.itrs.crossesAbove(0.3); }},
    {"itrsb30.txt", "itrsb30.res", [](const V& v) { return v.ip21 < -0.1 && v.itrs.crossesBelow(-0.3); }},
    {"ptrateup.txt", "ptrateup.res",
     [](const V& v) { return v.close > v.ma30.today && v.closeYesterday < v.ma30.yesterday; }},
    {"ptratedn.txt", "ptratedn.res",
     [](const V& v) { return v.close < v.ma30.today && v.closeYesterday > v.ma30.yesterday; }},
    // The close is tried first and the low (high) only when it fails; either
    // way the stock is listed and recorded once.
    {"ip21pnc.txt", "ip21pnc.res",
     [](const V& v) { return v.ip21 > 0 && (v.closeToMa21 < 0.94 || v.lowToMa21 < 0.9); }},
    {"ip21nnc.txt", "ip21nnc.res",
     [](const V& v) { return v.ip21 < 0 && (v.closeToMa21 > 1.06 || v.highToMa21 > 1.1); }},
    {"ATFALL50.txt", "ATFALL50.res",
     [](const V& v) {
         return v.trendMa50 < v.trendMa50Yesterday && v.closeToMa50 > 0.97 && v.closeToMa50 < 1.03 && v.ip21 < 0;
     }},
    {"ATRISE50.txt", "ATRISE50.res",
     [](const V& v) {
         return v.trendMa50 > v.trendMa50Yesterday && v.closeToMa50 > 0.97 && v.closeToMa50 < 1.05 && v.ip21 > 0;
     }},
    {"clatlows.txt", "clatlows.res", [](const V& v) { return v.high != v.low && v.closeInBar < 0.1; }},
    {"clathigh.txt", "clathigh.res", [](const V& v) { return v.high != v.low && v.closeInBar > 0.9; }},
    {"upgap.txt", "upgap.res", [](const V& v) { return v.close > v.highYesterday && v.gapOverHigh > 0.01; }},
    {"downgap.txt", "downgap.res", [](const V& v) { return v.close < v.lowYesterday && v.gapUnderLow < -0.01; }},
}};

}  // namespace

void WriteTrendTurnAndBarLists() {
    const int n = S.DayCount;
    V v{};
    v.ip21 = S.Ip21[n];
    v.close = S.Close[n];
    v.closeYesterday = S.Close[n - 1];
    v.high = S.High[n];
    v.low = S.Low[n];
    v.highYesterday = S.High[n - 1];
    v.lowYesterday = S.Low[n - 1];
    v.ma30 = ThreeDays::Of(S.Ma30Wk, n);
    v.ma200 = ThreeDays::Of(S.Ma200, n);
    v.itrs = ThreeDays::Of(S.Itrs, n);
    v.trendMa50 = TrendMa50[n];
    v.trendMa50Yesterday = TrendMa50[n - 1];
    v.lowToMa30 = Quotient::Of(v.low, v.ma30.today);
    v.highToMa30 = Quotient::Of(v.high, v.ma30.today);
    v.closeToMa21 = Quotient::Of(v.close, S.Ma21[n]);
    v.lowToMa21 = Quotient::Of(v.low, S.Ma21[n]);
    v.highToMa21 = Quotient::Of(v.high, S.Ma21[n]);
    v.closeToMa50 = Quotient::Of(v.close, v.trendMa50);
    v.closeInBar = Quotient::Of(v.close - v.low, v.high - v.low);
    v.gapOverHigh = Quotient::Of(v.close - v.highYesterday, v.highYesterday);
    v.gapUnderLow = Quotient::Of(v.close - v.lowYesterday, v.lowYesterday);
    WriteTrendFamilies(kFamilies, v);
}

void AddTrendTurnBandFiles(FileNames& names) { AddRowFiles(kFamilies, names); }
