#include "platform/file_names.h"

std::string FoldCase(std::string_view s) {
    std::string f(s);
    for (char& c : f) c = FoldLetter(c);
    return f;
}

bool HasControlCharacter(std::string_view s) {
    for (unsigned char c : s)
        if (c < 32 || c == 127) return true;
    return false;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && !HasControlCharacter(name);
}
