#pragma once
#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <optional>

#include "ui/StartupWarmUp.h"

namespace veltox {

// The face every window is laid out for.
inline constexpr char kDesignFamily[] = "Tahoma";

// A face and how far it is squeezed (QFont::setStretch; 0 leaves it as it is).
struct FontChoice {
  QString family;
  int stretch = 0;
};

// Where the design face's files may be on a system that has no Tahoma of its own: Debian's
// fonts-wine. Empty on Windows, where Tahoma is the system's.
QStringList DesignFontFolders();

// Registers the design face from the first folder that holds its file; such files are unknown
// to fontconfig, so Qt would never find them. The family the file holds, or empty when no face
// was added.
QString LoadDesignFontFiles(const QStringList& folders = DesignFontFolders());

// Where Tahoma is missing: a narrow face squeezed to about Tahoma's widths, so the captions
// keep inside their buttons. Empty when the system has none of them.
FontChoice FallbackFont();

// Tahoma when the system has it or its files could be loaded, else the fallback.
FontChoice ChooseDesignFont();

// Makes the choice the font of the whole program; windows made afterwards take it.
void UseFont(const FontChoice& choice);

// Picks the design face once for the whole program at start-up, loading its files first
// where they are needed. Matching a list of families for every font size would cost start-up
// a fontconfig search each.
void UseDesignFont();

// fontconfig reads its configuration and the system's font caches the first time it is used,
// which takes several milliseconds. Made before QApplication, this does that on a thread while
// Qt starts; Wait() before the first font is loaded. Nothing where Qt does not use fontconfig.
// What Qt removes from the environment while it starts.
inline constexpr const char* kLaunchIdVariables[] = {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"};

class FontConfigurationWarmUp {
 public:
  FontConfigurationWarmUp();
  void Wait() {
    if (thread_) thread_->Wait();
  }

 private:
  std::optional<StartupWarmUp> thread_;
};

// The design face at a pixel size.
inline QFont TahomaFont(int pixels, bool bold = false) {
  QFont f = QApplication::font();
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

// A speed button's caption colour, kept while the window is in the background.
inline QPalette TintedPalette(QPalette base, const QColor& text) {
  base.setColor(QPalette::Active, QPalette::ButtonText, text);
  base.setColor(QPalette::Inactive, QPalette::ButtonText, text);
  return base;
}

}  // namespace veltox
