#include "shared/numtext.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
double PowerOfTen(int k) {
    // Exact literals: the power is divided by, never multiplied by its inverse.
    static const double kPowers[] = {1.0,      10.0,      100.0,      1000.0,      10000.0,     100000.0,
                                     1000000.0, 10000000.0, 100000000.0, 1000000000.0, 10000000000.0};
    if (k >= 0 && k <= 10) return kPowers[k];
    return std::pow(10.0, k);
}
}  // namespace

double Int(double y) { return std::floor(y); }

double RoundTo(double x, int k) {
    const double p = PowerOfTen(k);
    return std::floor(x * p + 0.5) / p;
}

double RoundDown(double x, int k) {
    const double p = PowerOfTen(k);
    return std::floor(x * p) / p;
}

std::string Str(double x) {
    if (!std::isfinite(x)) x = 0.0;  // never print NaN or infinity
    if (x == 0.0) return " 0";       // also negative zero
    // %.15G in the C locale: 15 significant digits, no trailing zeros,
    // exponent form below 1E-04 and from 1E+15 on.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    if (s.rfind("0.", 0) == 0) {
        s.erase(0, 1);
    } else if (s.rfind("-0.", 0) == 0) {
        s.erase(1, 1);
    }
    if (s[0] != '-') s.insert(s.begin(), ' ');
    return s;
}

std::string StrTrim(double x) {
    std::string s = Str(x);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

namespace {
// The leading numeric text of a field after its leading blanks, [start, end);
// end == start when there is none.
void FindLeadingNumber(std::string_view t, size_t& start, size_t& end) {
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    start = i;
    end = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    }
    if (digits == 0) return;
    end = i;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j, ++expDigits;
        if (expDigits > 0) end = j;
    }
}
}  // namespace

double LeadingNumber(std::string_view t) {
    size_t start = 0, end = 0;
    FindLeadingNumber(t, start, end);
    if (end == start) return 0.0;
    // The text is already known to be a plain decimal number, so the exact,
    // locale-free conversion applies; it takes no "+" sign, which is skipped.
    bool negative = false;
    if (t[start] == '+' || t[start] == '-') {
        negative = t[start] == '-';
        ++start;
    }
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(t.data() + start, t.data() + end, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double reads as 0 (never infinity); too small underflows to 0.
        return 0.0;
    }
    if (ec != std::errc() || !std::isfinite(v)) return 0.0;
    return negative ? -v : v;
}

bool HasLeadingNumber(std::string_view t) {
    size_t start = 0, end = 0;
    FindLeadingNumber(t, start, end);
    return end > start;
}

std::string DateText(double month, double day, double year) {
    return Str(month) + "/" + Str(day) + "/" + Str(year);
}

std::string TwoDigitText(double monthOrDay) {
    const std::string s = StrTrim(monthOrDay);
    if (monthOrDay >= 0 && monthOrDay <= 9) return "0" + s.substr(s.size() - 1);
    return s.substr(0, 2);
}

std::string TwoDigitYearText(double year) {
    const std::string s = StrTrim(year);
    if (year >= 0 && year <= 9) return "0" + s.substr(s.size() - 1);
    return s.substr(s.size() >= 2 ? s.size() - 2 : 0);
}

double FixYear(double year) {
    if (year < 70) year += 2000;
    if (year > 69 && year < 2000) year += 1900;
    return year;
}
