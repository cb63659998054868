#include "shared/numtext.h"

#include <algorithm>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "shared/plain_decimal.h"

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

namespace {
// x rounded to 15 significant digits, as %.15G writes it.
char* FifteenDigits(char* buf, char* bufEnd, double x) {
    char* const end = std::to_chars(buf, bufEnd, x, std::chars_format::general, 15).ptr;
    std::replace(buf, end, 'e', 'E');
    return end;
}

// The decimal n / 10^k as %G lays it out without an exponent: no trailing
// zeros after the point, and no point without digits after it.
char* LayOutDecimal(char* out, bool negative, std::uint64_t n, int k) {
    char digits[24];
    const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    if (negative) *out++ = '-';
    const int whole = count - k;  // digits before the point
    if (whole <= 0) {
        *out++ = '0';
    } else {
        out = std::copy(digits, digits + whole, out);
    }
    int last = count;
    while (last > std::max(whole, 0) && digits[last - 1] == '0') --last;
    if (last > whole) {
        *out++ = '.';
        for (int i = whole; i < 0; ++i) *out++ = '0';
        out = std::copy(digits + std::max(whole, 0), digits + last, out);
    }
    return out;
}

// x (finite, not 0) as %.15G writes it in the C locale: up to
// 15 significant digits without trailing zeros, the exponent form below
// 1E-04 and from 1E+15 on.  Returns the end of the text.
//
// Most numbers the program prints are short decimals.  When a decimal
// n / 10^k of at most 15 digits reads back as x (n below 2^53 and 10^k
// exact, so the one division rounds exactly), rounding x to 15 digits gives
// that decimal: x lies within half a unit in its last binary place of it,
// less than half a unit in the 15th decimal digit.  Other numbers take the
// rounding to 15 digits.
char* FormatG15(char* buf, char* bufEnd, double x) {
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                     1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    const double a = std::fabs(x);
    if (a >= 1e-4 && a < 1e15) {
        for (int k = 0; k < 20; ++k) {
            const double scaled = a * kPowers[k];
            if (scaled >= 1e15) break;
            const auto n = static_cast<std::uint64_t>(scaled + 0.5);  // a candidate, checked next
            if (static_cast<double>(n) / kPowers[k] == a) return LayOutDecimal(buf, x < 0, n, k);
        }
    }
    return FifteenDigits(buf, bufEnd, x);
}
}  // namespace

void AppendStr(std::string& out, double x) {
    if (!std::isfinite(x)) x = 0.0;  // never print NaN or infinity
    if (x == 0.0) {                  // also negative zero
        out += " 0";
        return;
    }
    // The text is laid out one byte into the buffer, so the sign or blank
    // can go before it in place.
    char buf[64];
    char* const text = buf + 1;
    const char* const end = FormatG15(text, buf + sizeof buf, x);
    // A blank before a value that is not negative; no 0 before the decimal point.
    const bool negative = *text == '-';
    char* first = negative ? text + 1 : text;
    if (first[0] == '0' && first[1] == '.') ++first;
    *--first = negative ? '-' : ' ';
    out.append(first, static_cast<size_t>(end - first));
}

std::string Str(double x) {
    std::string s;
    AppendStr(s, x);
    return s;
}

std::string StrTrim(double x) {
    std::string s = Str(x);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    return s;
}

size_t ReadPlainDecimal(std::string_view t, double& x) {
    const char* const last = t.data() + t.size();
    return ReadPlainDecimalWithin(t.data(), [last](const char* c) { return c != last; }, x);
}

namespace {
// The leading numeric text of a field after its leading blanks, [start, end)
// (end == start when there is none).
struct LeadingText {
    size_t start = 0, end = 0;
};

LeadingText FindLeadingNumber(std::string_view t) {
    const char* const first = t.data();
    const char* const last = first + t.size();
    const auto isDigit = [last](const char* c) { return c != last && *c >= '0' && *c <= '9'; };
    LeadingText n;
    const char* c = first;
    while (c != last && (*c == ' ' || *c == '\t')) ++c;
    n.start = n.end = static_cast<size_t>(c - first);
    if (c != last && (*c == '+' || *c == '-')) ++c;
    int digits = 0;
    for (; isDigit(c); ++c) ++digits;
    if (c != last && *c == '.') {
        for (++c; isDigit(c); ++c) ++digits;
    }
    if (digits == 0) return n;
    if (c != last && (*c == 'E' || *c == 'e')) {
        const char* e = c + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        const char* expDigits = e;
        while (isDigit(e)) ++e;
        if (e != expDigits) c = e;
    }
    n.end = static_cast<size_t>(c - first);
    return n;
}
}  // namespace

double LeadingNumber(std::string_view t) {
    const LeadingText n = FindLeadingNumber(t);
    if (n.end == n.start) return 0.0;
    // Plain decimal text of up to 15 digits is exact in one step.
    double v = 0.0;
    if (ReadPlainDecimal(t.substr(n.start, n.end - n.start), v) == n.end - n.start) return v;
    // Otherwise the exact, locale-free conversion of the text, which is known
    // to be a plain decimal number; it takes no "+" sign, which is skipped.
    size_t start = n.start;
    bool negative = false;
    if (t[start] == '+' || t[start] == '-') {
        negative = t[start] == '-';
        ++start;
    }
    const auto [ptr, ec] = std::from_chars(t.data() + start, t.data() + n.end, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double reads as 0 (never infinity); too small underflows to 0.
        return 0.0;
    }
    if (ec != std::errc() || !std::isfinite(v)) return 0.0;
    return negative ? -v : v;
}

bool HasLeadingNumber(std::string_view t) {
    const LeadingText n = FindLeadingNumber(t);
    return n.end > n.start;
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
