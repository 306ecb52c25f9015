#pragma once
// What the settings dialog asks of the main window and the window shell: the settings moved
// between the fields and the store with the window's own position and font, the appearance
// applied, the restart, and a new font for the input field.

#include "core/StoredFont.h"

namespace veltox {

class SettingsHost {
 public:
  virtual ~SettingsHost() = default;
  virtual void ReadSettings() = 0;
  // False when the settings could not be written.
  virtual bool WriteSettings() = 0;
  virtual void ApplyAppearance() = 0;
  virtual void RestartProgram() = 0;
  // Applies the font to the input field at once and sets inputFieldGrowth from its new height.
  virtual void ChangeInputFont(const StoredFont& font) = 0;
};

}  // namespace veltox
