// The one reader of the program's input fields.
//
// Fields are separated by commas or line ends (CR LF, LF or CR).  Leading
// blanks are skipped; a field that starts with a quote runs to the closing
// quote (commas inside are kept, anything after it up to the separator is
// dropped; without a closing quote it ends at the line end); any other field
// runs to the next comma or line end with trailing blanks trimmed.  A blank
// line is one empty field.  The end of the file is reached only when no byte
// remains.  A UTF-8 byte-order mark at the start is skipped.
//
// A file is read piece by piece as the fields are taken, so a reader that
// stops early never reads the rest of a long file.  A read that fails is no
// end of the file: FileReadFailure (see FileReading) leaves the reader, from
// its constructor as from any call that takes a field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "shared/plain_decimal.h"

class FieldReader {
public:
    // Opens a file; Ok() is false when it cannot be opened.
    explicit FieldReader(std::string_view dosPath);
    // For tests: reads from given bytes.
    static FieldReader FromBytes(std::string bytes);

    bool Ok() const { return ok_; }
    // True when no byte remains (or the file could not be opened).
    bool AtEnd() const { return !ok_ || pos_ >= data_.size(); }
    // The next field, or nothing at the end of the file.
    std::optional<std::string> Next();
    // The next field's leading number (0 when it has none), or nothing at the end.
    std::optional<double> NextNumber();
    // As NextNumber, telling in `empty` whether the field is empty (as Next()
    // would give an empty text), for a reader that skips empty fields.  A
    // plain decimal field within the bytes read is taken here at once.
    std::optional<double> NextNumber(bool& empty) {
        double x = 0;
        if (NextPlainNumbers(&x, 1) == 0) return NextNumberAnyField(empty);
        empty = false;
        return x;
    }
    // Takes as many of the next `count` fields as are plain decimal numbers
    // within the bytes read, one after another, their numbers into x[0],
    // x[1], ...: how many were taken (0 when the next field is not such a
    // number).  Each is taken as NextNumber() takes it; the fields from the
    // first one that is not are left to it.  The bytes before the next field
    // are dropped here once a piece of them has gathered, as every other way
    // of taking a field drops them, so the bytes held stay within about two
    // pieces however long a file of plain numbers runs.
    size_t NextPlainNumbers(double* x, size_t count) {
        if (pos_ >= kPiece) DropTaken();
        const char* const bytes = data_.c_str();
        const char* next = bytes + pos_;
        size_t taken = 0;
        while (taken < count && TakePlainNumber(next, x[taken])) ++taken;
        pos_ = static_cast<size_t>(next - bytes);
        if (taken > 0) Settle();
        return taken;
    }
    // Moves past the next field exactly as Next() would, without taking its
    // text; false at the end.
    bool Skip();

    // The largest piece a file is read in.
    static constexpr size_t kPiece = 65536;

private:
    FieldReader() = default;
    // True when byte k of the data is there, reading more of the file as needed.
    bool Has(size_t k) { return k < data_.size() || HasAfterReading(k); }
    bool HasAfterReading(size_t k);
    // Reads the next piece of the file; false at its end.
    bool ReadPiece();
    // The first byte from i on (reading more as needed) that `stop` accepts,
    // or the end of the data.
    template <class Stop>
    size_t Find(size_t i, Stop stop);
    // Takes the next field: its text is data_[start, end), and pos_ moves past
    // its separator.  False at the end of the data.
    bool Take(size_t& start, size_t& end);
    // Drops the bytes before the next field once a piece of them has gathered.
    void DropTaken();
    // The first byte after the separator at c (a byte read, or the end of
    // the bytes read), when the bytes read show it whole (a comma, a lone LF,
    // CR LF, or a CR followed by another byte); else nullptr.  At the end
    // stands the NUL of the string that holds the bytes, which is no
    // separator.
    const char* PastSeparator(const char* c) const {
        if (*c == ',' || *c == '\n') return c + 1;
        if (*c == '\r' && c + 1 < data_.c_str() + data_.size()) return c[1] == '\n' ? c + 2 : c + 1;
        return nullptr;
    }
    // The field at pos_ when it needs no trimming or quote handling and its
    // separator lies within the bytes read: taken as Take takes it.  False
    // (nothing taken) otherwise.
    bool TakePlain(size_t& start, size_t& end);
    // The field at `next` (a byte read, or the end of the bytes read) when
    // it is plain decimal text of 1 to 15 digits, with an optional sign and
    // point, ending right at a separator within the bytes read: taken, with
    // its value in x and `next` moved past its separator, as Take and
    // LeadingNumber would give it.  False (nothing taken) otherwise.
    bool TakePlainNumber(const char*& next, double& x) const {
        double v = 0;
        // The bytes read end with the NUL of the string that holds them.
        const size_t length = ReadTerminatedPlainDecimal(next, v);
        if (length == 0) return false;
        const char* const past = PastSeparator(next + length);
        if (past == nullptr) return false;
        x = v;
        next = past;
        return true;
    }
    // NextNumber(empty) for any field, at the end of the data too.
    std::optional<double> NextNumberAnyField(bool& empty);
    // Reads on as far as the next field's first byte, so AtEnd() tells
    // whether a byte remains.
    void Settle() { Has(pos_); }

    std::optional<FileReading> file_;  // nothing once the file is read to its end
    std::string data_;                 // the bytes read and not yet dropped
    size_t pos_ = 0;                   // the next field's first byte in data_
    bool ok_ = false;
};
