// The hot keys of the main window: every code of the table, and keys that must do nothing.

#include <gtest/gtest.h>

#include <string>

#include "core/KeyTable.h"

namespace veltox {
namespace {

struct KeyCase {
  int vk;
  const char* name;
};

TEST(KeyTableTest, EveryHotKeyNamesItsButton) {
  const KeyCase cases[] = {
      {8, "sbbk"},     {46, "sbbk"},         {13, "sbravn"},       {48, "bNull1"},
      {96, "bNull1"},  {49, "b1"},           {50, "b2"},           {51, "b3"},
      {52, "b4"},      {53, "b5"},           {54, "b6"},           {55, "b7"},
      {56, "b8"},      {57, "b9"},           {97, "b1"},           {98, "b2"},
      {99, "b3"},      {100, "b4"},          {101, "b5"},          {102, "b6"},
      {103, "b7"},     {104, "b8"},          {105, "b9"},          {110, "bdecl"},
      {107, "sbplus"}, {109, "sbminus"},     {106, "sbumn"},       {111, "sbdel"},
      {67, "sbclear"}, {68, "LForm.Return"}, {70, "BringToFront"}, {73, "sbint"},
      {77, "sbmpl"},   {80, "sbprc"},        {81, "sbsqr"},        {113, "sbsqr"},
      {82, "sbmrc"},   {88, "LForm.Edit"},   {90, "sbokg"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyTableLookup(c.vk), c.name) << "vk " << c.vk;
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
  for (int vk : codes) EXPECT_EQ(KeyTableLookup(vk), "") << "vk " << vk;
}

}  // namespace
}  // namespace veltox
