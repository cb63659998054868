#include "platform/file_names.h"

std::string FoldCase(std::string_view s) {
    std::string f(s);
    for (char& c : f) c = FoldLetter(c);
    return f;
}

bool SameFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (FoldLetter(a[k]) != FoldLetter(b[k])) return false;
    return true;
}

bool HasControlCharacter(std::string_view s) {
    for (unsigned char c : s)
        if (c < 32 || c == 127) return true;
    return false;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && !HasControlCharacter(name);
}
