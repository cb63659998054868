#include "shared/fields.h"

#include <array>

#include "platform/files.h"
#include "shared/numtext.h"

namespace {
// What a byte may end: a field (comma or line end), a quoted text (closing
// quote or line end).
enum : unsigned char { kEndsField = 1, kEndsQuoted = 2 };
constexpr std::array<unsigned char, 256> kEnds = [] {
    std::array<unsigned char, 256> ends{};
    ends[','] = kEndsField;
    ends['\r'] = ends['\n'] = kEndsField | kEndsQuoted;
    ends['"'] = kEndsQuoted;
    return ends;
}();

void SkipBom(const std::string& d, size_t& pos) {
    if (d.size() >= 3 && static_cast<unsigned char>(d[0]) == 0xEF && static_cast<unsigned char>(d[1]) == 0xBB &&
        static_cast<unsigned char>(d[2]) == 0xBF)
        pos = 3;
}
}  // namespace

FieldReader::FieldReader(std::string_view dosPath) : file_(std::in_place, dosPath) {
    ok_ = file_->Ok();
    if (!ok_) {
        file_.reset();
        return;
    }
    Has(2);  // the byte-order mark, when there is one
    SkipBom(data_, pos_);
    Has(pos_);  // AtEnd() tells the truth from the start
}

FieldReader FieldReader::FromBytes(std::string bytes) {
    FieldReader r;
    r.data_ = std::move(bytes);
    r.ok_ = true;
    SkipBom(r.data_, r.pos_);
    return r;
}

bool FieldReader::ReadPiece() {
    if (!file_) return false;
    if (file_->ReadMore(data_, kPiece) > 0) return true;
    file_.reset();
    return false;
}

bool FieldReader::HasAfterReading(size_t k) {
    while (k >= data_.size())
        if (!ReadPiece()) return false;
    return true;
}

template <class Stop>
size_t FieldReader::Find(size_t i, Stop stop) {
    for (;;) {
        const char* d = data_.data();
        const size_t n = data_.size();
        while (i < n && !stop(d[i])) ++i;
        if (i < n || !HasAfterReading(i)) return i;
    }
}

void FieldReader::DropTaken() {
    if (pos_ >= kPiece) {
        data_.erase(0, pos_);
        pos_ = 0;
    }
}

bool FieldReader::TakePlain(size_t& start, size_t& end) {
    const char* d = data_.data();
    const size_t n = data_.size();
    size_t i = pos_;
    // A field that starts with a blank, a quote or its separator takes the
    // general way.
    if (i >= n || (kEnds[static_cast<unsigned char>(d[i])] & (kEndsField | kEndsQuoted)) != 0 || d[i] == ' ' ||
        d[i] == '\t')
        return false;
    while (i < n && (kEnds[static_cast<unsigned char>(d[i])] & kEndsField) == 0) ++i;
    if (d[i - 1] == ' ' || d[i - 1] == '\t') return false;  // trailing blanks to trim
    const char* const next = PastSeparator(d + i);
    if (next == nullptr) return false;
    start = pos_;
    end = i;
    pos_ = static_cast<size_t>(next - d);
    return true;
}

bool FieldReader::Take(size_t& start, size_t& end) {
    if (AtEnd()) return false;
    // The bytes before this field are no longer needed.
    DropTaken();
    if (TakePlain(start, end)) return true;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    const auto isEnd = [](char c) { return (kEnds[static_cast<unsigned char>(c)] & kEndsField) != 0; };
    size_t i = Find(pos_, [&](char c) { return !isBlank(c); });
    if (Has(i) && data_[i] == '"') {
        start = i + 1;
        i = Find(start, [](char c) { return (kEnds[static_cast<unsigned char>(c)] & kEndsQuoted) != 0; });
        end = i;
        if (Has(i) && data_[i] == '"') ++i;
        i = Find(i, isEnd);  // anything after the closing quote is dropped
    } else {
        start = i;
        i = Find(i, isEnd);
        end = i;
        while (end > start && isBlank(data_[end - 1])) --end;
    }
    // The separator: a comma, CR LF, a lone LF or a lone CR.
    if (Has(i)) {
        if (data_[i] == ',') {
            ++i;
        } else if (data_[i] == '\r') {
            ++i;
            if (Has(i) && data_[i] == '\n') ++i;
        } else if (data_[i] == '\n') {
            ++i;
        }
    }
    pos_ = i;
    return true;
}

std::optional<std::string> FieldReader::Next() {
    size_t start = 0, end = 0;
    if (!Take(start, end)) return std::nullopt;
    Settle();  // reads on, but leaves the field's bytes where they are
    return std::optional<std::string>(std::in_place, data_, start, end - start);
}

std::optional<double> FieldReader::NextNumber() {
    bool empty = false;
    return NextNumber(empty);
}

std::optional<double> FieldReader::NextNumberAnyField(bool& empty) {
    if (AtEnd()) return std::nullopt;
    DropTaken();
    double x = 0;
    empty = false;  // a plain number is never empty
    if (NextPlainNumbers(&x, 1) == 1) return x;
    size_t start = 0, end = 0;
    Take(start, end);
    empty = start == end;
    x = LeadingNumber(std::string_view(data_).substr(start, end - start));
    Settle();
    return x;
}

bool FieldReader::Skip() {
    size_t start = 0, end = 0;
    if (!Take(start, end)) return false;
    Settle();
    return true;
}
