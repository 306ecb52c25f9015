// The hot keys of the main window: every code of the table, and keys that must do nothing.

#include <gtest/gtest.h>

#include "core/KeyTable.h"

namespace veltox {
namespace {

struct KeyCase {
  int vk;
  Command command;
};

TEST(KeyTableTest, EveryHotKeyNamesItsCommand) {
  using enum Command;
  const KeyCase cases[] = {
      {8, Backspace},     {46, Backspace},   {13, Equals},
      {48, Digit0},       {96, Digit0},      {49, Digit1},
      {50, Digit2},       {51, Digit3},      {52, Digit4},
      {53, Digit5},       {54, Digit6},      {55, Digit7},
      {56, Digit8},       {57, Digit9},      {97, Digit1},
      {98, Digit2},       {99, Digit3},      {100, Digit4},
      {101, Digit5},      {102, Digit6},     {103, Digit7},
      {104, Digit8},      {105, Digit9},     {110, DecimalComma},
      {107, Plus},        {109, Minus},      {106, Multiply},
      {111, Divide},      {67, MemoryClear}, {68, SheetReturn},
      {70, BringToFront}, {73, IntegerPart}, {77, MemoryAdd},
      {80, Percent},      {81, SquareRoot},  {113, SquareRoot},
      {82, MemoryRecall}, {88, SheetEdit},   {90, RoundToHundredths},
  };
  for (const auto& c : cases) {
    const std::optional<Command> command = CommandForKey(c.vk);
    ASSERT_TRUE(command.has_value()) << "vk " << c.vk;
    EXPECT_EQ(*command, c.command) << "vk " << c.vk;
  }
}

TEST(KeyTableTest, OtherKeysDoNothing) {
  const int codes[] = {
      0,   -1,  7,   9,   12,  27,   // Tab, Clear, Esc
      32,  47,  58,  64,  65,  66,   // space, neighbours of the digits, A, B
      69,  71,  72,  74,  76,  78,   // E, G, H, J, L, N
      79,  83,  84,  86,  87,  89,   // O, S, T, V, W, Y
      91,  95,  108, 112, 114, 121,  // Win, Sleep, numeric-pad separator, F1, F3, F10
      186, 187, 188, 189, 190, 191,  // ; = , - . / of the main keyboard
      192, 219, 220, 221, 222, 256,
  };
  for (int vk : codes) EXPECT_FALSE(CommandForKey(vk).has_value()) << "vk " << vk;
}

}  // namespace
}  // namespace veltox
