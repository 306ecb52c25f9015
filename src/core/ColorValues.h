#pragma once
// Colour values as the settings and the scheme files hold them: red in the lowest byte, then
// green, then blue. A value with the top bit set names a system colour by its index in the
// lowest byte; the platform resolves it when it draws.

#include <cstdint>
#include <span>

namespace veltox {

inline constexpr std::int32_t kSystemColorFlag = static_cast<std::int32_t>(0x80000000u);
inline constexpr std::int32_t kButtonFaceColor = kSystemColorFlag | 15;  // -2147483633
inline constexpr std::int32_t kWindowTextColor = kSystemColorFlag | 8;   // -2147483640
inline constexpr std::int32_t kButtonTextColor = kSystemColorFlag | 18;  // -2147483630

inline constexpr std::int32_t kBlack = 0;
inline constexpr std::int32_t kMaroon = 128;
inline constexpr std::int32_t kGreen = 32768;
inline constexpr std::int32_t kBlue = 16711680;

constexpr bool IsSystemColor(std::int32_t value) {
  return (static_cast<std::uint32_t>(value) & 0xFF000000u) == 0x80000000u;
}
constexpr int SystemColorIndex(std::int32_t value) { return value & 0xFF; }
constexpr std::int32_t SystemColor(int index) { return kSystemColorFlag | (index & 0xFF); }
constexpr int RedOf(std::int32_t value) { return value & 0xFF; }
constexpr int GreenOf(std::int32_t value) { return (value >> 8) & 0xFF; }
constexpr int BlueOf(std::int32_t value) { return (value >> 16) & 0xFF; }
constexpr std::int32_t RgbColor(int red, int green, int blue) {
  return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

struct NamedColor {
  std::int32_t value;
  const char* name;
};

// What the colour boxes offer, in their order: the sixteen standard colours, the extended set,
// then the system colours.
std::span<const NamedColor> StandardColors();
std::span<const NamedColor> ExtendedColors();
std::span<const NamedColor> SystemColors();
// The name of a listed colour; nullptr for any other value.
const char* ColorName(std::int32_t value);

}  // namespace veltox
