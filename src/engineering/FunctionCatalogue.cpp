#include "engineering/FunctionCatalogue.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/ExtendedArithmetic.h"
#include "core/NumberText.h"
#include "engineering/NumberViews.h"

namespace veltox {

namespace catalogue {
namespace {

using extended::Add;
using extended::Div;
using extended::Ext;
using extended::Fail;
using extended::FromBits;
using extended::Mul;

// Given by their bits so that every result agrees to the last digit. Pd is the double nearest
// to pi, not the extended one: at 90 degrees the cosine is therefore not quite 0.
constexpr Ext kPd = FromBits(0x4000, 0xC90FDAA22168C000ULL);
constexpr Ext kReciprocalPd = FromBits(0x3FFD, 0xA2F9836E4E4416F4ULL);  // R
constexpr Ext kOne180th = FromBits(0x3FF7, 0xB60B60B60B60B60BULL);      // D
constexpr Ext kTenth = FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCDULL);         // T

// The largest count whose factorial the extended range holds (1754! ~ 1,97926E4930).
constexpr Ext kLargestFactorialCount = 1754;

constexpr std::uint8_t kDegrees = 1;
constexpr std::uint8_t kRadians = 0;

// The reciprocal functions divide 1 by the library's value as a step of their own.
Ext Reciprocal(Ext x) { return Div(1, x); }

Ext DegreesToRadians(Ext a) { return Mul(Mul(a, kPd), kOne180th); }
Ext RadiansToDegrees(Ext r) { return Mul(Mul(r, 180), kReciprocalPd); }

bool InDegrees(const CatalogueState& state) { return state.angleFlag != kRadians; }

// The argument of the direct group in radians; the hyperbolic functions are converted too.
Ext Angle(Ext a, const CatalogueState& state) { return InDegrees(state) ? DegreesToRadians(a) : a; }

// An angle from the inverse group in the unit in force.
Ext FromRadians(Ext r, const CatalogueState& state) {
  return InDegrees(state) ? RadiansToDegrees(r) : r;
}

CatalogueResult ValueOf(Ext v) { return {v, nullptr}; }
CatalogueResult TextOf(const char* text) { return {0, text}; }

// The power functions answer the text "1" for a zero exponent without computing.
CatalogueResult RaiseUnlessZero(Ext base, Ext exponent) {
  if (exponent == 0) return TextOf("1");
  return ValueOf(std::pow(base, exponent));
}

// n when a equals n × n × n, computed in extended, for a whole n >= 0: the first n whose cube
// is not below a is then a's cube root. The cube grows strictly with n, so the candidates next
// to the library's cube root are the only ones to try, however large a is.
bool IsCubeOf(Ext a, Ext& n) {
  if (!(a >= 0) || std::isinf(a)) return false;
  const Ext nearest = std::round(std::cbrt(a));
  // Below 2^63 the whole numbers next to it are exact; above, every extended value is whole.
  constexpr Ext kWholeSpacingOne = 9223372036854775808.0L;
  const bool small = nearest < kWholeSpacingOne;
  const Ext below = small ? nearest - 1 : std::nextafter(nearest, Ext{0});
  const Ext above = small ? nearest + 1 : std::nextafter(nearest, std::numeric_limits<Ext>::max());
  for (const Ext candidate : {below, nearest, above}) {
    if (candidate < 0) continue;
    if (candidate * candidate * candidate == a) {
      n = candidate;
      return true;
    }
  }
  return false;
}

// The count in decimal digits, never in exponent form: exact within the 64-bit range, beyond
// it written out as the decimal view writes a number.
std::string CountText(Ext count) {
  constexpr Ext kLimit = 9223372036854775808.0L;  // 2^63
  if (count >= -kLimit && count < kLimit) return std::to_string(static_cast<std::int64_t>(count));
  return DecimalExpansion(count);
}

}  // namespace

long double Pd() { return kPd; }

long double E() {
  static const Ext e = std::exp(Ext{1});
  return e;
}

CatalogueResult Modulus(Ext a, Ext, CatalogueState&) { return ValueOf(std::fabs(a)); }
CatalogueResult TenthOf(Ext a, Ext, CatalogueState&) { return ValueOf(Mul(a, kTenth)); }
CatalogueResult TenTimes(Ext a, Ext, CatalogueState&) { return ValueOf(Mul(a, 10)); }
CatalogueResult Cube(Ext a, Ext, CatalogueState&) { return ValueOf(Mul(Mul(a, a), a)); }

CatalogueResult TenToThe(Ext a, Ext, CatalogueState&) { return RaiseUnlessZero(10, a); }

CatalogueResult Power(Ext a, Ext b, CatalogueState&) {
  if (b == 0) return TextOf("1");
  if (a == 0) return TextOf("0");  // for a negative b too, where the library would give INF
  return ValueOf(std::pow(a, b));
}

CatalogueResult PiToThe(Ext a, Ext, CatalogueState&) { return RaiseUnlessZero(kPd, a); }
// The power of E, not the exponential function: the two may differ in the last bits.
CatalogueResult EToThe(Ext a, Ext, CatalogueState&) { return RaiseUnlessZero(E(), a); }
CatalogueResult TwoToThe(Ext a, Ext, CatalogueState&) { return RaiseUnlessZero(2, a); }

// The unit changes before the conversion, and stays changed if the conversion fails.
CatalogueResult ToDegrees(Ext a, Ext, CatalogueState& state) {
  state.angleFlag = kDegrees;
  return ValueOf(RadiansToDegrees(a));
}

CatalogueResult ToRadians(Ext a, Ext, CatalogueState& state) {
  state.angleFlag = kRadians;
  return ValueOf(DegreesToRadians(a));
}

CatalogueResult NaturalLog(Ext a, Ext, CatalogueState&) { return ValueOf(std::log(a)); }
CatalogueResult Exponential(Ext a, Ext, CatalogueState&) { return ValueOf(std::exp(a)); }
CatalogueResult DecimalLog(Ext a, Ext, CatalogueState&) { return ValueOf(std::log10(a)); }

CatalogueResult CubeRoot(Ext a, Ext, CatalogueState&) {
  // Below 2^63 the cube root in double is within far less than one half of the root, so the
  // whole numbers next to it are the candidates, and their cubes are exact: the extended cube
  // root, several times slower, is needed only above.
  constexpr Ext kCubesExact = 9223372036854775808.0L;
  if (a >= 0 && a < kCubesExact) {
    const Ext nearest = std::round(static_cast<Ext>(std::cbrt(static_cast<double>(a))));
    for (const Ext candidate : {nearest - 1, nearest, nearest + 1})
      if (candidate >= 0 && candidate * candidate * candidate == a) return ValueOf(candidate);
    return ValueOf(std::pow(a, Reciprocal(3)));
  }
  Ext n;
  if (IsCubeOf(a, n)) return ValueOf(n);
  return ValueOf(std::pow(a, Reciprocal(3)));
}

CatalogueResult Root(Ext a, Ext b, CatalogueState& state) {
  state.views.statusLine = state.messages[Msg::PleaseWait];
  if (b == 0) return ValueOf(a);
  return ValueOf(std::pow(a, Reciprocal(b)));
}

CatalogueResult Factorial(Ext a, Ext, CatalogueState& state) {
  // The count is a + 0,5 cut toward zero, kept as an extended value: no count, however large,
  // is converted to an integer type it might not fit.
  const Ext count = std::trunc(Add(a, 0.5L));
  state.views.statusLine = state.messages[Msg::FactorialOf] + CountText(count);
  if (std::isnan(count)) return ValueOf(count);
  // Every count from 1755 on overflows the product; the multiplication would fault there. Up
  // to 1754 it cannot, so the product needs no check.
  if (count > kLargestFactorialCount) Fail(FailureKind::Overflow);
  Ext product = 1;
  for (Ext factor = 2; factor <= count; ++factor) product *= factor;
  return ValueOf(product);
}

CatalogueResult ArcSine(Ext a, Ext, CatalogueState& state) {
  return ValueOf(FromRadians(std::asin(a), state));
}
CatalogueResult ArcCosine(Ext a, Ext, CatalogueState& state) {
  return ValueOf(FromRadians(std::acos(a), state));
}
CatalogueResult ArcTangent(Ext a, Ext, CatalogueState& state) {
  return ValueOf(FromRadians(std::atan(a), state));
}
CatalogueResult ArcCotangent(Ext a, Ext, CatalogueState& state) {
  return ValueOf(FromRadians(std::atan(Reciprocal(a)), state));
}
CatalogueResult ArcSecant(Ext a, Ext, CatalogueState& state) {
  return ValueOf(FromRadians(std::acos(Reciprocal(a)), state));
}
CatalogueResult ArcCosecant(Ext a, Ext, CatalogueState& state) {
  return ValueOf(FromRadians(std::asin(Reciprocal(a)), state));
}

CatalogueResult Sine(Ext a, Ext, CatalogueState& state) {
  return ValueOf(std::sin(Angle(a, state)));
}
CatalogueResult Cosine(Ext a, Ext, CatalogueState& state) {
  return ValueOf(std::cos(Angle(a, state)));
}
CatalogueResult Tangent(Ext a, Ext, CatalogueState& state) {
  return ValueOf(std::tan(Angle(a, state)));
}
CatalogueResult Cotangent(Ext a, Ext, CatalogueState& state) {
  return ValueOf(Reciprocal(std::tan(Angle(a, state))));
}
CatalogueResult Secant(Ext a, Ext, CatalogueState& state) {
  return ValueOf(Reciprocal(std::cos(Angle(a, state))));
}
CatalogueResult Cosecant(Ext a, Ext, CatalogueState& state) {
  return ValueOf(Reciprocal(std::sin(Angle(a, state))));
}
CatalogueResult HyperbolicSine(Ext a, Ext, CatalogueState& state) {
  return ValueOf(std::sinh(Angle(a, state)));
}
CatalogueResult HyperbolicCosine(Ext a, Ext, CatalogueState& state) {
  return ValueOf(std::cosh(Angle(a, state)));
}
CatalogueResult HyperbolicTangent(Ext a, Ext, CatalogueState& state) {
  return ValueOf(std::tanh(Angle(a, state)));
}
CatalogueResult HyperbolicCotangent(Ext a, Ext, CatalogueState& state) {
  return ValueOf(Reciprocal(std::tanh(Angle(a, state))));
}
CatalogueResult HyperbolicSecant(Ext a, Ext, CatalogueState& state) {
  return ValueOf(Reciprocal(std::cosh(Angle(a, state))));
}
CatalogueResult HyperbolicCosecant(Ext a, Ext, CatalogueState& state) {
  return ValueOf(Reciprocal(std::sinh(Angle(a, state))));
}

}  // namespace catalogue
}  // namespace veltox
