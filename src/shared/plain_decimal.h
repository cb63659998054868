// The reading of plain decimal text (ReadPlainDecimal in numtext.h): an
// optional sign, digits, an optional "." and digits, 1 to 15 digits in all.
// The digits gather as one whole number, exact in a double, divided once by
// the power of ten of the digits after the point, also exact: the one
// division rounds as the full conversion of the text does.
#pragma once

#include <cstddef>
#include <cstdint>

// The reading from `first`: within(c) tells whether the byte at c is still
// part of the text.
template <class Within>
size_t ReadPlainDecimalWithin(const char* const first, Within within, double& x) {
    // Exact powers of ten: 15 digits stay below 10^15, below 2^53.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* c = first;
    const auto isDigit = [](char b) { return static_cast<unsigned char>(b) - unsigned{'0'} <= 9; };
    // Most texts start with a digit; any other first byte may be a sign.
    bool negative = false;
    if (within(c) && !isDigit(*c)) {
        negative = *c == '-';
        if (*c == '-' || *c == '+') ++c;
    }
    // The digits gather as a whole number (past 19 digits it wraps, and the
    // text is then too long to be taken anyway).
    std::uint64_t digits = 0;
    const auto readDigits = [&c, within, &digits] {
        const char* const from = c;
        for (; within(c); ++c) {
            const unsigned digit = static_cast<unsigned char>(*c) - unsigned{'0'};
            if (digit > 9) break;
            digits = digits * 10 + digit;
        }
        return static_cast<size_t>(c - from);
    };
    size_t count = readDigits();
    size_t fraction = 0;
    if (within(c) && *c == '.') {
        ++c;
        fraction = readDigits();
        count += fraction;
    }
    if (count == 0 || count > 15) return 0;
    // The digits are below 10^15, so they convert to a double exactly, as a
    // signed number too (which takes the processor one step, where an
    // unsigned one takes a test of its top bit first).
    const double v = static_cast<double>(static_cast<std::int64_t>(digits)) / kPowers[fraction];
    x = negative ? -v : v;
    return static_cast<size_t>(c - first);
}

// ReadPlainDecimal(std::string_view(text)) for a text that ends with a NUL
// byte (a std::string's bytes from any place on): the same length and value.
// A NUL ends plain decimal text as the end of the text does, so no end is
// watched at every byte.
inline size_t ReadTerminatedPlainDecimal(const char* text, double& x) {
    return ReadPlainDecimalWithin(text, [](const char*) { return true; }, x);
}
