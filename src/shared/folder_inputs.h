// The trading dates "dates.txt" and the DJI history "dji.txt" of the stock
// folder as this launch read them.  Each file is read once a launch (see
// KeptInput), as far as its most demanding step goes, and every step takes
// its fields from that one reading by its own rule, as it would take them
// from the file.  Only what the steps use is kept: the dates' field texts,
// and the DJI fields' numbers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "shared/numtext.h"

// The most trading days "dates.txt" gives, and the most records read of a
// history.
constexpr int kMaxDates = 272;

// Fields taken one at a time, as FieldReader takes them from a file: kept
// field texts, or kept numbers where only a field's number is used.
template <class Field>
class FieldCursor {
public:
    explicit FieldCursor(const std::vector<Field>& fields) : fields_(fields) {}

    bool AtEnd() const { return next_ == fields_.size(); }
    // The next field, or nothing at the end.
    std::optional<Field> Next() {
        if (AtEnd()) return std::nullopt;
        return fields_[next_++];
    }
    // The next field's leading number (0 when it has none), or nothing at the end.
    std::optional<double> NextNumber() {
        if (AtEnd()) return std::nullopt;
        return NumberOf(fields_[next_++]);
    }
    // Moves past the next field; false at the end.
    bool Skip() {
        if (AtEnd()) return false;
        ++next_;
        return true;
    }

private:
    static double NumberOf(const std::string& text) { return LeadingNumber(text); }
    static double NumberOf(double x) { return x; }

    const std::vector<Field>& fields_;
    size_t next_ = 0;
};

// One record of "dates.txt": month, day and year texts.  The last record may
// be cut short by the end of the file, without a year or without day and year.
struct DateFields {
    std::string month;
    std::optional<std::string> day, year;
};

// The fields of "dates.txt" as far as kMaxDates records go, in file order,
// the empty month fields that the records skip included.
const std::vector<std::string>& ReadingOfDates();
// The records of that reading, at most kMaxDates: an empty month field is
// skipped, and the records end at one cut short by the end of the file.
std::vector<DateFields> DateRecordsRead();

// The numbers of the fields of "dji.txt" as far as kMaxDates records of five
// fields go.
const std::vector<double>& ReadingOfDji();
