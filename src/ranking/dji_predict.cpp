// The DJI lead/follow file "predict.res": for every stock of the folder, how
// often its daily move agreed in direction with the DJI's move of the next
// day (lead) and of the day before (follow), and how often the DJI's own move
// repeated the day before's (persistence).  The step takes the DJI history,
// the master list, the dates and each stock's closes from the launch's one
// reading of them (the versions the stock pass used, each taken by this
// step's own rule), and uses none of the day series of the stock pass.  Data
// that do not line up (too short a DJI history, too few stocks, a dates file
// or a history of another length) leave the file as it was; a DJI that never
// kept its direction is unusable and ends the program before the folder
// counter is stored, so the next launch takes the same folder again.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/window.h"
#include "ranking/ranking.h"
#include "ranking/result_files.h"
#include "shared/fields.h"
#include "shared/folder_inputs.h"
#include "shared/master_list.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

constexpr int kMinDjiDays = 100;
constexpr double kMinStocks = 30;
constexpr size_t kCloseField = 4;  // volume, open, high, low, close

// Takes records of `width` fields, at most `limit`, handing each whole record
// to `take`; returns how many were whole.  A file that cannot be opened gives
// none, and a read that fails part-way keeps the records before it.
template <size_t Width, class Take>
int ReadRecords(FieldCursor<std::string> in, int limit, Take take) {
    std::array<std::string, Width> f;
    int count = 0;
    while (count < limit) {
        for (std::string& field : f) {
            std::optional<std::string> next = in.Next();
            if (!next) return count;
            field = std::move(*next);
        }
        ++count;
        take(f);
    }
    return count;
}

// The closes of the DJI history, day 1 at index 1.
// Only the close is taken; a record counts when all its fields are there.
template <class Fields>
std::vector<double> ReadCloses(Fields&& in, int limit) {
    std::vector<double> closes(1);
    for (int count = 0; count < limit; ++count) {
        for (size_t k = 0; k < kCloseField; ++k)
            if (!in.Skip()) return closes;
        const std::optional<double> close = in.NextNumber();
        if (!close) return closes;
        closes.push_back(*close);
    }
    return closes;
}

// Both moves above 0 or both below 0; a move of 0 agrees with nothing.
bool SameDirection(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

struct StockRates {
    std::string symbol;
    double follow = 0;
    double lead = 0;
};

const char* const kPredictFile = "predict.res";

}  // namespace

void WriteDjiPredictFile() {
    const std::vector<double> dji = ReadCloses(FieldCursor(ReadingOfDji()), kMaxDates);
    const int days = static_cast<int>(dji.size()) - 1;
    if (days < kMinDjiDays) return;

    static MasterSymbols symbols;
    const double stocks = ReadMasterSymbols(symbols);
    if (stocks < kMinStocks) return;

    std::array<std::string, 3> lastDate;  // month, day and year texts as read
    const int dateRecords = ReadRecords<3>(FieldCursor(ReadingOfDates()), kMaxDates,
                                           [&](const std::array<std::string, 3>& f) { lastDate = f; });
    if (dateRecords != days) return;

    const double examined = days - 2;
    int persistent = 0;
    for (int d = 3; d <= days; ++d)
        if (SameDirection(dji[d] - dji[d - 1], dji[d - 1] - dji[d - 2])) ++persistent;
    const double persistence = persistent / examined;

    std::vector<StockRates> rates;
    for (int k = 1; k <= stocks; ++k) {
        const std::string& symbol = symbols[static_cast<size_t>(k)];
        // As many closes as there are dates: a history without them (missing,
        // unreadable or short, or a symbol that names no plain file of the
        // folder, which the stock pass does not read) has no place here.
        const CloseMoves& s = HistoryClosesRead(k);
        if (std::min(s.closes, dateRecords) != days) return;
        int lead = 0, follow = 0;
        for (int d = 3; d <= days; ++d) {
            const double x = dji[d] - dji[d - 1];    // the DJI's move into day d
            const double y = dji[d - 1] - dji[d - 2];  // the DJI's move of the day before
            const double z = s.into[d - 3];            // the stock's move of the day before
            const double w = s.into[d - 2];            // the stock's move into day d
            if (SameDirection(z, x)) ++lead;
            if (SameDirection(y, w)) ++follow;
        }
        rates.push_back({symbol, follow / examined, lead / examined});
    }

    const std::string path = InStockFolder(kPredictFile);
    DeleteFile(path);
    TextOut out = TextOut::Output(path);
    out.TextLine(lastDate[0]).TextLine(lastDate[1]).TextLine(lastDate[2]).NumLine(persistence);
    if (persistence == 0) {
        // The header stays in the file; the folder counter is not stored, and
        // the exit status tells a scheduler the folder is not finished.
        out.Close();
        EndAtErrorLine(1, "ERROR: Inadequate or erroneous DJI data.");
    }
    for (const StockRates& r : rates) out.TextLine(r.symbol).NumLine(r.follow).NumLine(r.lead);
    out.Close();
}

void AddDjiPredictFiles(FileNames& names) { names.emplace_back(kPredictFile); }
