#pragma once
// The sheet file class in the Windows registry: its icon and the command that opens a sheet
// with the program. Elsewhere the installer's desktop entry does this; nothing at run time.

namespace veltox {

// Failures (no rights, no registry) are ignored.
void RegisterSheetFileClass();

}  // namespace veltox
