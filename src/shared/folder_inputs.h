// The trading dates "dates.txt" and the DJI history "dji.txt" of the stock
// folder as this launch read them.  Each file is read once a launch (see
// KeptInput), as far as its most demanding step goes, and every step takes
// its fields from that one reading by its own rule, as it would take them
// from the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The most trading days "dates.txt" gives, and the most records read of a
// history.
constexpr int kMaxDates = 272;

// Fields taken one at a time, as FieldReader takes them from a file.
class FieldCursor {
public:
    explicit FieldCursor(const std::vector<std::string>& fields) : fields_(fields) {}

    bool AtEnd() const { return next_ == fields_.size(); }
    // The next field, or nothing at the end.
    std::optional<std::string> Next();
    // The next field's leading number (0 when it has none), or nothing at the end.
    std::optional<double> NextNumber();
    // Moves past the next field; false at the end.
    bool Skip();

private:
    const std::vector<std::string>& fields_;
    size_t next_ = 0;
};

// "dates.txt": month, day and year per trading day, at most kMaxDates.  An
// empty month field is skipped; the read ends at a record cut short by the
// end of the file, which is the last record, without a year or without day
// and year.
struct DateFields {
    std::string month;
    std::optional<std::string> day, year;
};
struct DatesReading {
    std::vector<DateFields> records;
    // Every field the records were read from, in file order, the skipped
    // empty ones included.
    std::vector<std::string> fields;
};
const DatesReading& ReadingOfDates();

// The fields of "dji.txt" as far as kMaxDates records of five fields go.
const std::vector<std::string>& ReadingOfDji();
