// The quotient that a condition compares, computed unrounded: a / b, or no
// value when b is 0 or the quotient is not a finite number (a negative close
// over an average of 0 gives -inf).  Every comparison with a quotient that has
// no value is false, whatever its comparison, so a condition on it never holds
// and no infinite value reaches a test; arithmetic with a number keeps it
// without a value.
#pragma once

#include <cmath>

class Quotient {
public:
    // No value.
    constexpr Quotient() = default;

    static Quotient Of(double numerator, double divisor) {
        if (divisor == 0) return {};
        const double q = numerator / divisor;
        return std::isfinite(q) ? Quotient(q) : Quotient();
    }

    friend Quotient operator-(Quotient q, double x) { return q.defined_ ? Quotient(q.value_ - x) : q; }
    friend Quotient operator-(double x, Quotient q) { return q.defined_ ? Quotient(x - q.value_) : q; }

    friend bool operator<(Quotient q, double x) { return q.defined_ && q.value_ < x; }
    friend bool operator>(Quotient q, double x) { return q.defined_ && q.value_ > x; }
    friend bool operator<=(Quotient q, double x) { return q.defined_ && q.value_ <= x; }
    friend bool operator>=(Quotient q, double x) { return q.defined_ && q.value_ >= x; }
    friend bool operator<(double x, Quotient q) { return q.defined_ && x < q.value_; }
    friend bool operator>(double x, Quotient q) { return q.defined_ && x > q.value_; }
    friend bool operator<=(double x, Quotient q) { return q.defined_ && x <= q.value_; }
    friend bool operator>=(double x, Quotient q) { return q.defined_ && x >= q.value_; }

private:
    explicit Quotient(double value) : value_(value), defined_(true) {}

    double value_ = 0.0;
    bool defined_ = false;
};
