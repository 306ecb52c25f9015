#include "engineering/ConstantFiles.h"

// Placeholder until the constants files land.
namespace veltox {
void SaveConstants(const TMyconsts&, IniFile&, const std::string&) {}
bool LoadConstants(TMyconsts&, const IniFile&, Dialogs&, const MessageTable&) { return false; }
void ResolveNameCollisions(TMyconsts&, Dialogs&, const MessageTable&) {}
bool IsValidConstantName(const std::string&, Dialogs&, const MessageTable&) { return true; }
}  // namespace veltox
