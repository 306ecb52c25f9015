#pragma once
// The decimal, binary, octal and hexadecimal views of the current number.

#include <cstdint>
#include <string>

#include "core/EngineeringViews.h"

namespace veltox {

// Truncates toward zero; a value outside the signed 64-bit range (or not finite) gives -2^63.
std::int64_t TruncateToInt64(long double value);
// Digits of |n| in the base (2..16), "A".."F" above 9, a leading "-" when n is negative.
std::string BaseText(std::int64_t n, int base);
// The standard number text written out without an exponent.
std::string DecimalExpansion(long double value);
// All four views of the value; a value that is not finite shows its text ("NAN", "INF",
// "-INF") in every view, since it has no integer part to write in a base.
void ShowNumberViews(EngineeringViews& views, long double value);
// All four views back to "0", as after a clear.
void ResetNumberViews(EngineeringViews& views);

}  // namespace veltox
