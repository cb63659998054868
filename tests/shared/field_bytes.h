// Bytes of input fields for the reader tests: number fields of every form,
// a plain split of bytes that hold no quote into their fields, and the fields
// a reader takes up to its end, counted.
#pragma once

#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "shared/fields.h"

// Counts the fields a reader takes from bytes of a known size.  Every field
// but the last ends at a separator of at least one byte, so a reader takes at
// most one field more than there are bytes; one that takes more does not
// move on past a field and would never reach the end.  That fails the test
// (an exception, which the test reports) rather than reading on for ever.
class FieldCount {
public:
    FieldCount(size_t bytes, std::string what) : bytes_(bytes), what_(std::move(what)) {}
    void Took() {
        if (++taken_ > bytes_ + 1)
            throw std::runtime_error("the field reader took more than " + std::to_string(bytes_ + 1) +
                                     " fields from " + what_ + " of " + std::to_string(bytes_) +
                                     " bytes: it does not move on past a field");
    }

private:
    size_t bytes_, taken_ = 0;
    std::string what_;
};

// The fields a reader takes up to its end, from bytes of the given size.
inline std::vector<std::string> FieldsToTheEnd(FieldReader& r, size_t bytes, const std::string& what) {
    FieldCount count(bytes, what);
    std::vector<std::string> fields;
    while (auto f = r.Next()) {
        count.Took();
        fields.push_back(std::move(*f));
    }
    return fields;
}

// Reads a file field by field to its end, as a precondition of a test that
// reads it in a way that takes fields until the end (a history read record by
// record): a reader that does not move on fails here, named.
inline void ExpectFieldsToTheEnd(const std::string& dosPath, size_t bytes) {
    FieldReader file(dosPath);
    FieldsToTheEnd(file, bytes, dosPath);
}

// The fields of bytes that hold no quote, split by a plain reading of the
// separators (comma, CR LF, lone LF, lone CR) and trimmed of blanks at both
// ends, as FieldReader::Next() would take them.
inline std::vector<std::string> PlainFields(const std::string& bytes) {
    std::vector<std::string> fields;
    std::string field;
    const auto trimmed = [](const std::string& f) {
        const size_t a = f.find_first_not_of(" \t");
        return a == std::string::npos ? std::string() : f.substr(a, f.find_last_not_of(" \t") - a + 1);
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != ',' && c != '\r' && c != '\n') {
            field += c;
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        fields.push_back(trimmed(field));
        field.clear();
    }
    if (!field.empty()) fields.push_back(trimmed(field));
    return fields;
}

// The text of one number field of a form the reader meets: a price or a
// volume with random digits half of the time, otherwise one of: 15 and 16
// digits, signs, points at either end, exponents, blanks, text, an empty
// field.
inline std::string NumberFieldText(std::mt19937& random) {
    static const char* const kForms[] = {"12.5", "-0", "+7", ".5", "5.", "1e3", "2.5E-2", " 3 ", "\t4.25", "x",
                                         "",     "-",  ".",  "1.2.3", "7a", "123456789012345", "1234567890123456",
                                         "12345678901234.5", "0.000000000000001", "99999999999999999999", "+.5",
                                         "-12.25E+1", "1e", "nan"};
    if (random() % 2 == 0) return kForms[random() % std::size(kForms)];
    std::string text = std::to_string(random() % 100000);
    if (random() % 2 == 0) text += "." + std::to_string(random() % 100);
    return text;
}

// One of the separators, picked at random.
inline const char* AnySeparator(std::mt19937& random) {
    static const char* const kSeparators[] = {",", "\r\n", "\n", "\r"};
    return kSeparators[random() % std::size(kSeparators)];
}

// Number fields of every form joined by every separator, at least `size`
// bytes of them.
inline std::string NumberFieldBytes(std::mt19937& random, size_t size) {
    std::string bytes;
    while (bytes.size() < size) bytes += NumberFieldText(random) + AnySeparator(random);
    return bytes;
}
