/*
 * Computes with fractions in extended precision: an operation gives an unreduced result, which
 * ReduceFraction then shortens in place and DecimalValue divides out. Results pass through Finite,
 * so a fault is thrown where it arises.
 */
#include "tools/Fractions.h"

#include <cmath>
#include <cstdint>

#include "core/CalcFailure.h"
#include "core/ExtendedArithmetic.h"

namespace veltox {
namespace {

// The arithmetic runs without traps; its faults are read off the results.
using extended::Ext;
using extended::Finite;

constexpr int kFirstDivisor = 2;
constexpr int kLastDivisor = 149;

}  // namespace

Fraction ComputeFraction(FractionOp op, const Fraction& first, const Fraction& second) {
  const Ext p = first.numerator;
  const Ext q = first.denominator;
  const Ext r = second.numerator;
  const Ext s = second.denominator;
  switch (op) {
    case FractionOp::Add:
      // Keeps the numbers small: 1/4 + 1/4 gives 2/4 here, not 8/16.
      if (q == s) return {Finite(p + r), q};
      return {Finite(Finite(p * s) + Finite(r * q)), Finite(q * s)};
    case FractionOp::Subtract:
      if (q == s) return {Finite(p - r), q};
      return {Finite(Finite(p * s) - Finite(r * q)), Finite(q * s)};
    case FractionOp::Multiply:
      return {Finite(p * r), Finite(q * s)};
    case FractionOp::Divide:
      // A zero r gives a zero denominator without a throw; DecimalValue is where that is refused.
      return {Finite(p * s), Finite(q * r)};
  }
  throw CalcFailure(FailureKind::Other);
}

bool IsDivisibleBy(Ext x, int i) {
  if (!std::isfinite(x)) return false;
  const Ext truncated = std::trunc(x);
  // Must come before the cast, since converting a value outside the target range is undefined.
  if (truncated < INT32_MIN || truncated > INT32_MAX) return false;
  const auto whole = static_cast<std::int32_t>(truncated);
  const std::int32_t wholeQuotient = whole / i;  // truncated on purpose
  // For 7 and 2 this compares 3.5 with 3 and fails; for 6 and 2 both sides are 3.
  return x / i == static_cast<Ext>(wholeQuotient);
}

void ReduceFraction(Fraction& f) {
  // Composite divisors catch some repeated factors: 8/16 becomes 4/8 by 2, then 1/2 by 4.
  for (int i = kFirstDivisor; i <= kLastDivisor; ++i) {
    if (IsDivisibleBy(f.numerator, i) && IsDivisibleBy(f.denominator, i)) {
      f.numerator /= i;
      f.denominator /= i;
    }
  }
}

Ext DecimalValue(const Fraction& f) {
  if (f.denominator == 0) throw CalcFailure(FailureKind::Other);
  return Finite(f.numerator / f.denominator);
}

}  // namespace veltox
