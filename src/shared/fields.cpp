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

FieldReader::FieldReader(std::string_view dosPath) {
    if (auto content = ReadWholeFile(dosPath)) {
        data_ = std::move(*content);
        ok_ = true;
        SkipBom(data_, pos_);
    }
}

FieldReader FieldReader::FromBytes(std::string bytes) {
    FieldReader r;
    r.data_ = std::move(bytes);
    r.ok_ = true;
    SkipBom(r.data_, r.pos_);
    return r;
}

std::optional<std::string> FieldReader::Next() {
    if (AtEnd()) return std::nullopt;
    const std::string& d = data_;
    const size_t n = d.size();
    size_t i = pos_;
    while (i < n && (d[i] == ' ' || d[i] == '\t')) ++i;
    std::string field;
    auto isEnd = [&](size_t k) { return d[k] == ',' || d[k] == '\r' || d[k] == '\n'; };
    if (i < n && d[i] == '"') {
        ++i;
        const size_t start = i;
        while (i < n && d[i] != '"' && d[i] != '\r' && d[i] != '\n') ++i;
        field.assign(d, start, i - start);
        if (i < n && d[i] == '"') ++i;
        while (i < n && !isEnd(i)) ++i;  // anything after the closing quote is dropped
    } else {
        const size_t start = i;
        while (i < n && !isEnd(i)) ++i;
        size_t end = i;
        while (end > start && (d[end - 1] == ' ' || d[end - 1] == '\t')) --end;
        field.assign(d, start, end - start);
    }
    // The separator: a comma, CR LF, a lone LF or a lone CR.
    if (i < n) {
        if (d[i] == ',') {
            ++i;
        } else if (d[i] == '\r') {
            ++i;
            if (i < n && d[i] == '\n') ++i;
        } else if (d[i] == '\n') {
            ++i;
        }
    }
    pos_ = i;
    return field;
}

std::optional<double> FieldReader::NextNumber() {
    auto f = Next();
    if (!f) return std::nullopt;
    return LeadingNumber(*f);
}
