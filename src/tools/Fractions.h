#pragma once
// Fraction arithmetic on extended values: the four operations, the reduction by small
// divisors and the decimal value. Numerators and denominators may be any real numbers.

namespace veltox {

enum class FractionOp { Add, Subtract, Multiply, Divide };

struct Fraction {
  long double numerator = 0;
  long double denominator = 0;
};

// Equal denominators are kept; otherwise the product of both is the new one. An infinite
// result of finite operands throws CalcFailure(Overflow), an invalid operation
// CalcFailure(Other).
Fraction ComputeFraction(FractionOp op, const Fraction& first, const Fraction& second);

// x / i equals the 32-bit truncation of x divided by i with truncation: so values that are
// not integers, or lie outside the 32-bit range, are never divisible.
bool IsDivisibleBy(long double x, int i);

// Tries each divisor from 2 to 149 once, in ascending order (4/8 becomes 2/4). Signs stay
// where they are.
void ReduceFraction(Fraction& f);

// numerator / denominator; a zero denominator throws CalcFailure(Other), an overflow
// CalcFailure(Overflow).
long double DecimalValue(const Fraction& f);

}  // namespace veltox
