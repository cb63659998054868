#include "shared/folder_inputs.h"

#include "shared/fields.h"
#include "shared/bounds.h"
#include "shared/kept_input.h"
#include "shared/shared_data.h"

namespace {

// What was noted per stock, at the stock's position in the master list.
std::vector<CloseMoves> gHistoryCloses;

constexpr size_t kDjiFields = 5 * kMaxDates;  // volume, open, high, low, close

// The records of "dates.txt" taken from its fields one at a time, each field
// handed to `keep` as it is taken.
template <class Cursor, class Keep>
std::vector<DateFields> TakeDateRecords(Cursor& in, Keep keep) {
    const auto next = [&in, &keep] {
        std::optional<std::string> field = in.Next();
        if (field) keep(*field);
        return field;
    };
    std::vector<DateFields> records;
    while (records.size() < size_t{kMaxDates} && !in.AtEnd()) {
        std::string month = *next();
        if (month.empty()) continue;
        DateFields& r = records.emplace_back();
        r.month = std::move(month);
        if (!(r.day = next())) break;
        if (!(r.year = next())) break;
    }
    return records;
}

std::vector<std::string> ReadDates(const std::string& path) {
    std::vector<std::string> fields;
    FieldReader in(path);
    TakeDateRecords(in, [&fields](const std::string& field) { fields.push_back(field); });
    fields.shrink_to_fit();
    return fields;
}

std::vector<double> ReadDji(const std::string& path) {
    std::vector<double> numbers;
    FieldReader in(path);
    while (numbers.size() < kDjiFields) {
        const std::optional<double> x = in.NextNumber();
        if (!x) break;
        numbers.push_back(*x);
    }
    numbers.shrink_to_fit();
    return numbers;
}

}  // namespace

const std::vector<std::string>& ReadingOfDates() {
    static KeptInput<std::vector<std::string>> kept(ReadDates);
    return kept.Get(InStockFolder("dates.txt"));
}

std::vector<DateFields> DateRecordsRead() {
    FieldCursor<std::string> in(ReadingOfDates());
    return TakeDateRecords(in, [](const std::string&) {});
}

const std::vector<double>& ReadingOfDji() {
    static KeptInput<std::vector<double>> kept(ReadDji);
    return kept.Get(InStockFolder("dji.txt"));
}

HistoryFields::HistoryFields(const std::string& dosPath, int stock) : in_(dosPath), moves_(nullptr) {
    if (stock < 1 || stock > kMaxStocks) return;
    if (gHistoryCloses.empty()) gHistoryCloses.resize(kMaxStocks + 1);
    moves_ = &gHistoryCloses[static_cast<size_t>(stock)];
    moves_->closes = 0;
}

int HistoryFields::NextRecord(HistoryRecord& r) {
    // A record of plain numbers is taken in one go.
    int taken = static_cast<int>(in_.NextPlainNumbers(r.data(), r.size()));
    Taken(r.data(), taken);
    // Any other field one by one; empty fields before the record are skipped.
    while (taken < static_cast<int>(r.size())) {
        bool empty = false;
        const std::optional<double> x = in_.NextNumber(empty);
        if (!x) break;
        Taken(&*x, 1);
        if (taken == 0 && empty) continue;
        r[static_cast<size_t>(taken++)] = *x;
    }
    return taken;
}

void ForgetHistoryCloses() { gHistoryCloses.clear(); }

void ForgetHistoryCloses(int stock) {
    if (stock >= 1 && static_cast<size_t>(stock) < gHistoryCloses.size())
        gHistoryCloses[static_cast<size_t>(stock)] = CloseMoves{};
}

const CloseMoves& HistoryClosesRead(int stock) {
    static const CloseMoves none;
    if (stock < 1 || static_cast<size_t>(stock) >= gHistoryCloses.size()) return none;
    return gHistoryCloses[static_cast<size_t>(stock)];
}
