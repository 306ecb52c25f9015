#pragma once
// The five memory slots: each holds a number text or its own empty marker.

#include <array>
#include <optional>
#include <string>

namespace veltox {

struct MemorySlots {
  static constexpr int kSlots = 5;

  // "Слот #1" … "Слот #5"; i from 0.
  static std::string EmptyMarker(int i) { return "Слот #" + std::to_string(i + 1); }

  MemorySlots() {
    for (int i = 0; i < kSlots; ++i) texts[i] = EmptyMarker(i);
  }
  bool IsEmpty(int i) const { return texts[i] == EmptyMarker(i); }

  std::array<std::string, kSlots> texts;
  int selected = 0;  // from 0
  // The texts the memory file was last given to be written with, so the autosave can skip an
  // unchanged file; none until then, and none again when that write failed.
  std::optional<std::array<std::string, kSlots>> written;
};

}  // namespace veltox
