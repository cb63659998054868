// One synthetic stock of 200 days, worked by hand, for the two key-value
// files.  Newest day N = 200 is 21 April 2006, so the key-value file is
// "sc042106.val".
//
//   Low 100 and High 200 every day, except High[198] = 300, High[199] = 600,
//   High[200] = 250.  Close 140 every day, except Close[100] = 190 (just
//   outside the last 100 days), Close[140] = 110, Close[150] = 180,
//   Close[197] = 121, Close[198] = 150, Close[199] = 130, Close[200] = 121.0625.
//   Obv 5000 every day (flat); Ipa = -1000 + 10 d (newest at the top).
//   Volume 1000 every day, except Volume[149] = 999999 (one day before the
//   50-day window of the volume ratio) and Volume[200] = 1234.
//   Ai200 150, Ip21[200] 0.0625, Ma21 125 / 140.0625 (days 199 / 200),
//   ItrsCopy[200] -0.125, KoviLine -0.0625 / 0.123, Ma50 1 / 1.0078125,
//   Ma30Wk 160.5 / 160.25.
//
// Key-value record:
//   close position over days 101..200: hi 180, lo 110,
//     (121.0625 - 110) / 70 = 0.158 -> Int(15.80 + 0.5) = 16;
//   OBV flat -> 0; IPA at the top -> 100.
//   20-day stochastic: LL = 100 everywhere; HH[197] = 200, HH[198] = 300,
//     HH[199] = HH[200] = 600.
//     %D[199] = 100 * ((130-100) + (150-100) + (121-100)) / (500 + 200 + 100)
//             = 100 * 101 / 800 = 12.625, exactly halfway -> 12.63;
//     %D[200] = 100 * (21.0625 + 30 + 50) / (500 + 500 + 200)
//             = 10106.25 / 1200 = 8.421875 -> 8.42.
//   Ip21[200] 0.0625 -> 62.5 + 0.5 -> .063; Ma21[200] 140.0625 -> 140.063.
//   Change 121.0625 - 130 = -8.9375, printed unrounded.
// More-key-value record:
//   Ma21 slope 250 * (140.063 - 125) / 125 = 30.126;
//   KoviLine[199] -0.0625 -> -62.5 + 0.5 = -62 -> -.062 (halfway goes up);
//   KoviLine[200] .123 stays;
//   Ma50[200] 1.0078125 -> 1.008, slope from the rounded value
//     250 * (1.008 - 1) / 1 = 2 (the unrounded value would give 1.953);
//   Ma30Wk[200] 160.25 stays, slope 250 * -0.25 / 160.5 = -0.38941 -> -.389;
//   volume ratio 50 * 1234 / (50 * 1000) = 1.234 -> 1.2.
#pragma once

#include <string>

#include "ranking/ranking.h"
#include "shared/price_windows.h"
#include "shared/shared_data.h"
#include "test_support.h"

class KeyValuesTest : public DriveTest {
protected:
    static constexpr int kN = 200;

    void SetUp() override {
        DriveTest::SetUp();
        MakeDir("c/ZAREL/X");
        S.StockFolder = "C:\\ZAREL\\X";
        S.Symbol = "ACME";
        S.SymbolBand = 0.15;
        S.StockIndex = 1;
        S.FirstPipelineStock = true;
        S.DayCount = kN;
        LowsAndHighsWriter prices;
        for (int d = 1; d <= kN; ++d) {
            prices.Low[d] = 100;
            prices.High[d] = 200;
            S.Close[d] = 140;
            S.Obv[d] = 5000;
            S.Ipa[d] = -1000 + 10 * d;
            S.Volume[d] = 1000;
        }
        prices.High[198] = 300;
        prices.High[199] = 600;
        prices.High[200] = 250;
        S.Close[100] = 190;
        S.Close[140] = 110;
        S.Close[150] = 180;
        S.Close[197] = 121;
        S.Close[198] = 150;
        S.Close[199] = 130;
        S.Close[200] = 121.0625;
        S.Volume[149] = 999999;
        S.Volume[200] = 1234;
        S.Ai200 = 150;
        S.Ip21[kN] = 0.0625;
        S.Ma21[kN - 1] = 125;
        S.Ma21[kN] = 140.0625;
        S.ItrsCopy[kN] = -0.125;
        S.KoviLine[kN - 1] = -0.0625;
        S.KoviLine[kN] = 0.123;
        S.Ma50[kN - 1] = 1;
        S.Ma50[kN] = 1.0078125;
        S.Ma30Wk[kN - 1] = 160.5;
        S.Ma30Wk[kN] = 160.25;
        SetNewestDate(4, 21, 2006);
    }

    void SetNewestDate(double month, double day, double year) {
        S.DateMonth[kN] = month;
        S.DateDay[kN] = day;
        S.DateYear[kN] = year;
    }

    static constexpr const char* kHeader = "04\r\n21\r\n06\r\n";

    // The record of the worked stock under another symbol.
    static std::string KeyRecord(const std::string& symbol = "ACME") {
        return symbol +
               "\r\n .15 \r\n 16 \r\n 0 \r\n 100 \r\n 150 \r\n .063 \r\n 12.63 \r\n 8.42 \r\n 250 \r\n 100 \r\n"
               " 121.0625 \r\n-8.9375 \r\n 140.063 \r\n.1\r\n.1\r\n.1\r\n";
    }
    static std::string MoreRecord(const std::string& symbol = "ACME") {
        return symbol + "\r\n-.125 \r\n 140.063 \r\n 30.126 \r\n-.062 \r\n .123 \r\n 1.008 \r\n 2 \r\n 160.25 \r\n"
                        "-.389 \r\n 1.2 \r\n";
    }

    // Line k (1-based) of a file's bytes; "" past the end.
    static std::string LineOf(const std::string& bytes, int k) {
        size_t start = 0;
        for (int i = 1; i < k && start != std::string::npos; ++i) {
            start = bytes.find("\r\n", start);
            if (start != std::string::npos) start += 2;
        }
        if (start == std::string::npos || start >= bytes.size()) return "";
        return bytes.substr(start, bytes.find("\r\n", start) - start);
    }
};
