#pragma once
// The program's icon, drawn rather than loaded, so no file has to travel with the program.

#include <QIcon>
#include <QPixmap>

namespace veltox {

// A small calculator: a display above a keypad.
QPixmap ProgramPicture(int side);
QIcon ProgramIcon();

}  // namespace veltox
