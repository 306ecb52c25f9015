#pragma once
// The shape of a shown result under the precision settings ("Точность").

#include <optional>
#include <string>

namespace veltox {

struct PrecisionSettings {
  int TipT = 0;    // 0 standard, 1 accounting, 2 special
  int kolvo = 99;  // decimals of the special type
  bool okg = false;
  bool dost = false;
};

// The formatted text of an evaluator's number text. nullopt when the text cannot be
// converted (the caller reports "#001" and shows that it failed).
std::optional<std::string> FormatResultText(const std::string& text, const PrecisionSettings& p);

}  // namespace veltox
