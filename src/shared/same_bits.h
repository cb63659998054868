// Comparisons bit for bit, for the checks that a value kept for reuse is the
// one a fresh computation gives now: +0 and -0 differ, a NaN equals the same
// NaN, and a day's number counts together with whether it is set.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "shared/value.h"

inline bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
inline bool SameBits(const Value& a, const Value& b) { return SameBits(a.v, b.v) && a.set == b.set; }

// A whole line of plain numbers (doubles, counts).
template <class T, std::size_t N>
bool SameBits(const std::array<T, N>& a, const std::array<T, N>& b) {
    static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>,
                  "numbers whose bytes are all their value");
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}

// A whole day series, every slot.
inline bool SameBits(const DaySeries& a, const DaySeries& b) {
    for (int d = DaySeries::kFirst; d <= DaySeries::kLast; ++d)
        if (!SameBits(a[d], b[d])) return false;
    return true;
}

// Days from..to of two lines (none when from > to).
template <class Line>
bool SameDays(const Line& a, const Line& b, int from, int to) {
    for (int d = from; d <= to; ++d)
        if (!SameBits(a[d], b[d])) return false;
    return true;
}
