// The power score of each stock, appended to "keypower.val".
//
// The score weighs the stock's accumulation (AI/200), how steadily its 21-day
// average strength against the DJI rose over the last 100 days, and where its
// OBV and accumulation line stand in their 100-day ranges against its price;
// a close below the 30-week or 50-day average costs points.
#include "ranking/ranking.h"
#include "ranking/result_files.h"
#include "shared/numtext.h"
#include "shared/series.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

DaySeries StrengthVsDji;    // close / DJI close per day
DaySeries StrengthMa21;     // its 21-day average

// Days of the last 100 on which the 21-day average of close / DJI rose.
double CountStrengthRises(int n) {
    StrengthVsDji.clear(1, n);
    StrengthMa21.clearAll();
    for (int d = 1; d <= n; ++d) {
        // A day without a DJI close has no ratio; it counts as 0 rather than
        // letting an infinite or undefined value into the average.
        if (S.DjiClose[d] != 0) StrengthVsDji[d] = S.Close[d] / S.DjiClose[d];
    }
    RollingAverage(StrengthVsDji, 1, 21, n, StrengthMa21);
    double rises = 0;
    for (int d = n - 99; d <= n; ++d)
        if (StrengthMa21[d] > StrengthMa21[d - 1]) rises = rises + 1;
    return rises;
}

const char* const kKeyPowerFile = "keypower.val";

}  // namespace

void WriteKeyPowerValues() {
    const int n = S.DayCount;
    const double closePos = HundredDayPercent(S.Close, n);
    const double obvVsPrice = HundredDayPercent(S.Obv, n) - closePos;
    const double ipaVsPrice = HundredDayPercent(S.Ipa, n) - closePos;
    const double rises = CountStrengthRises(n);

    double power = 5 * (S.Ai200 - 100) + 4 * (rises - 50) + 2 * obvVsPrice + ipaVsPrice;
    if (S.Close[n] < S.Ma30Wk[n]) power = power - 200;
    if (S.Close[n] < S.Ma50[n]) power = power - 50;

    TextOut out = TextOut::Append(InStockFolder(kKeyPowerFile));
    out.TextLine(S.Symbol).NumLine(S.Ai200).NumLine(obvVsPrice).NumLine(ipaVsPrice).NumLine(power);
    out.NumLine(S.Ip21[n]).NumLine(S.Close[n]).TextLine(S.Ma50State).NumLine(S.LaMa);
    out.Close();
}

void AddKeyPowerValueFiles(FileNames& names) { names.emplace_back(kKeyPowerFile); }
