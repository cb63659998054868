// The rules that values kept for reuse rest on, checked in every build where
// the check is cheap (a comparison or so per stock).  A broken rule ends the
// launch as an unexpected failure does: one line "ERROR - " and the rule,
// status 1, the counter not stored; never a wrong value without a word.
#pragma once

#include <stdexcept>

// Ends the launch: the rule named by `broken` does not hold.
[[noreturn, gnu::cold, gnu::noinline]] inline void BreakOfKeptRule(const char* broken) {
    throw std::logic_error(broken);
}

// Ends the launch unless `holds`; `broken` says what went wrong.
inline void CheckKeptRule(bool holds, const char* broken) {
    if (!holds) [[unlikely]]
        BreakOfKeptRule(broken);
}
