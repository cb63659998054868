#include "shared/fields.h"

#include "platform/files.h"
#include "shared/numtext.h"

namespace {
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

bool FieldReader::Has(size_t k) {
    while (k >= data_.size())
        if (!ReadPiece()) return false;
    return true;
}

std::optional<std::string> FieldReader::Next() {
    if (AtEnd()) return std::nullopt;
    // The bytes before this field are no longer needed.
    if (pos_ >= kPiece) {
        data_.erase(0, pos_);
        pos_ = 0;
    }
    const std::string& d = data_;  // stays valid: reading more appends to it
    size_t i = pos_;
    while (Has(i) && (d[i] == ' ' || d[i] == '\t')) ++i;
    std::string field;
    auto isEnd = [&](size_t k) { return d[k] == ',' || d[k] == '\r' || d[k] == '\n'; };
    if (Has(i) && d[i] == '"') {
        ++i;
        const size_t start = i;
        while (Has(i) && d[i] != '"' && d[i] != '\r' && d[i] != '\n') ++i;
        field.assign(d, start, i - start);
        if (Has(i) && d[i] == '"') ++i;
        while (Has(i) && !isEnd(i)) ++i;  // anything after the closing quote is dropped
    } else {
        const size_t start = i;
        while (Has(i) && !isEnd(i)) ++i;
        size_t end = i;
        while (end > start && (d[end - 1] == ' ' || d[end - 1] == '\t')) --end;
        field.assign(d, start, end - start);
    }
    // The separator: a comma, CR LF, a lone LF or a lone CR.
    if (Has(i)) {
        if (d[i] == ',') {
            ++i;
        } else if (d[i] == '\r') {
            ++i;
            if (Has(i) && d[i] == '\n') ++i;
        } else if (d[i] == '\n') {
            ++i;
        }
    }
    pos_ = i;
    Has(pos_);  // AtEnd() tells whether a byte remains
    return field;
}

std::optional<double> FieldReader::NextNumber() {
    auto f = Next();
    if (!f) return std::nullopt;
    return LeadingNumber(*f);
}
