#include "core/ResultFormat.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"

namespace veltox {
namespace {

// A value as its 15-digit plain text shows it. The decimals are taken from that text rather
// than from the binary fraction v - trunc(v): the fraction of 12345,1 is 0,09999999999999964
// in the extended format, and cutting its digits would show 12345,09.
struct ShownDigits {
  bool negative;
  std::string integer;
  std::string fraction;  // without trailing zeros; empty for a whole number
};

// nullopt for magnitudes of 1E15 and more, whose standard text has an exponent.
std::optional<ShownDigits> SplitShown(long double v) {
  const std::string plain = PlainNumberText(std::fabs(v));
  const std::size_t comma = plain.find(',');
  ShownDigits s{v < 0, plain.substr(0, comma), {}};
  if (s.integer.size() > 15) return std::nullopt;
  if (comma != std::string::npos) s.fraction = plain.substr(comma + 1);
  return s;
}

std::string Join(const ShownDigits& s, const std::string& fraction, bool comma) {
  std::string text = s.negative ? "-" : "";
  text += s.integer;
  if (comma) {
    text += ',';
    text += fraction;
  }
  return text;
}

// Pads the decimals of a plain number text with zeros to exactly n, adding the comma if needed.
std::string PadDecimals(std::string text, int n) {
  if (text.find('E') != std::string::npos) return text;
  std::size_t comma = text.find(',');
  if (comma == std::string::npos) {
    comma = text.size();
    text += ',';
  }
  const std::size_t have = text.size() - comma - 1;
  if (have > static_cast<std::size_t>(n)) {
    text.resize(comma + 1 + static_cast<std::size_t>(n));
  } else {
    text.append(static_cast<std::size_t>(n) - have, '0');
  }
  return text;
}

}  // namespace

// Values of 1E15 and more in magnitude keep their standard text (for example «1,5E20») in the
// accounting and special types: within 15 significant digits they have no decimals to show,
// and an integer part in exponent form followed by decimals would not be a number text.
// "INF", "-INF" and "NAN" come back unchanged: they are results, not conversion failures. Precision
// types other than 1 and 2 are the standard type.
std::optional<std::string> FormatResultText(const std::string& text, const PrecisionSettings& p) {
  if (p.precisionType != 1 && p.precisionType != 2) return text;
  if (text == "INF" || text == "-INF" || text == "NAN") return text;
  long double v;
  if (ParseNumberText(text, v) != ParseStatus::Ok) return std::nullopt;
  const std::optional<ShownDigits> shown = SplitShown(v);
  if (!shown) return StandardNumberText(v);

  if (p.precisionType == 1) {
    // Cut, not rounded: 2,679 gives 2,67.
    std::string cents = shown->fraction.substr(0, 2);
    cents.resize(2, '0');
    return Join(*shown, cents, true);
  }

  const int n = std::clamp(p.decimalCount, 0, 99);
  std::string result;
  if (p.roundDecimals) {
    result = FixedPointText(v, std::min(n, 18));
  } else if (shown->fraction.empty()) {
    result = Join(*shown, {}, false);
  } else {
    result = Join(*shown, shown->fraction.substr(0, static_cast<std::size_t>(n)), true);
  }
  if (p.padWithZeros) result = PadDecimals(std::move(result), n);
  return result;
}

}  // namespace veltox
