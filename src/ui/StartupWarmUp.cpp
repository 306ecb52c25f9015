#include "ui/StartupWarmUp.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

namespace veltox {

void LoadImageFormatPlugins() {
  // Asked for a kind by name, Qt asks every plugin before its own readers; Qt hands the plugins
  // it loads to the main thread.
  QBuffer nothing;
  QImageReader reader(&nothing, "png");
  reader.canRead();
}

void ReadFontList() { QFontDatabase::families(); }

}  // namespace veltox
