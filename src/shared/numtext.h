// Numbers and texts as the program's files and window show them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Greatest whole number not above y (also for negative y), kept as a double.
double Int(double y);
// Int(x * 10^k + 0.5) / 10^k, dividing by the exact power of ten.
double RoundTo(double x, int k);
// Int(x * 10^k) / 10^k.
double RoundDown(double x, int k);

// A number as text: up to 15 significant digits, a blank before a value that is
// not negative ("-" otherwise), no 0 before the decimal point, exponent form
// ("1E-05", "1E+15") for very small or large magnitudes, negative zero as " 0".
std::string Str(double x);
// Appends Str(x) to a text.
void AppendStr(std::string& out, double x);
// Str(x) without its leading blank (for numbers joined to text with no blank).
std::string StrTrim(double x);

// The value of a text's leading numeric text after leading blanks: optional
// sign, digits, optional "." and digits, optional exponent; 0 when there is
// none.  "nan" and "inf" read as 0.
double LeadingNumber(std::string_view text);
// The length of plain decimal text at the start of t (optional sign, digits,
// optional "." and digits: 1 to 15 digits in all), and its value in x, which
// is then exact in one step (the digits and the power of ten that scales them
// are exact in a double, so the one division rounds as the full conversion
// does); 0, leaving x as it was, when t starts with no such text.
size_t ReadPlainDecimal(std::string_view t, double& x);
// True when a text has such leading numeric text (a field "that is a number").
bool HasLeadingNumber(std::string_view text);

// The date text: month, day and year each with its leading sign blank, joined
// by "/" (" 4/ 21/ 2006").
std::string DateText(double month, double day, double year);
// Two-digit text of a month or day (4 -> "04", 21 -> "21") and of a year
// (2006 -> "06", 0..9 -> "00".."09").
std::string TwoDigitText(double monthOrDay);
std::string TwoDigitYearText(double year);
// The year rule of the dates file: below 70 add 2000; then above 69 and below
// 2000 add 1900.
double FixYear(double year);
