// The fresh stock with a history loaded into the day series as the history
// reader leaves it (repaired prices, daily accumulation and its running
// total), for tests that run the series step directly.
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "fresh_stock.h"
#include "shared/price_windows.h"

struct Bar {
    double volume, high, low, close;
};

class StockTest : public FreshStockTest {
protected:
    // The daily accumulation value of one day, as the history reader forms it.
    static double Accumulation(double high, double low, double close, double volume) {
        const double r = std::fabs(high - low);
        if (r < 0.125) return 0.0;
        return ((close - low) - (high - close)) * volume / r;
    }

    // Loads days 1..n of a stock whose bar of day d is bar(d).
    void LoadStock(const std::string& symbol, int n, const std::function<Bar(int)>& bar) {
        S.StockFolder = "C:\\ZAREL\\T";
        S.Symbol = symbol;
        S.DayCount = n;
        for (int d = 1; d <= n; ++d) SetDay(d, bar(d));
    }
    void SetDay(int d, const Bar& b) {
        LowsAndHighsWriter prices;
        S.Volume[d] = b.volume;
        prices.High[d] = b.high;
        prices.Low[d] = b.low;
        S.Close[d] = b.close;
        S.Open[d] = b.close;
        S.DailyAccum[d] = Accumulation(b.high, b.low, b.close, b.volume);
        S.Ipa[d] = S.Ipa[d - 1] + S.DailyAccum[d];
    }

    // F1 "UPR", a steady rise: volume 1000, high 100+d, low 99+d, close 100+d.
    void LoadSteadyRise(int n = 210) {
        LoadStock("UPR", n, [](int d) { return Bar{1000, 100.0 + d, 99.0 + d, 100.0 + d}; });
    }
    // F2 "DNR", a steady fall: volume 1000, high 321-d, low = close = 320-d.
    void LoadSteadyFall(int n = 210) {
        LoadStock("DNR", n, [](int d) { return Bar{1000, 321.0 - d, 320.0 - d, 320.0 - d}; });
    }
};
