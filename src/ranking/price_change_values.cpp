// The price-change value files "r21vals.RES", "r50vals.RES", "r100vals.RES"
// and "r250vals.RES": one 5-line record per stock (symbol, close, price
// change, OBV value, IP value), read back by the rank reports at the end of
// the folder.
#include <array>

#include "platform/files.h"
#include "ranking/ranking.h"
#include "ranking/result_files.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

// One value file per report period.  The windows are deliberately irregular:
// the 50-day change looks 49 days back, the 100-day change 100 days back, and
// the file named for 250 days compares with the first day of the history and
// averages the last 200 days.
struct PriceChangePeriod {
    const char* file;
    int changeBack;     // days back to the close the change is measured from
    bool fromFirstDay;  // measure the change from day 1 instead
    int meanDays;       // days averaged for the OBV and IP values; 1 = the newest day's values
};

constexpr std::array<PriceChangePeriod, 4> kPeriods{{
    {"r21vals.RES", 21, false, 1},
    {"r50vals.RES", 49, false, 50},
    {"r100vals.RES", 100, false, 100},
    {"r250vals.RES", 0, true, 200},
}};

// The sum of a series over the last `days` days up to the newest, oldest day
// first and starting from 0, divided by the day count.  Days before the
// series begins (day 0 included) read as 0 and still count.  With one day it
// is the newest value itself (0 + x and x / 1 are exact).
double MeanOfLastDays(const DaySeries& series, int newest, int days) {
    double sum = 0;
    for (int d = newest - days + 1; d <= newest; ++d) sum = sum + series[d];
    return sum / days;
}

}  // namespace

void WritePriceChangeValues() {
    const int n = S.DayCount;
    for (const PriceChangePeriod& period : kPeriods) {
        const std::string path = InStockFolder(period.file);
        // A folder run starts the value files empty: the first stock whose
        // pipeline runs deletes what an earlier run left.
        if (S.FirstPipelineStock) DeleteFile(path);
        const double base = S.Close[period.fromFirstDay ? 1 : n - period.changeBack];
        const double change = (S.Close[n] - base) / base;
        TextOut out = TextOut::Append(path);
        out.TextLine(S.Symbol);
        out.NumLine(static_cast<double>(S.Close[n]));
        out.NumLine(change);
        out.NumLine(MeanOfLastDays(S.Op21, n, period.meanDays));
        out.NumLine(MeanOfLastDays(S.Ip21, n, period.meanDays));
        out.Close();
    }
}

void AddPriceChangeValueFiles(FileNames& names) {
    for (const PriceChangePeriod& period : kPeriods) names.emplace_back(period.file);
}
