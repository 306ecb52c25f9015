// Every engineering action on a few hundred random arguments against a reference in MPFR: the
// catalogue's formulas with each extended step rounded to a 64-bit mantissa and the library
// function itself exact. The shown text must match the reference's 15 digits to within one unit
// of the last.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engineering/OperationEvaluator.h"
#include "support/EvalText.h"
#include "support/RecordingDialogs.h"

namespace veltox {
namespace {

// Pairs argument generators with reference functions, and for each pair draws arguments, lets the
// evaluator show its result as text and computes the same result in MPFR. Both results become a
// Digits value, a 15-digit integer with a decimal exponent, so the comparison is integer
// arithmetic. The references calculate in kExact registers and call RoundToExtended after the
// steps that are to carry an extended rounding error; a last step may stay unrounded, since
// ReadReference rounds to 15 digits anyway. The rounding limits the mantissa and not the exponent,
// so the argument ranges must keep results inside the extended range.
constexpr mpfr_prec_t kExact = 320;  // far beyond what 15 digits of these results need
constexpr mpfr_prec_t kExtended = 64;

// An MPFR number that frees itself.
class Big {
 public:
  // mpfr_init2 leaves the value NaN, so a Big must be set before it is read.
  explicit Big(mpfr_prec_t precision = kExact) { mpfr_init2(x_, precision); }
  // A copied mpfr_t would share its digits with the original, and both destructors would free
  // them.
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  ~Big() { mpfr_clear(x_); }
  mpfr_ptr get() { return x_; }
  // Lets a Big stand directly as an argument of MPFR functions. Macros that apply -> to their
  // argument, such as mpfr_sgn, do not trigger the conversion and need get().
  operator mpfr_ptr() { return x_; }

 private:
  mpfr_t x_;
};

// x rounded to the extended format, as an extended step of the program leaves it; x keeps its
// own precision for the exact steps that follow.
void RoundToExtended(mpfr_ptr x) {
  // The detour through a 64-bit number does the rounding. Copying back is exact, because x has at
  // least 64 bits.
  Big rounded(kExtended);
  mpfr_set(rounded, x, MPFR_RNDN);
  mpfr_set(x, rounded, MPFR_RNDN);
}

void SetExtended(mpfr_ptr x, long double v) { mpfr_set_ld(x, v, MPFR_RNDN); }

// The catalogue's constants, derived here from their definitions rather than their bits.
struct Constants {
  Big pd{kExtended};  // the double nearest to pi
  Big r{kExtended};   // 1 / Pd
  Big d{kExtended};   // 1 / 180
  Big t{kExtended};   // 1 / 10
  Big e{kExtended};   // e
  Big third{kExtended};
  Constants() {
    // Pi is rounded to 53 bits first and then widened without change. Rounding it straight to 64
    // bits would give a closer pi and different last digits in the conversions.
    Big pi53(53);
    mpfr_const_pi(pi53, MPFR_RNDN);
    mpfr_set(pd, pi53, MPFR_RNDN);
    // Uses the pd set just above, so r carries the error of the 53-bit pi as well as its own
    // rounding.
    mpfr_ui_div(r, 1, pd, MPFR_RNDN);
    mpfr_set_ui(d, 1, MPFR_RNDN);
    mpfr_div_ui(d, d, 180, MPFR_RNDN);
    mpfr_set_ui(t, 1, MPFR_RNDN);
    mpfr_div_ui(t, t, 10, MPFR_RNDN);
    Big one;
    mpfr_set_ui(one, 1, MPFR_RNDN);
    mpfr_exp(e, one, MPFR_RNDN);
    mpfr_set_ui(third, 1, MPFR_RNDN);
    mpfr_div_ui(third, third, 3, MPFR_RNDN);
  }
};

// Built at the first call and shared from then on. The reference is not const because Big converts
// to mpfr_ptr only when it is not const; callers must treat the values as read-only.
Constants& K() {
  static Constants constants;
  return constants;
}

// Each step of the degree conversions rounded to extended.
void DegreesToRadians(mpfr_ptr x) {
  // Multiplies by pi first and by the rounded 1/180 second. Dividing by 180, or swapping the
  // steps, would round differently.
  mpfr_mul(x, x, K().pd, MPFR_RNDN);
  RoundToExtended(x);
  mpfr_mul(x, x, K().d, MPFR_RNDN);
  RoundToExtended(x);
}

void RadiansToDegrees(mpfr_ptr x) {
  mpfr_mul_ui(x, x, 180, MPFR_RNDN);
  RoundToExtended(x);
  mpfr_mul(x, x, K().r, MPFR_RNDN);
  RoundToExtended(x);
}

// 1 / x as the reciprocal functions divide: a step of its own, rounded to extended.
void ExtendedReciprocal(mpfr_ptr x) {
  // Zero gives infinity here, which the test reports as an argument outside the range.
  mpfr_ui_div(x, 1, x, MPFR_RNDN);
  RoundToExtended(x);
}

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using Reference = std::function<void(mpfr_ptr out, long double a, long double b, bool degrees)>;

// Converts the argument to radians before f and takes the reciprocal after it. With mpfr_tan and
// reciprocal set, 30 degrees becomes 0.5236, then 0.57735, then 1.73205.
Reference Direct(MpfrFunction f, bool reciprocal) {
  return [f, reciprocal](mpfr_ptr out, long double a, long double, bool degrees) {
    SetExtended(out, a);
    if (degrees) DegreesToRadians(out);
    f(out, out, MPFR_RNDN);
    if (reciprocal) {
      RoundToExtended(out);  // the library's value, an extended number
      ExtendedReciprocal(out);
    }
  };
}

// Mirrors Direct: the reciprocal is taken before f, and the angle is converted after it. With
// mpfr_acos and ofReciprocal set, 2 in degrees becomes 0.5, then 1.0472 radians, then 60.
Reference Inverse(MpfrFunction f, bool ofReciprocal) {
  return [f, ofReciprocal](mpfr_ptr out, long double a, long double, bool degrees) {
    SetExtended(out, a);
    if (ofReciprocal) ExtendedReciprocal(out);
    f(out, out, MPFR_RNDN);
    if (degrees) {
      RoundToExtended(out);
      RadiansToDegrees(out);
    }
  };
}

Reference Exact(MpfrFunction f) {
  return [f](mpfr_ptr out, long double a, long double, bool) {
    SetExtended(out, a);
    f(out, out, MPFR_RNDN);
  };
}

// base ^ a with the base an exact extended value.
Reference PowerOf(std::function<void(mpfr_ptr)> base) {
  return [base](mpfr_ptr out, long double a, long double, bool) {
    // The exponent needs its own register, because base writes into out.
    Big exponent;
    SetExtended(exponent, a);
    base(out);
    mpfr_pow(out, out, exponent, MPFR_RNDN);
  };
}

// Tries whole roots first, so that a perfect cube gives a whole number, and otherwise raises x to
// the rounded 1/3. For 27 the candidates are 2, 3 and 4, and 3 matches; for 28 none does and the
// power is used.
void ReferenceCubeRoot(mpfr_ptr out, long double a, long double, bool) {
  Big x, candidate, cube;
  SetExtended(x, a);
  mpfr_cbrt(candidate, x, MPFR_RNDN);
  mpfr_round(candidate, candidate);
  mpfr_sub_ui(candidate, candidate, 1, MPFR_RNDN);
  // The candidate advances in the loop header, so the continue below moves on to the next one as
  // well.
  for (int i = 0; i < 3; ++i, mpfr_add_ui(candidate, candidate, 1, MPFR_RNDN)) {
    // An x whose cube root rounds to 0 starts at candidate -1.
    if (mpfr_sgn(candidate.get()) < 0) continue;
    // Squares, rounds, multiplies and rounds again, in the order CubeRootArguments builds n * n *
    // n. A cube too long for 64 bits therefore matches its rounded argument.
    mpfr_mul(cube, candidate, candidate, MPFR_RNDN);
    RoundToExtended(cube);
    mpfr_mul(cube, cube, candidate, MPFR_RNDN);
    RoundToExtended(cube);
    if (mpfr_equal_p(cube, x)) {
      mpfr_set(out, candidate, MPFR_RNDN);
      return;
    }
  }
  mpfr_pow(out, x, K().third, MPFR_RNDN);
}

void ReferenceRoot(mpfr_ptr out, long double a, long double b, bool) {
  Big exponent;
  SetExtended(exponent, b);
  // The root is a power with the rounded 1/b as exponent, so b must not be 0; RootArguments keeps
  // its magnitude at 0.05 or more.
  ExtendedReciprocal(exponent);
  SetExtended(out, a);
  mpfr_pow(out, out, exponent, MPFR_RNDN);
}

void ReferenceFactorial(mpfr_ptr out, long double a, long double, bool) {
  Big count(kExtended);
  SetExtended(count, a);
  // Adding 0.5 and truncating rounds to the nearest whole number: 4.5 becomes 5 and gives 120. For
  // -5 the count is -4, the loop does not run and the result is 1.
  mpfr_add_d(count, count, 0.5, MPFR_RNDN);  // an extended sum
  mpfr_trunc(count, count);
  const long n = mpfr_get_si(count, MPFR_RNDZ);
  mpfr_set_ui(out, 1, MPFR_RNDN);
  // Multiplies upwards from 1 with a rounding after each factor; another order could end in other
  // last digits.
  for (long i = 1; i <= n; ++i) {
    mpfr_mul_si(out, out, i, MPFR_RNDN);
    RoundToExtended(out);
  }
}

// A text's 15 significant digits as an integer and the decimal exponent of the first one.
struct Digits {
  bool negative = false;
  bool zero = false;
  std::int64_t mantissa = 0;  // 10^14 <= mantissa < 10^15 unless zero
  // The value is mantissa × 10^(exponent - 14), with the sign kept apart: -0,00123 is negative,
  // mantissa 123000000000000, exponent -3.
  long exponent = 0;
};

// Reads the standard number text: plain ("-0,00123", "1024") or exponent form ("1,5E-20").
bool ReadShown(const std::string& text, Digits& d) {
  std::string s = text;
  long exp10 = 0;
  if (const auto e = s.find('E'); e != std::string::npos) {
    exp10 = std::strtol(s.c_str() + e + 1, nullptr, 10);
    s.resize(e);
  }
  if (!s.empty() && s[0] == '-') {
    d.negative = true;
    s.erase(0, 1);
  }
  const auto comma = s.find(',');
  const long intDigits = static_cast<long>(comma == std::string::npos ? s.size() : comma);
  std::string digits;
  for (char c : s) {
    if (c == ',') continue;
    // Text that is no number, such as a message, fails here and counts as a mismatch.
    if (c < '0' || c > '9') return false;
    digits += c;
  }
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.zero = true;
    return true;
  }
  // For 0,00123 the digits are 000123, with one before the comma and three leading zeros: 0 + 1 -
  // 1 - 3 = -3. For 1024 it is 4 - 1 = 3.
  d.exponent = exp10 + intDigits - 1 - static_cast<long>(first);
  digits = digits.substr(first);
  if (digits.size() > 15) return false;
  // Padding brings short texts to the common scale: 1024 becomes 102400000000000.
  digits.resize(15, '0');
  d.mantissa = std::stoll(digits);
  return true;
}

// Needs a finite number, since the text of NaN or infinity has no digits for stoll; the test
// asserts this first.
Digits ReadReference(mpfr_ptr x) {
  Digits d;
  if (mpfr_zero_p(x)) {
    d.zero = true;
    return d;
  }
  mpfr_exp_t exp10 = 0;
  char* text = mpfr_get_str(nullptr, &exp10, 10, 15, x, MPFR_RNDN);
  std::string s = text;
  mpfr_free_str(text);
  if (s[0] == '-') {
    d.negative = true;
    s.erase(0, 1);
  }
  d.mantissa = std::stoll(s);
  // mpfr_get_str puts the decimal point before the first digit, Digits after it. For 1024 it gives
  // exponent 4, stored as 3.
  d.exponent = static_cast<long>(exp10) - 1;
  return d;
}

// Within one unit of the reference's 15th digit, across a change of exponent too.
bool WithinOneUnit(const Digits& shown, const Digits& reference) {
  if (shown.zero || reference.zero) return shown.zero && reference.zero;
  if (shown.negative != reference.negative) return false;
  const long low = std::min(shown.exponent, reference.exponent);
  if (std::max(shown.exponent, reference.exponent) - low > 1) return false;
  // Brings both mantissas to the lower exponent; the result stays below 10^16 and fits 64 bits.
  // Shown 9,99999999999999 against a reference of 10 compares 999999999999999 with
  // 1000000000000000, a difference of 1.
  const auto scaled = [low](const Digits& d) { return d.mantissa * (d.exponent > low ? 10 : 1); };
  // One unit of the reference's last digit counts 10 when the reference has the higher exponent.
  const std::int64_t unit = reference.exponent > low ? 10 : 1;
  return std::llabs(scaled(shown) - scaled(reference)) <= unit;
}

std::string Describe(const Digits& d) {
  std::ostringstream out;
  if (d.zero) return "0";
  out << (d.negative ? "-" : "") << d.mantissa << "e" << d.exponent - 14;
  return out.str();
}

// ---- arguments ----

using Rng = std::mt19937_64;

long double Uniform(Rng& rng, long double low, long double high) {
  return std::uniform_real_distribution<long double>(low, high)(rng);
}

// sign × 10^u with u uniform: spread over many magnitudes.
long double Spread(Rng& rng, long double lowExp, long double highExp, bool bothSigns) {
  const long double magnitude = std::pow(10.0L, Uniform(rng, lowExp, highExp));
  // The sign takes a draw from rng only when bothSigns is set.
  return bothSigns && (rng() & 1) != 0 ? -magnitude : magnitude;
}

struct Arguments {
  long double a;
  long double b;
};
using Generator = std::function<Arguments(Rng&)>;

Generator OneOf(std::function<long double(Rng&)> a) {
  return [a](Rng& rng) { return Arguments{a(rng), 0}; };
}
Generator UniformA(long double low, long double high) {
  return OneOf([low, high](Rng& rng) { return Uniform(rng, low, high); });
}
Generator SpreadA(long double lowExp, long double highExp, bool bothSigns) {
  return OneOf([=](Rng& rng) { return Spread(rng, lowExp, highExp, bothSigns); });
}

// Half spread values, half cubes of whole numbers (exact below 2^21, rounded above).
Arguments CubeRootArguments(Rng& rng) {
  // Arguments stay positive, because mpfr_pow gives NaN for a negative base with a fractional
  // exponent.
  if ((rng() & 1) != 0) return {Spread(rng, -4900, 4900, false), 0};
  const long double n = std::floor(Spread(rng, 0, 9, false));
  return {n * n * n, 0};
}

Arguments PowerArguments(Rng& rng) {
  // A quarter of the bases are negative whole numbers, paired with whole exponents so that the
  // power is real.
  if ((rng() % 4) == 0)
    return {-std::floor(Uniform(rng, 1, 1000)), std::round(Uniform(rng, -30, 30))};
  // The extremes reach 10^(100 × 40) = 10^4000, still inside the extended range.
  return {Spread(rng, -100, 100, false), Uniform(rng, -40, 40)};
}

Arguments RootArguments(Rng& rng) {
  long double b = Uniform(rng, 0.05L, 20);
  if ((rng() & 1) != 0) b = -b;
  return {Spread(rng, -100, 100, false), b};
}

struct AccuracyCase {
  // Also feeds the seed, so renaming a case changes its arguments. googletest allows letters,
  // digits and underscores here.
  const char* name;  // for the test's name
  const char* action;
  bool degrees;
  // When false, the unit is left out of the test's name and message, though degrees still sets the
  // angle flag.
  bool usesUnit;
  Generator arguments;
  Reference reference;
};

void PrintTo(const AccuracyCase& c, std::ostream* out) {
  *out << '"' << c.action << '"' << (c.usesUnit ? (c.degrees ? " in degrees" : " in radians") : "");
}

// Multiplies by the rounded 1/10 instead of dividing by 10, so the error of that constant is
// included.
void SetTenth(mpfr_ptr out, long double a) {
  SetExtended(out, a);
  mpfr_mul(out, out, K().t, MPFR_RNDN);
}

std::vector<AccuracyCase> Cases() {
  const auto ext = [](long double v) { return [v](mpfr_ptr x) { SetExtended(x, v); }; };
  std::vector<AccuracyCase> cases = {
      {"mod", "mod", true, false, SpreadA(-300, 300, true),
       [](mpfr_ptr out, long double a, long double, bool) {
         SetExtended(out, a);
         mpfr_abs(out, out, MPFR_RNDN);
       }},
      {"tenth", "x/10", true, false, SpreadA(-4000, 4000, true),
       [](mpfr_ptr out, long double a, long double, bool) { SetTenth(out, a); }},
      {"ten_times", "x*10", true, false, SpreadA(-4000, 4000, true),
       [](mpfr_ptr out, long double a, long double, bool) {
         SetExtended(out, a);
         mpfr_mul_ui(out, out, 10, MPFR_RNDN);
       }},
      {"cube", "x^3", true, false, SpreadA(-1000, 1000, true),
       [](mpfr_ptr out, long double a, long double, bool) {
         // x is kept apart because out holds the square while x is needed once more.
         Big x;
         SetExtended(x, a);
         mpfr_mul(out, x, x, MPFR_RNDN);
         RoundToExtended(out);
         mpfr_mul(out, out, x, MPFR_RNDN);
       }},
      {"ten_to", "10^x", true, false, UniformA(-4900, 4900), PowerOf(ext(10))},
      {"power", "x^y", true, false, PowerArguments,
       [](mpfr_ptr out, long double a, long double b, bool) {
         Big exponent;
         SetExtended(exponent, b);
         SetExtended(out, a);
         mpfr_pow(out, out, exponent, MPFR_RNDN);
       }},
      {"pi_to", "pi^x", true, false, UniformA(-9000, 9000),
       PowerOf([](mpfr_ptr x) { mpfr_set(x, K().pd, MPFR_RNDN); })},
      {"e_to", "e^x", true, false, UniformA(-11000, 11000),
       PowerOf([](mpfr_ptr x) { mpfr_set(x, K().e, MPFR_RNDN); })},
      {"two_to", "2^x", true, false, UniformA(-16000, 16000), PowerOf(ext(2))},
      {"tograd", "tograd", true, false, SpreadA(-4000, 4000, true),
       [](mpfr_ptr out, long double a, long double, bool) {
         SetExtended(out, a);
         RadiansToDegrees(out);
       }},
      {"torad", "torad", false, false, SpreadA(-4000, 4000, true),
       [](mpfr_ptr out, long double a, long double, bool) {
         SetExtended(out, a);
         DegreesToRadians(out);
       }},
      {"log", "log", true, false, SpreadA(-4900, 4900, false), Exact(mpfr_log)},
      {"exp", "exp", true, false, UniformA(-11000, 11000), Exact(mpfr_exp)},
      {"lg10", "lg10", true, false, SpreadA(-4900, 4900, false), Exact(mpfr_log10)},
      {"cube_root", "sqr^3", true, false, CubeRootArguments, ReferenceCubeRoot},
      {"root", "sqr^y", true, false, RootArguments, ReferenceRoot},
      {"factorial", "n!", true, false, UniformA(-5, 1754.4L), ReferenceFactorial},
  };
  struct Trig {
    const char* name;
    const char* action;
    Generator degrees;
    Generator radians;
    Reference reference;
  };
  const Generator unit = UniformA(-1, 1);
  const Generator wide = SpreadA(-30, 30, true);
  // Magnitudes from 1 upwards, so the reciprocal falls within -1 to 1, where mpfr_acos and
  // mpfr_asin are defined.
  const Generator outside = SpreadA(0, 30, true);
  const Trig trig[] = {
      {"asin", "asin", unit, unit, Inverse(mpfr_asin, false)},
      {"acos", "acos", unit, unit, Inverse(mpfr_acos, false)},
      {"atg", "atg", wide, wide, Inverse(mpfr_atan, false)},
      {"actg", "actg", wide, wide, Inverse(mpfr_atan, true)},
      {"asc", "asc", outside, outside, Inverse(mpfr_acos, true)},
      {"acsc", "acsc", outside, outside, Inverse(mpfr_asin, true)},
      {"sin", "sin", UniformA(-720, 720), UniformA(-20, 20), Direct(mpfr_sin, false)},
      {"cos", "cos", UniformA(-720, 720), UniformA(-20, 20), Direct(mpfr_cos, false)},
      {"tg", "tg", UniformA(-720, 720), UniformA(-20, 20), Direct(mpfr_tan, false)},
      {"ctg", "ctg", UniformA(-720, 720), UniformA(-20, 20), Direct(mpfr_tan, true)},
      {"sc", "sc", UniformA(-720, 720), UniformA(-20, 20), Direct(mpfr_cos, true)},
      {"csc", "csc", UniformA(-720, 720), UniformA(-20, 20), Direct(mpfr_sin, true)},
      {"sinh", "sinh", UniformA(-600000, 600000), UniformA(-11000, 11000),
       Direct(mpfr_sinh, false)},
      {"cosh", "cosh", UniformA(-600000, 600000), UniformA(-11000, 11000),
       Direct(mpfr_cosh, false)},
      {"tgh", "tgh", UniformA(-300, 300), UniformA(-5, 5), Direct(mpfr_tanh, false)},
      {"ctgh", "ctgh", UniformA(-300, 300), UniformA(-5, 5), Direct(mpfr_tanh, true)},
      {"sch", "sch", UniformA(-600000, 600000), UniformA(-11000, 11000), Direct(mpfr_cosh, true)},
      {"csch", "csch", UniformA(-600000, 600000), UniformA(-11000, 11000), Direct(mpfr_sinh, true)},
  };
  // Each entry becomes two cases with the same name; the suffix added at instantiation keeps the
  // test names unique.
  for (const Trig& t : trig) {
    cases.push_back({t.name, t.action, true, true, t.degrees, t.reference});
    cases.push_back({t.name, t.action, false, true, t.radians, t.reference});
  }
  return cases;
}

class CatalogueAccuracyTest : public ::testing::TestWithParam<AccuracyCase> {};

TEST_P(CatalogueAccuracyTest, MatchesTheReferenceToFifteenDigits) {
  const AccuracyCase& c = GetParam();
  constexpr int kArguments = 300;
  test::EvaluatorSetup evaluator;
  // The same arguments on every run and every platform, different for each function.
  std::uint64_t seed = c.degrees ? 1469598103934665603ULL : 1099511628211ULL;
  // Mixes the name into the seed byte by byte; the unsigned overflow wraps by definition.
  for (const char* p = c.name; *p != 0; ++p)
    seed = (seed ^ static_cast<unsigned char>(*p)) * 1099511628211ULL;
  Rng rng(seed);
  int mismatches = 0;
  for (int i = 0; i < kArguments; ++i) {
    const Arguments args = c.arguments(rng);
    evaluator.angleFlag = c.degrees ? 1 : 0;
    const std::string shown = evaluator.Eval(args.a, c.action, args.b);
    Big reference;
    c.reference(reference, args.a, args.b, c.degrees);
    // Ends this case on NaN or infinity before ReadReference would try to read it.
    ASSERT_TRUE(mpfr_number_p(reference)) << "argument outside the tested range: " << args.a;
    Digits shownDigits;
    const Digits referenceDigits = ReadReference(reference);
    if (!ReadShown(shown, shownDigits) || !WithinOneUnit(shownDigits, referenceDigits)) {
      // Prints the first five mismatches in full but goes on counting the rest for the check after
      // the loop.
      if (++mismatches <= 5) {
        ADD_FAILURE() << c.action << " of " << static_cast<double>(args.a) << ", "
                      << static_cast<double>(args.b) << " shows " << shown << ", the reference is "
                      << Describe(referenceDigits);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_TRUE(evaluator.dialogs.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryAction, CatalogueAccuracyTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<AccuracyCase>& test) {
                           if (!test.param.usesUnit) return std::string(test.param.name);
                           return std::string(test.param.name) +
                                  (test.param.degrees ? "_degrees" : "_radians");
                         });

}  // namespace
}  // namespace veltox
