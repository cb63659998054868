// The buy, strength, stochastic and bearish families of the trend step
// ("PBHIGH" to "AMDBEAR"): strong accumulation, price, OBV and IPA high in
// their 100-day ranges, OBV and IPA ahead of the price, the own 20-day %D
// crossing 20 or 80 with the 30-week average, and distribution (the price
// ahead of OBV and IPA, a low AI/200, closes stretched above the 21-day
// average).  The tests read the range positions, today's IP21 and the %D of
// yesterday and today as the trend step has rounded them.
#include <array>

#include "flags/list_files.h"
#include "flags/trend_family.h"
#include "flags/trend_step.h"
#include "shared/shared_data.h"

namespace {

struct BuyBearValues {
    double pricePct, obvPct, ipaPct;  // fractions of the 100-day ranges, 3 decimals
    double ip21;                      // today, 3 decimals
    double kovi, koviYesterday;
    double ai200;                     // an Empty count compares as 0
    double ma21, ma21Yesterday;
    double ma30, ma30Yesterday;
    double trendMa50;
    double close;
    double pctD, pctDYesterday;       // own 20-day %D, 3 decimals
    Quotient closeToMa21, highToMa21;

    bool ma21Rising() const { return ma21 > ma21Yesterday; }
    bool ma30Rising() const { return ma30 > ma30Yesterday; }
    bool ma30Falling() const { return ma30 < ma30Yesterday; }
    bool koviRising() const { return kovi > koviYesterday; }
    bool stochUpThrough20() const { return pctDYesterday < 20 && pctD > 20; }
    bool stochDownThrough80() const { return pctDYesterday > 80 && pctD < 80; }
    // OBV and IPA both at least `gap` higher in their ranges than the price.
    bool obvAndIpaAhead(double gap) const { return obvPct - pricePct >= gap && ipaPct - pricePct >= gap; }
    // The price at least `gap` higher in its range than OBV and IPA.
    bool priceAhead(double gap) const { return pricePct - obvPct >= gap && pricePct - ipaPct >= gap; }
    // "strong" with its own levels of the price position and AI/200.
    bool strong(double priceLevel, double ai200Level) const {
        return pricePct >= priceLevel && obvPct >= 0.95 && ipaPct >= 0.95 && ma21Rising() && ai200 >= ai200Level &&
               koviRising();
    }
};

using V = BuyBearValues;

const std::array<TrendFamily<V>, 18> kFamilies{{
    {"PBHIGH.TXT", "PBHIGH.RES",
     [](const V& v) { return v.koviRising() && v.ai200 >= 175 && v.ip21 > 0.24 && v.ip21 > v.kovi; }},
    // The record takes in a little more than the list: a price position from
    // 0.92 and an AI/200 from 130 put the stock in "strong.res" only.
    {"strong.TXT", "strong.res", [](const V& v) { return v.strong(0.95, 146); },
     [](const V& v) { return v.strong(0.92, 130); }},
    {"BUY-1.TXT", "BUY-1.res",
     [](const V& v) { return v.ip21 >= 0.59 && v.ma30Rising() && v.close > v.ma30 && v.obvPct > 0.95; }},
    {"BUY-1a.TXT", "BUY-1a.res",
     [](const V& v) { return v.ip21 >= 0.46 && v.ma30Rising() && v.close > v.ma30 && v.ai200 >= 146; }},
    {"BUY-2.txt", "BUY-2.res", [](const V& v) { return v.obvAndIpaAhead(0.5); }},
    {"BUY-3.txt", "BUY-3.res", [](const V& v) { return v.obvAndIpaAhead(0.3); }},
    {"BUY-7.txt", "BUY-7.res",
     [](const V& v) { return v.obvAndIpaAhead(0.01) && v.ai200 >= 161 && v.closeToMa21 < 1; }},
    {"HIGHAI.txt", "HIGHAI.res", [](const V& v) { return v.ai200 > 181 && v.ma30Rising() && v.close > v.ma30; }},
    {"STOCHBUY.txt", "STOCHBUY.res",
     [](const V& v) { return v.stochUpThrough20() && v.ma30Rising() && v.close > v.ma30; }},
    {"STOCHSL.txt", "STOCHSL.res",
     [](const V& v) { return v.stochDownThrough80() && v.ma30Falling() && v.close < v.ma30; }},
    {"BEARISH8.txt", "BEARISH8.res",
     [](const V& v) { return v.priceAhead(0.3) && v.ai200 <= 70 && v.stochDownThrough80(); }},
    {"BEARISH9.txt", "BEARISH9.res",
     [](const V& v) { return v.priceAhead(0.4) && v.ai200 <= 90 && v.stochDownThrough80(); }},
    {"BEAR1.txt", "BEAR1.res",
     [](const V& v) {
         return v.closeToMa21 >= 0.995 && v.closeToMa21 <= 1.057 && v.ai200 < 79 && v.stochDownThrough80();
     }},
    {"BEAR2.txt", "BEAR2.res",
     [](const V& v) { return v.close <= v.ma30 && v.closeToMa21 >= 1.03 && v.closeToMa21 <= 1.1 && v.ai200 <= 70; }},
    {"BEAR3.txt", "BEAR3.res",
     [](const V& v) { return v.closeToMa21 >= 1.05 && v.highToMa21 <= 1.1 && v.ai200 <= 80; }},
    {"BEAR4.txt", "BEAR4.res",
     [](const V& v) { return v.priceAhead(0.3) && v.ai200 <= 90 && v.stochDownThrough80(); }},
    {"BEAR5.txt", "BEAR5.res",
     [](const V& v) { return v.ai200 <= 59 && v.ma30Falling() && v.close < v.trendMa50; }},
    {"AMDBEAR.txt", "AMDBEAR.res",
     [](const V& v) { return v.pricePct < 0.2 && v.obvPct < 0.2 && v.ipaPct < 0.2 && v.ai200 <= 95 && v.pctD > 50; }},
}};

}  // namespace

void WriteTrendBuyAndBearishLists() {
    const int n = S.DayCount;
    V v{};
    v.pricePct = S.PricePct;
    v.obvPct = S.ObvPct;
    v.ipaPct = S.IpaPct;
    v.ip21 = S.Ip21[n];
    v.kovi = S.KoviLine[n];
    v.koviYesterday = S.KoviLine[n - 1];
    v.ai200 = S.Ai200;
    v.ma21 = S.Ma21[n];
    v.ma21Yesterday = S.Ma21[n - 1];
    v.ma30 = S.Ma30Wk[n];
    v.ma30Yesterday = S.Ma30Wk[n - 1];
    v.trendMa50 = TrendMa50[n];
    v.close = S.Close[n];
    v.pctD = TrendStochPctD[n];
    v.pctDYesterday = TrendStochPctD[n - 1];
    v.closeToMa21 = Quotient::Of(S.Close[n], S.Ma21[n]);
    v.highToMa21 = Quotient::Of(S.High[n], S.Ma21[n]);
    WriteTrendFamilies(kFamilies, v);
}

void AddTrendBuyBearishFiles(FileNames& names) { AddRowFiles(kFamilies, names); }
