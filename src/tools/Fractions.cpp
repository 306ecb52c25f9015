#include "tools/Fractions.h"

#include <cmath>
#include <cstdint>

#include "core/CalcFailure.h"

namespace veltox {
namespace {

using Ext = long double;

// The arithmetic runs without traps: an infinity from finite operands is the overflow fault,
// a NaN from numbers the invalid-operation fault.
Ext Checked(Ext result) {
  if (std::isfinite(result)) [[likely]]
    return result;
  throw CalcFailure(std::isnan(result) ? FailureKind::Other : FailureKind::Overflow);
}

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
      if (q == s) return {Checked(p + r), q};
      return {Checked(Checked(p * s) + Checked(r * q)), Checked(q * s)};
    case FractionOp::Subtract:
      if (q == s) return {Checked(p - r), q};
      return {Checked(Checked(p * s) - Checked(r * q)), Checked(q * s)};
    case FractionOp::Multiply:
      return {Checked(p * r), Checked(q * s)};
    case FractionOp::Divide:
      return {Checked(p * s), Checked(q * r)};
  }
  throw CalcFailure(FailureKind::Other);
}

bool IsDivisibleBy(Ext x, int i) {
  if (!std::isfinite(x)) return false;
  const Ext truncated = std::trunc(x);
  if (truncated < INT32_MIN || truncated > INT32_MAX) return false;
  const auto whole = static_cast<std::int32_t>(truncated);
  return x / i == static_cast<Ext>(whole / i);
}

void ReduceFraction(Fraction& f) {
  for (int i = kFirstDivisor; i <= kLastDivisor; ++i) {
    if (IsDivisibleBy(f.numerator, i) && IsDivisibleBy(f.denominator, i)) {
      f.numerator /= i;
      f.denominator /= i;
    }
  }
}

Ext DecimalValue(const Fraction& f) {
  if (f.denominator == 0) throw CalcFailure(FailureKind::Other);
  return Checked(f.numerator / f.denominator);
}

}  // namespace veltox
