/*
 * Folds ASCII letters to lower case to compare and hash names, and rejects names holding control
 * characters, and the entries "." and "..".
 */
#include "platform/file_names.h"

std::string FoldCase(std::string_view s) {
    std::string f(s);
    for (char& c : f) c = FoldLetter(c);
    return f;
}

size_t FoldedHash(std::string_view s) {
    size_t h = 14695981039346656037ull;  // FNV-1a
    // Each byte is folded as it is hashed, so "A.TXT" and "a.txt" hash alike.
    for (char c : s) h = (h ^ static_cast<unsigned char>(FoldLetter(c))) * 1099511628211ull;
    return h;
}

bool HasControlCharacter(std::string_view s) {
    for (unsigned char c : s)
        if (c < 32 || c == 127) return true;
    return false;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && !HasControlCharacter(name);
}
