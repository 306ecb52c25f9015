#pragma once
// The window "Прежние листы": the sheets the archive keeps, newest first, a filter over their
// expressions, and the ways to open one in place of the sheet on screen or delete one.
// Its controls by object name: kControls at the top of ArchiveWindow.cpp.

#include <QDialog>
#include <vector>

#include "core/Calculator.h"
#include "sheet/Archive.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace veltox {

class ArchiveWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ArchiveWindow(Calculator& calc, QWidget* parent = nullptr);

  // The colours of the scheme; the list is read only when the window opens or changes it.
  void Repaint();

 Q_SIGNALS:
  void Changed();

 public Q_SLOTS:
  // Reads the archive anew and shows the window in front.
  void ShowArchive();
  void OpenClick();
  void DeleteClick();
  void CloseClick();

 private:
  void ReadSheets();
  // The list from the sheets read, under the filter; the first line is selected.
  void Rebuild();
  // The sheet of the selected line; null when none is.
  const ArchiveSummary* Selected() const;

  Calculator& calc_;
  std::vector<ArchiveSummary> sheets_;
  std::vector<int> shown_;  // the sheets' indexes of the list's lines
  QLineEdit* filterField = nullptr;
  QListWidget* sheetList = nullptr;
  QPushButton* openButton = nullptr;
  QPushButton* deleteButton = nullptr;
};

}  // namespace veltox
