#include "shared/folder_inputs.h"

#include "shared/fields.h"
#include "shared/kept_input.h"
#include "shared/numtext.h"
#include "shared/shared_data.h"

namespace {

constexpr size_t kDjiFields = 5 * kMaxDates;  // volume, open, high, low, close

// The next field of `in`, kept in `fields` too.
std::optional<std::string> Take(FieldReader& in, std::vector<std::string>& fields) {
    std::optional<std::string> field = in.Next();
    if (field) fields.push_back(*field);
    return field;
}

DatesReading ReadDates(const std::string& path) {
    DatesReading dates;
    FieldReader in(path);
    while (dates.records.size() < size_t{kMaxDates} && !in.AtEnd()) {
        std::string month = *Take(in, dates.fields);
        if (month.empty()) continue;
        DateFields& r = dates.records.emplace_back();
        r.month = std::move(month);
        if (!(r.day = Take(in, dates.fields))) break;
        if (!(r.year = Take(in, dates.fields))) break;
    }
    return dates;
}

std::vector<std::string> ReadDji(const std::string& path) {
    std::vector<std::string> fields;
    FieldReader in(path);
    while (fields.size() < kDjiFields && Take(in, fields)) {
    }
    return fields;
}

}  // namespace

std::optional<std::string> FieldCursor::Next() {
    if (AtEnd()) return std::nullopt;
    return fields_[next_++];
}

std::optional<double> FieldCursor::NextNumber() {
    if (AtEnd()) return std::nullopt;
    return LeadingNumber(fields_[next_++]);
}

bool FieldCursor::Skip() {
    if (AtEnd()) return false;
    ++next_;
    return true;
}

const DatesReading& ReadingOfDates() {
    static KeptInput<DatesReading> kept(ReadDates);
    return kept.Get(InStockFolder("dates.txt"));
}

const std::vector<std::string>& ReadingOfDji() {
    static KeptInput<std::vector<std::string>> kept(ReadDji);
    return kept.Get(InStockFolder("dji.txt"));
}
