// File names as the file layer compares them: ASCII letters without regard
// to case, every other byte as it is (whatever the locale).
#pragma once

#include <functional>
#include <string>
#include <string_view>

// A letter in lower case; any other byte as it is.
inline char FoldLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A name or path as file names compare: ASCII letters in lower case.
std::string FoldCase(std::string_view s);

// A hash of a name as file names compare: FoldCase(s) hashes alike for
// every spelling, without the folded copy being built.
size_t FoldedHash(std::string_view s);

// True when the text holds a control character (a NUL would cut a name
// short), which no path the file layer resolves may hold.
bool HasControlCharacter(std::string_view s);

// A name that stands for an entry of its folder: not empty, "." or "..",
// and no control character.
bool IsPlainName(std::string_view name);

// Hashing for string keys looked up by a string_view without a copy.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
