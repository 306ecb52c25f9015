#pragma once
// The sheet window "Лист действий": one line per record, and the ways back into the sheet:
// return to a record, edit it in the dialog EditDialog, delete it. The list's selection is the
// only thing it keeps; when the sheet changed, the lines of the records that changed are set anew.
// Its controls by object name: kControls at the top of SheetWindow.cpp.

#include <QDialog>
#include <functional>
#include <vector>

#include "core/Calculator.h"
#include "ui/LazyWindow.h"
#include "windows/EditDialog.h"

class QListWidget;
class QToolButton;

namespace veltox {

class SheetWindow : public QDialog {
  Q_OBJECT

 public:
  explicit SheetWindow(Calculator& calc, EditDialog& editor, QWidget* parent = nullptr);
  // The edit dialog is built the first time this window needs it.
  SheetWindow(Calculator& calc, LazyWindow<EditDialog>& editor, QWidget* parent = nullptr);
  // ~QDialog still hides the window, which moves the focus: the application's focus signal
  // must no longer reach this object then.
  ~SheetWindow() override;

  // Rebuilds the list when the sheet changed since the last rebuild; the current record is
  // then the selected line.
  void Repaint();

  // Shared by the form and the list: D, F and X act here, every other key goes to the main
  // window's key handler.
  Q_INVOKABLE void KeyDown(int vk);
  // The window's position into sheetLeft and sheetTop; also for the main window's close query.
  void FormCloseQuery();

 Q_SIGNALS:
  void Changed();
  void KeyForMain(int vk);
  // F: the engineering window when it shows, else the main window.
  void BringToFrontRequested();
  // After a return to a record, the main window comes forward.
  void MainWindowRequested();

 public Q_SLOTS:
  void ListClick();
  void ReturnClick();
  void EditSelectedClick();
  void DeleteRecordClick();
  void CloseClick();
  // Escape belongs to the main window's keys, as every key does here.
  void reject() override {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SheetWindow(Calculator& calc, std::function<EditDialog*(bool make)> editor, QWidget* parent);
  template <typename Op>
  void Run(Op op);
  int SelectedLine() const;
  void Rebuild();

  Calculator& calc_;
  // The edit dialog, built when make is true; nullptr while it is not built.
  std::function<EditDialog*(bool make)> editor_;
  unsigned builtRevision_ = 0;
  bool built_ = false;
  // The records as the list's lines show them, one per line.
  std::vector<ExpressionRecord> shown_;
  QListWidget* List = nullptr;
  QToolButton* returnButton = nullptr;
  QToolButton* editButton = nullptr;
  QToolButton* deleteButton = nullptr;
  // The list is its window's focused control, as far as entering it goes.
  bool listEntered_ = false;
  QMetaObject::Connection focusConnection_;
};

}  // namespace veltox
