/*
 * Derives four texts from one value: the decimal view expands the exponent of the standard number
 * text, while the binary, octal and hexadecimal views write out the value cut to a signed 64-bit
 * integer.
 */
#include "engineering/NumberViews.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"

namespace veltox {

std::int64_t TruncateToInt64(long double value) {
  // 2^63 is exact in long double; anything at or beyond it does not fit.
  constexpr long double kLimit = 9223372036854775808.0L;
  // Checked before the cast, because converting a value outside the range is undefined behaviour;
  // -2^63 itself still fits and passes.
  if (!std::isfinite(value) || value >= kLimit || value < -kLimit) return INT64_MIN;
  return static_cast<std::int64_t>(value);
}

std::string BaseText(std::int64_t n, int base) {
  // Negated as unsigned, since the magnitude of INT64_MIN has no signed counterpart.
  std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  // Room for 64 binary digits and a sign, filled from the end backwards.
  char buf[66];
  int pos = sizeof buf;
  do {
    buf[--pos] = "0123456789ABCDEF"[m % base];
    m /= base;
  } while (m != 0);
  if (n < 0) buf[--pos] = '-';
  return std::string(buf + pos, sizeof buf - pos);
}

std::string DecimalExpansion(long double value) {
  std::string s = StandardNumberText(value);
  const auto e = s.find('E');
  if (e == std::string::npos) return s;
  std::string mantissa = s.substr(0, e);
  const int d = std::stoi(s.substr(e + 1));
  int f = 0;
  const auto comma = mantissa.find(',');
  if (comma != std::string::npos) {
    f = static_cast<int>(mantissa.size() - comma - 1);
    mantissa.erase(comma, 1);
  }
  // "1,5E3" has f = 1 and becomes "15" plus two zeros, "1500"; "-1,5E-3" becomes "-0," plus two
  // zeros plus "15", "-0,0015".
  if (d >= 0) return mantissa + std::string(std::max(0, d - f), '0');
  const bool negative = !mantissa.empty() && mantissa[0] == '-';
  const std::string digits = negative ? mantissa.substr(1) : mantissa;
  return (negative ? "-0," : "0,") + std::string(-d - 1, '0') + digits;
}

void ShowNumberViews(EngineeringViews& views, long double value) {
  views.dec = DecimalExpansion(value);
  if (!std::isfinite(value)) {
    views.bin = views.oct = views.hex = views.dec;
    return;
  }
  const std::int64_t n = TruncateToInt64(value);
  views.bin = BaseText(n, 2);
  views.oct = BaseText(n, 8);
  views.hex = BaseText(n, 16);
}

void ResetNumberViews(EngineeringViews& views) {
  views.dec = views.bin = views.oct = views.hex = "0";
}

}  // namespace veltox
