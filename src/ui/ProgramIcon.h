#pragma once
// The program's icon, drawn rather than loaded, so no file has to travel with the program. The
// Windows icon files (packaging/windows/*.ico, written by scripts/make-icons.sh) hold the same
// pictures for Explorer, which cannot ask the program.

#include <QIcon>
#include <QPixmap>

namespace veltox {

// A small calculator: a display above a keypad.
QPixmap ProgramPicture(int side);
// The same picture at the sizes it is shown at, sharp on screens scaled up to 2.
QIcon ProgramIcon();

// A sheet file: a page of records with the calculator on it.
QPixmap SheetFilePicture(int side);

}  // namespace veltox
