#pragma once
// The two faces a window is checked in: the design face Tahoma, loaded from its files once
// for the test program, and the fallback the program uses where those files are missing.

#include <QApplication>
#include <QFont>
#include <QString>

#include "ui/UiFont.h"

namespace veltox::test {

// True when the Tahoma files were found and registered.
inline bool DesignFontLoaded() {
  static const bool loaded = !LoadDesignFontFiles().isEmpty();
  return loaded;
}

// Makes a face the program's font for as long as it lives; windows made meanwhile take it.
class ScopedProgramFont {
 public:
  explicit ScopedProgramFont(const FontChoice& choice) : saved_(QApplication::font()) {
    UseFont(choice);
  }
  ~ScopedProgramFont() { QApplication::setFont(saved_); }
  ScopedProgramFont(const ScopedProgramFont&) = delete;
  ScopedProgramFont& operator=(const ScopedProgramFont&) = delete;

 private:
  QFont saved_;
};

}  // namespace veltox::test
