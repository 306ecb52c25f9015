/*
 * Reads a whole text as a 32-bit integer and gives nothing when characters are left over or the
 * value does not fit. The sign and hex prefix come off first; the magnitude is then read in 64
 * bits, so the range can be tested before narrowing.
 */
#include "settings/IntegerText.h"

#include <charconv>

namespace veltox {

std::optional<std::int32_t> ParseInteger32(std::string_view text, Radix radix) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (radix == Radix::DecimalOrHex) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
      base = 16;
      text.remove_prefix(2);
    } else if (text.starts_with("$")) {
      base = 16;
      text.remove_prefix(1);
    }
  }
  // from_chars would take a second sign.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, status] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    if (magnitude > 0xFFFFFFFFull) return std::nullopt;
    // Hex digits give the bit pattern: $FFFFFFFF is -1, and -$FFFFFFFF is 1. Negating unsigned
    // avoids overflow for $80000000.
    auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)) : value;
  }
  if (negative) {
    // The negative side reaches one further, so -2147483648 is accepted.
    if (magnitude > 2147483648ull) return std::nullopt;
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  }
  if (magnitude > 2147483647ull) return std::nullopt;
  return static_cast<std::int32_t>(magnitude);
}

}  // namespace veltox
