// The quotient a condition compares: a value only when the divisor is not 0
// and the quotient is a finite number; without a value every comparison,
// in either order and after arithmetic, is false.
#include "shared/quotient.h"

#include <gtest/gtest.h>

namespace {

TEST(Quotient, WithoutAValueNoComparisonHolds) {
    const struct {
        const char* what;
        double numerator, divisor;
    } cases[] = {
        {"a positive number over 0", 1, 0},
        {"a negative number over 0 (-inf)", -1, 0},
        {"0 over 0", 0, 0},
        {"a quotient that overflows", -1, 1e-310},
    };
    for (const auto& c : cases) {
        const Quotient q = Quotient::Of(c.numerator, c.divisor);
        for (const Quotient x : {q, q - 1, 1 - q}) {
            EXPECT_FALSE(x < 0.5 || x > 0.5 || x <= 0.5 || x >= 0.5) << c.what;
            EXPECT_FALSE(0.5 < x || 0.5 > x || 0.5 <= x || 0.5 >= x) << c.what;
        }
    }
}

TEST(Quotient, AValueComparesAsTheDivisionWritten) {
    const Quotient q = Quotient::Of(10.3 - 10.2, 10.2);  // the same division a condition writes
    EXPECT_TRUE(q >= (10.3 - 10.2) / 10.2 && q <= (10.3 - 10.2) / 10.2);
    EXPECT_TRUE(Quotient::Of(-1, 4) - 1 <= -1.25 && Quotient::Of(-1, 4) - 1 >= -1.25);
    EXPECT_TRUE(1 - Quotient::Of(1, 4) > 0.7 && 0.8 > 1 - Quotient::Of(1, 4));
    EXPECT_TRUE(-0.02 <= Quotient::Of(0, 5) && Quotient::Of(0, 5) <= 0.02);
}

}  // namespace
