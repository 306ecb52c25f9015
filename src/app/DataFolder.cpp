/*
 * Chooses the data folder by trying things on the disk: an existing uninstaller settles it first,
 * then a trial file shows whether the program's folder can be written.
 */
#include "app/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace veltox {

bool CanWriteFolder(const QString& folder) {
  if (!QFileInfo(folder).isDir()) return false;
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".veltox-write-XXXXXX")));
  return probe.open();  // removed when probe goes out of scope
}

QString PortableDataFolder(const QString& programFolder, const QString& userFolder) {
  // Comes before the write test, because an installed folder may well be writable, for instance to
  // an administrator.
  if (QFileInfo::exists(QDir(programFolder).filePath(QString::fromLatin1(kUninstallerName))))
    return userFolder;
  return CanWriteFolder(programFolder) ? programFolder : userFolder;
}

QString DefaultDataFolder() {
  QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
#ifdef Q_OS_WIN
  return PortableDataFolder(QCoreApplication::applicationDirPath(), userFolder);
#else
  return userFolder;
#endif
}

}  // namespace veltox
