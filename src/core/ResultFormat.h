#pragma once
// The shape of a shown result under the precision settings ("Точность").

#include <optional>
#include <string>

namespace veltox {

struct PrecisionSettings {
  int precisionType = 0;  // 0 standard, 1 accounting, 2 special
  int decimalCount = 99;  // decimals of the special type
  bool roundDecimals = false;
  bool padWithZeros = false;
};

// The formatted text of an evaluator's number text. nullopt when the text cannot be
// converted (the caller reports "#001" and shows that it failed).
std::optional<std::string> FormatResultText(const std::string& text, const PrecisionSettings& p);

}  // namespace veltox
