#pragma once
// Qt's own texts in Russian: the file dialogs ("Папка:", "Имя файла:", "Сохранить") and
// whatever else Qt draws itself.

#include <QString>
#include <QStringList>

class QTranslator;

namespace veltox {

// Where Qt's translation may be: a "translations" folder beside a packaged program, then the
// folder of the Qt the program runs with (Debian's qt6-translations-l10n).
QStringList QtTranslationFolders();

// Loads qtbase_ru from the first folder that holds it; false when none does.
bool LoadQtTranslation(QTranslator& translator,
                       const QStringList& folders = QtTranslationFolders());

}  // namespace veltox
