// A shared number that can be Empty, and the day series built from it.
//
// An Empty value reads as 0 in arithmetic and comparisons, copies as Empty,
// and prints as nothing (alone on its line: an empty line).  Day series hold
// slots 0 to 272; a read outside them gives 0 and a write outside them is
// ignored, so no day index can ever leave its array.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

struct Value {
    double v = 0.0;
    bool set = false;

    Value() = default;
    Value(double x) : v(x), set(true) {}  // NOLINT: a number converts to a set value
    Value& operator=(double x) {
        v = x;
        set = true;
        return *this;
    }
    operator double() const { return v; }  // NOLINT: reads as its number (0 when Empty)
    bool empty() const { return !set; }
    void clear() {
        v = 0.0;
        set = false;
    }
};

class DaySeries {
public:
    static constexpr int kFirst = 0;
    static constexpr int kLast = 272;

    Value& operator[](long i) {
        if (i < kFirst || i > kLast) {
            outside_.clear();
            return outside_;
        }
        return slots_[static_cast<std::size_t>(i)];
    }
    const Value& operator[](long i) const {
        if (i < kFirst || i > kLast) return kEmpty;
        return slots_[static_cast<std::size_t>(i)];
    }
    // Empties days from..to (inclusive), clipped to the slots.  An Empty value
    // is all zero bytes (the number 0 and no set flag), so the days are zeroed
    // as one block.
    void clear(long from, long to) {
        if (from < kFirst) from = kFirst;
        if (to > kLast) to = kLast;
        if (from > to) return;
        static_assert(std::is_trivially_copyable_v<Value>);
        std::memset(static_cast<void*>(&slots_[static_cast<std::size_t>(from)]), 0,
                    static_cast<std::size_t>(to - from + 1) * sizeof(Value));
    }
    void clearAll() { clear(kFirst, kLast); }
    // The slots 0..272 themselves, for loops that stay inside them.
    const Value* data() const { return slots_.data(); }
    Value* data() { return slots_.data(); }

private:
    std::array<Value, kLast + 1> slots_{};
    Value outside_{};
    static inline const Value kEmpty{};
};

// A day array of plain numbers (no Empty), indexed like a day series (slots 0
// to 272) but without its checks: for the lines a step computes for itself.
using DayNumbers = std::array<double, DaySeries::kLast + 1>;
