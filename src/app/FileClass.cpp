/*
 * Writes two values under the current user's classes on Windows and does nothing on other
 * platforms.
 */
#include "app/FileClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace veltox {

void RegisterSheetFileClass() {
#ifdef Q_OS_WIN
  // The per-user part of the classes root: no administrator rights needed.
  QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"),
                    QSettings::NativeFormat);
  const QString folder =
      QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
  const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
  // The last part "." is how QSettings names a key's default value.
  classes.setValue(QStringLiteral("Veltox_file/DefaultIcon/."),
                   folder + QStringLiteral("Other\\VX_ld.ico"));
  // Both paths are quoted, so spaces do not split them; Windows puts the sheet's path in for %1.
  classes.setValue(QStringLiteral("Veltox_file/shell/open/command/."),
                   QLatin1Char('"') + program + QStringLiteral("\" \"%1\""));
  classes.sync();
#endif
}

}  // namespace veltox
