#pragma once
// 32-bit integers as the settings and the scheme files keep them in text.

#include <cstdint>
#include <optional>
#include <string_view>

namespace veltox {

enum class Radix { Decimal, DecimalOrHex };

// An optional sign and decimal digits, within the 32-bit range. With DecimalOrHex a text that
// starts with "0x", "0X" or "$" (after the sign) is read as up to eight hexadecimal digits, and
// values from 0x80000000 on are the negative ones they stand for ("$8000000F" is -2147483633).
// Anything else, blanks included, is no integer.
std::optional<std::int32_t> ParseInteger32(std::string_view text, Radix radix);

}  // namespace veltox
