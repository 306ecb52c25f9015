#pragma once
// Arithmetic on 80-bit extended values as a trapping floating-point unit would do it: the
// operations run without traps, and their faults are read off the results. An infinity from
// finite operands is an overflow, a NaN from numbers an invalid operation, a finite non-zero
// number over zero the zero-divide fault. A NaN or infinity handed in simply propagates.

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/CalcFailure.h"

namespace veltox {

static_assert(std::numeric_limits<long double>::digits == 64, "80-bit extended values needed");

namespace extended {

using Ext = long double;

struct Bits {
  std::uint64_t mantissa;
  std::uint16_t signExponent;
  std::uint8_t padding[sizeof(Ext) - 10];
};
static_assert(sizeof(Bits) == sizeof(Ext));

// Constants are given by their bits so that results agree to the last digit.
constexpr Ext FromBits(std::uint16_t signExponent, std::uint64_t mantissa) {
  return std::bit_cast<Ext>(Bits{mantissa, signExponent, {}});
}

}  // namespace extended

// Raised where a trapping unit would fault. errno is taken at that moment, so nothing that
// runs while the exception unwinds can change whether it reads as a domain error.
class ArithmeticFailure : public CalcFailure {
 public:
  explicit ArithmeticFailure(FailureKind kind) : CalcFailure(kind), errnoValue_(errno) {}
  int ErrnoValue() const { return errnoValue_; }

 private:
  int errnoValue_;
};

namespace extended {

[[noreturn]] inline void Fail(FailureKind kind) { throw ArithmeticFailure(kind); }

// For arithmetic that takes no NaN or infinity in (the fractions'): a result that is not finite
// is a fault, a NaN the invalid operation and an infinity the overflow.
inline Ext Finite(Ext result) {
  if (std::isfinite(result)) [[likely]]
    return result;
  Fail(std::isnan(result) ? FailureKind::Other : FailureKind::Overflow);
}

inline Ext Checked(Ext result, Ext x, Ext y) {
  if (std::isfinite(result)) [[likely]]
    return result;
  if (std::isnan(result)) {
    if (!std::isnan(x) && !std::isnan(y)) Fail(FailureKind::Other);
  } else if (std::isfinite(x) && std::isfinite(y)) {
    Fail(FailureKind::Overflow);
  }
  return result;
}

inline Ext Add(Ext x, Ext y) { return Checked(x + y, x, y); }
inline Ext Sub(Ext x, Ext y) { return Checked(x - y, x, y); }
inline Ext Mul(Ext x, Ext y) { return Checked(x * y, x, y); }

inline Ext Div(Ext x, Ext y) {
  if (y == 0 && x != 0 && std::isfinite(x)) Fail(FailureKind::Other);
  return Checked(x / y, x, y);
}

inline double ToDouble(Ext x) {
  const double d = static_cast<double>(x);
  if (std::isinf(d) && std::isfinite(x)) Fail(FailureKind::Overflow);
  return d;
}

}  // namespace extended
}  // namespace veltox
