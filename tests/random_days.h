// Seeded random day values for the checks of a fast helper against a plain
// reference: the same seed gives the same values on every build.
#pragma once

#include <array>
#include <cstdint>
#include <random>

class RandomDays {
public:
    explicit RandomDays(std::uint32_t seed) : rng_(seed) {}

    // A value from a small pool of quarters, +0 and -0 among them, so that
    // repeats, equal extremes and zero sums are common and every sum of a few
    // hundred of them is exact.
    double Exact() {
        static constexpr std::array<double, 10> kPool = {-3.5, -1, -0.25, -0.0, -0.0, 0.0, 0.0, 0.5, 1, 2.75};
        return kPool[rng_() % kPool.size()];
    }

    // A value with a long fraction, whose sums round; one in four is a zero of
    // either sign or the value before it again.
    double Real() {
        switch (rng_() % 8) {
            case 0:
                return 0.0;
            case 1:
                return -0.0;
            case 2:
                return last_;
            default:
                last_ = rng_() / 4294967296.0 * 200 - 100;
                return last_;
        }
    }

    // Exact() or Real(), as asked.
    double Next(bool exact) { return exact ? Exact() : Real(); }

private:
    std::mt19937 rng_;
    double last_ = 1.0 / 3;
};
