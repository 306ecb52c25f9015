/*
 * Finds and loads the Russian catalogue for Qt's own texts, trying the folders in order until one
 * load succeeds.
 */
#include "app/QtTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace veltox {

QStringList QtTranslationFolders() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

// Loading is not installing: the caller still has to hand the translator to the application.
bool LoadQtTranslation(QTranslator& translator, const QStringList& folders) {
  // The program speaks Russian whatever the user's locale.
  for (const QString& folder : folders)
    if (translator.load(QStringLiteral("qtbase_ru"), folder)) return true;
  return false;
}

}  // namespace veltox
