// "morekeyv.res": an 11-line record per stock with its ITRS, the 21-day,
// 50-day and 30-week averages of today each with its annualised one-day
// slope, the Kovi line of yesterday and today, and today's volume against the
// 50 days before.
//
// The step rounds yesterday's and today's Kovi line and today's 50-day and
// 30-week averages to 3 decimals in place; the later steps of the stock read
// the rounded 50-day average.
#include "platform/files.h"
#include "ranking/key_values.h"
#include "ranking/ranking.h"
#include "ranking/result_files.h"
#include "shared/numtext.h"
#include "shared/series.h"
#include "shared/shared_data.h"

namespace {

// Rounds today's value of an average to 3 decimals in place, prints it, then
// prints its slope from the rounded value and yesterday's unrounded one.
void WriteAverageAndSlope(TextOut& out, DaySeries& average, int n) {
    average[n] = RoundTo(average[n], 3);
    out.NumLine(average[n]);
    out.NumLine(RoundTo(AnnualSlope(average, n), 3));
}

// Today's volume against the average of the 50 days before it (today left
// out), to 1 decimal.
double VolumeRatio(int n) {
    double sum = 0;
    for (int d = n - 50; d <= n - 1; ++d) sum = sum + S.Volume[d];
    return RoundTo(50 * S.Volume[n] / sum, 1);
}

const char* const kMoreKeyValueFile = "morekeyv.res";

}  // namespace

void WriteMoreKeyValues() {
    const int n = S.DayCount;
    const std::string path = InStockFolder(kMoreKeyValueFile);
    // The folder's first stock starts the file afresh, headed with its date.
    if (S.FirstPipelineStock) DeleteFile(path);
    const KeyValueDate date = NewestKeyValueDate();
    TextOut out = TextOut::Append(path);
    if (S.FirstPipelineStock) WriteKeyValueDateHeader(out, date);

    out.TextLine(S.Symbol);
    out.NumLine(S.ItrsCopy[n]);
    // Today's 21-day average comes rounded from the key-value step.
    out.NumLine(S.Ma21[n]);
    out.NumLine(RoundTo(AnnualSlope(S.Ma21, n), 3));
    S.KoviLine[n - 1] = RoundTo(S.KoviLine[n - 1], 3);
    out.NumLine(S.KoviLine[n - 1]);
    S.KoviLine[n] = RoundTo(S.KoviLine[n], 3);
    out.NumLine(S.KoviLine[n]);
    WriteAverageAndSlope(out, S.Ma50, n);
    WriteAverageAndSlope(out, S.Ma30Wk, n);
    out.NumLine(VolumeRatio(n));
    out.Close();
}

void AddMoreKeyValueFiles(FileNames& names) { names.emplace_back(kMoreKeyValueFile); }
