// The readers of the stock data folder: the master list with its copy
// "allstks.txt", the DJI history, the trading dates with each stock's
// history, and the run date file "vdate.VAL".  The master list, the DJI
// history and the dates are read once a launch (see folder_inputs.h), each
// reader taking that one reading's fields by its own rule.
//
// No reader reports an error of its own: a file that cannot be opened, or a
// read past its end, ends that file's read block and the program goes on
// after it.  A read that fails is no end: it ends the launch (see
// FileReadFailure), but for a stock's history, which then counts as
// unreadable.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "run/run.h"
#include "shared/bounds.h"
#include "shared/fields.h"
#include "shared/folder_inputs.h"
#include "shared/kept_input.h"
#include "shared/master_list.h"
#include "shared/numtext.h"
#include "shared/price_windows.h"
#include "shared/shared_data.h"
#include "shared/textout.h"

namespace {

constexpr int kMaxDjiDays = 271;

const char* const kAllStocksFile = "allstks.txt";
const char* const kRunDateFile = "vdate.VAL";

// Reads the next field's number into a day slot; false at the end of the file.
template <class Fields>
bool ReadNumber(Fields& in, Value& into) {
    std::optional<double> x = in.NextNumber();
    if (!x) return false;
    into = *x;
    return true;
}

// One record of "dates.txt" as read: a record cut short by the end of the
// file has no year, or neither day nor year.
struct DateRecord {
    double month = 0;
    std::optional<double> day, year;
};
using DateRecords = std::vector<DateRecord>;

// The trading dates as numbers, taken from the launch's reading of
// "dates.txt" (the path is that reading's).
DateRecords ReadDateRecords(const std::string&) {
    DateRecords records;
    for (const DateFields& f : DateRecordsRead()) {
        DateRecord& r = records.emplace_back();
        r.month = LeadingNumber(f.month);
        if (f.day) r.day = LeadingNumber(*f.day);
        if (f.year) r.year = FixYear(LeadingNumber(*f.year));
    }
    return records;
}

// The trading dates into their day series; a record cut short is not counted.
void ReadDates() {
    static KeptInput<DateRecords> kept(ReadDateRecords);
    int i = 0;
    for (const DateRecord& r : kept.Get(InStockFolder("dates.txt"))) {
        ++i;
        S.DateMonth[i] = r.month;
        if (!r.day) break;
        S.DateDay[i] = *r.day;
        if (!r.year) break;
        S.DateYear[i] = *r.year;
        S.DateCount = i;
    }
}

// A whole record's repairs: zero prices and volumes below 1 are raised, and
// a flat day is given a high above its low.
void RepairRecord(HistoryRecord& r) {
    auto& [volume, open, high, low, close] = r;
    if (low == 0) low = 0.000001;
    if (high == 0) high = 0.000001;
    if (close == 0) close = 0.000001;
    if (volume < 1) volume = 1;
    if (high == low) high = low + 0.0001;
}

// The stock's own history: volume, open, high, low, close per day, with zero
// prices, small volumes and flat days repaired, and the daily accumulation
// value with its running line.  The closes the DJI lead/follow step uses are
// noted on the way, so the history is opened once a launch.
void ReadHistoryRecordsOf(int stock, LowsAndHighsWriter& prices) {
    HistoryFields in(InStockFolder(S.Symbol + ".txt"), stock);
    DaySeries* const into[] = {&S.Volume, &S.Open, &prices.High, &prices.Low, &S.Close};
    for (int i = 1; i <= kMaxDates; ++i) {
        // An empty volume field is skipped; a record cut short by the end of
        // the file is stored as far as it goes, and not counted.
        HistoryRecord r;
        const auto store = [&](int fields) {
            for (int k = 0; k < fields; ++k) (*into[k])[i] = r[static_cast<size_t>(k)];
        };
        const int taken = in.NextRecord(r);
        if (taken < 5) {
            store(taken);
            break;
        }
        RepairRecord(r);
        store(5);
        const auto& [volume, open, high, low, close] = r;
        const double range = std::fabs(high - low);
        if (range < 0.125) {
            S.DailyAccum[i] = 0;
            S.Ipa[i] = S.Ipa[i - 1];
        } else {
            S.DailyAccum[i] = ((close - low) - (high - close)) * volume / range;
            S.Ipa[i] = S.Ipa[i - 1] + S.DailyAccum[i];
        }
        S.DayCount = i;
        S.StockDaysRead = i;
    }
}

// A history whose read fails is unreadable, never shorter than it is: the
// stock is passed over as when its history is missing (the stock loop puts
// back what the read changed), and the DJI lead/follow step finds no closes
// of it either.
void ReadHistoryRecords(LowsAndHighsWriter& prices) {
    const auto stock = static_cast<int>(S.StockIndex);
    try {
        ReadHistoryRecordsOf(stock, prices);
    } catch (const FileReadFailure&) {
        S.StockDaysRead = 0;
        ForgetHistoryCloses(stock);
    }
}

// The run date's part of one field: its first two characters, "0" and the
// last of them when they read 1 to 9.
std::string RunDatePart(const std::string& field) {
    std::string part = field.substr(0, 2);
    const double n = LeadingNumber(part);
    if (n > 0 && n < 10) part = std::string("0") + part.back();
    return part;
}

}  // namespace

void ReadMasterList() {
    S.StockCount = ReadMasterSymbols(S.MasterSymbol);
    S.StockCountCopy = S.StockCount;
    DeleteFile(InStockFolder(kAllStocksFile));
    TextOut out = TextOut::Output(InStockFolder(kAllStocksFile));
    for (int i = 1; i <= S.StockCount; ++i) out.TextLine(S.MasterSymbol[i]);
    out.Close();
}

void ReadDjiHistory() {
    LowsAndHighsWriter prices;
    FieldCursor in(ReadingOfDji());
    for (int d = 1; d <= kMaxDjiDays; ++d) {
        if (!ReadNumber(in, S.Volume[d]) || !ReadNumber(in, S.Open[d]) || !ReadNumber(in, prices.High[d]) ||
            !ReadNumber(in, prices.Low[d]) || !ReadNumber(in, S.Close[d]))
            break;
        S.DjiClose[d] = S.Close[d];
        S.DayCount = d;
    }
    // The 49-day change; a base close of 0 gives 0 rather than an infinite change.
    for (int d = 52; d <= S.DayCount; ++d) {
        const double base = S.Close[d - 49];
        S.DjiChange[d] = base == 0 ? 0.0 : (S.Close[d] - base) / base;
    }
}

void ReadStockHistory() {
    LowsAndHighsWriter prices;
    for (DaySeries* s :
         {&S.DateMonth, &S.DateDay, &S.DateYear, &S.Open, &prices.High, &prices.Low, &S.Close, &S.Volume})
        s->clear(1, kLastSeriesDay);
    ReadDates();
    S.FirstDateText = DateText(S.DateMonth[1], S.DateDay[1], S.DateYear[1]);
    S.LastDateText = DateText(S.DateMonth[S.DateCount], S.DateDay[S.DateCount], S.DateYear[S.DateCount]);
    S.HistoryHasOpen = 1;
    S.StockDaysRead = 0;
    // An empty symbol reads no history; neither does one that is not a plain
    // file name, so no path outside the stock folder is ever opened.
    if (!IsPlainSymbol(S.Symbol)) return;
    ReadHistoryRecords(prices);
}

void WriteRunDateFile() {
    std::string month, day, year;
    for (const DateFields& r : DateRecordsRead()) {
        if (!r.day || !r.year) break;  // a record cut short is not used
        month = r.month;
        day = *r.day;
        year = *r.year;
    }
    month = RunDatePart(month);
    day = RunDatePart(day);
    year = RunDatePart(year);
    if (LeadingNumber(year) == 0) year = "00";
    S.RunDate = month + day + year;
    DeleteFile(InStockFolder(kRunDateFile));
    TextOut::Output(InStockFolder(kRunDateFile)).TextLine(S.RunDate).Close();
}

void AddReaderFiles(FileNames& names) { names.insert(names.end(), {kAllStocksFile, kRunDateFile}); }
