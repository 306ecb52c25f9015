#pragma once
// Number texts: numbers travel through the calculator as text with the decimal comma and no
// thousands separators, read as 80-bit extended values.

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/CalcFailure.h"

namespace veltox {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the calculator needs the 80-bit extended format");

enum class ParseStatus { Ok, NotNumber, Overflow };

// No number text is longer (a longer text is not a number), so a text pasted or read from a
// file cannot make reading it cost without bound. The longest text a writer below gives, the
// plain text of the smallest denormal value, has under 5000 characters.
inline constexpr std::size_t kMaxNumberTextLength = 8192;

// Reads a number text: blanks, optional sign, digits, optional "," and digits, optional
// exponent (E/e, sign, digits, read until their value reaches 500), blanks. "," and "-," are 0;
// "" and "-" are not numbers, nor is a text over kMaxNumberTextLength. A value beyond the
// extended range is Overflow; one too small reads as 0.
ParseStatus ParseNumberText(std::string_view text, long double& value);
bool IsNumberText(std::string_view text);

// Reads a number text as ParseNumberText does; a text that does not read gives the failure it
// is reported as: Overflow beyond the extended range, Conversion for one that is no number.
std::optional<FailureKind> ReadNumber(std::string_view text, long double& value);
// The value of a number text, for a step that fails with it: throws CalcFailure of that kind.
long double NumberValue(std::string_view text);

// The standard number text: 15 significant digits (half away from zero, from an 18-digit
// expansion), plain for 0 and 0,0001 <= |v| < 1E15, exponent form otherwise; "INF", "-INF",
// "NAN" for values that are not finite; never "-0".
std::string StandardNumberText(long double value);

// The standard text written in plain notation whatever the magnitude (used for the digits of
// a fraction below 0,0001: 0,00001 gives "0,00001").
std::string PlainNumberText(long double value);

// "Rn,00" form: all integer digits, a comma and exactly two decimals; magnitudes of 1E18 and
// more like the standard text with up to 18 significant digits.
std::string TwoDecimalText(long double value);

// Fixed-point with the given number of decimals (0..18), half away from zero on at most
// 18 significant digits; 0 decimals gives no comma.
std::string FixedPointText(long double value, int decimals);

}  // namespace veltox
