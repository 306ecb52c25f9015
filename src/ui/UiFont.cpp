#include "ui/UiFont.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <cstdlib>
#include <string>
#endif

#include "ui/LoadedLibrary.h"

namespace veltox {

namespace {

struct Fallback {
  const char* family;
  int stretch;
};

// QFont counts stretch from the normal width. DejaVu Sans Condensed is 87 of it; at 83 it is
// squeezed by another 5 %, which brings its captions to Tahoma's widths.
constexpr Fallback kFallbacks[] = {
    {"DejaVu Sans Condensed", 83},
    {"Liberation Sans Narrow", 0},
    {"Arial", 0},
};

}  // namespace

QStringList DesignFontFolders() {
#ifdef Q_OS_WIN
  return {};
#else
  return {QStringLiteral("/usr/share/wine/fonts")};
#endif
}

QString LoadDesignFontFiles(const QStringList& folders) {
  for (const QString& folder : folders) {
    const QDir dir(folder);
    const QString regular = dir.filePath(QStringLiteral("tahoma.ttf"));
    if (!QFile::exists(regular)) continue;
    // Not tahomabd.ttf beside it: that file has the bold face's widths but the regular face's
    // strokes, so bold captions would look regular. Qt thickens the regular face instead.
    const int id = QFontDatabase::addApplicationFont(regular);
    if (id < 0) continue;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) return families.front();
  }
  return {};
}

FontChoice FallbackFont() {
  for (const Fallback& f : kFallbacks)
    if (QFontDatabase::hasFamily(QLatin1String(f.family)))
      return {QLatin1String(f.family), f.stretch};
  return {};
}

FontChoice ChooseDesignFont() {
  if (QFontDatabase::hasFamily(QLatin1String(kDesignFamily)))
    return {QLatin1String(kDesignFamily), 0};
  return FallbackFont();
}

void UseFont(const FontChoice& choice) {
  QFont f = QApplication::font();
  if (!choice.family.isEmpty()) f.setFamily(choice.family);
  f.setStretch(choice.stretch > 0 ? choice.stretch : int(QFont::AnyStretch));
  f.setStyleHint(QFont::SansSerif);
  QApplication::setFont(f);
}

FontConfigurationWarmUp::FontConfigurationWarmUp() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  const auto init = FunctionOfLoadedLibrary<int (*)()>("libfontconfig.so.1", "FcInit");
  if (!init) return;
  // Qt takes the desktop's launch id out of the environment while it connects to the display,
  // and fontconfig reads the environment meanwhile. Put last, its removal shifts no other
  // entry from under the reader.
  for (const char* name : kLaunchIdVariables) {
    if (const char* value = std::getenv(name)) {
      const std::string kept = value;
      unsetenv(name);
      setenv(name, kept.c_str(), 1);
    }
  }
  // fontconfig installs its configuration atomically: a use from Qt meanwhile is safe too.
  thread_.emplace([init] { init(); });
#endif
}

void UseDesignFont() {
  // The loaded file names its family, so the system's font list is only read where the file
  // is missing; reading it first would also make Qt read it again after the font is added.
  const QString loaded = LoadDesignFontFiles();
  UseFont(loaded.isEmpty() ? ChooseDesignFont() : FontChoice{loaded, 0});
}

}  // namespace veltox
