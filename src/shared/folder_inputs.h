// The trading dates "dates.txt" and the DJI history "dji.txt" of the stock
// folder as this launch read them.  Each file is read once a launch (see
// KeptInput), as far as its most demanding step goes, and every step takes
// its fields from that one reading by its own rule, as it would take them
// from the file.  Only what the steps use is kept: the dates' field texts,
// and the DJI fields' numbers.
//
// Each stock's history is read once too, by the stock pass; what the DJI
// lead/follow step takes from it is noted as the pass reads it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "shared/fields.h"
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

// What the DJI lead/follow step takes of a stock's closes: how many there
// are, and the direction of each day's move, which is all the step compares.
// The closes are those of the step's own rule: the fifth field of each whole
// record of five fields (volume, open, high, low, close; no field skipped),
// at most kMaxDates of them.
struct CloseMoves {
    int closes = 0;
    // into[d - 2]: the move into day d from the day before, 1 up, -1 down,
    // 0 for none (equal closes, or no number to compare), for days 2 to
    // `closes`.
    std::array<signed char, kMaxDates - 1> into{};
};

// The numbers of one record of a history: volume, open, high, low, close.
using HistoryRecord = std::array<double, 5>;

// A stock's history file read record by record, as the stock pass reads it,
// noting on the way its CloseMoves for the stock at `stock` (its position in
// the master list), kept until the next stock pass; a history never read
// leaves none.
class HistoryFields {
public:
    HistoryFields(const std::string& dosPath, int stock);

    // The next record into `r`: empty fields before it are skipped, then its
    // fields are taken for their numbers alone.  How many of its five fields
    // were taken: 0 when the file ends before the record starts, fewer than
    // five when it ends within it.  A read that fails throws FileReadFailure
    // (and the constructor may too).
    int NextRecord(HistoryRecord& r);

private:
    // Counts `count` fields taken one after another (at most a record's
    // five), x[0..count) their numbers, noting the close among them: the
    // step's records are the fields in file order, five by five, the empty
    // ones skipped here counted too.
    void Taken(const double* x, int count) {
        const int close = 4 - field_;  // the place of the next record close
        if (close < count && moves_ && moves_->closes < kMaxDates) Note(x[close]);
        field_ += count;
        if (field_ >= 5) field_ -= 5;
    }
    void Note(double close) {
        // The comparison gives the sign of the difference the step would
        // form, also where that difference has no number (it then agrees
        // with nothing, as 0 does).
        if (moves_->closes > 0)
            moves_->into[static_cast<size_t>(moves_->closes - 1)] =
                static_cast<signed char>((close > last_) - (close < last_));
        ++moves_->closes;
        last_ = close;
    }

    FieldReader in_;
    CloseMoves* moves_;
    double last_ = 0;
    int field_ = 0;  // the place of the next field taken in the step's record
};

// A new stock pass: what was noted so far is dropped.
void ForgetHistoryCloses();
// What was noted of the stock at `stock` is dropped, as for a history never
// read (one whose read failed counts as unreadable).
void ForgetHistoryCloses(int stock);
// What was noted of the stock at `stock` (no closes when its history was not
// read, could not be opened or read, or holds no whole record).
const CloseMoves& HistoryClosesRead(int stock);
