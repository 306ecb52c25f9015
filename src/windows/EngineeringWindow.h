#pragma once
// The engineering window "Инженерные функции": the functions of the catalogue as buttons, the
// constants pi and e, the angle unit, four views of the current number, and the constants list
// with its commands. It keeps no calculator state: its buttons feed the main window's numbers
// and run the evaluation step, and it paints the views, the status line and the unit from the
// model. While the edit dialog shows, its function buttons pick for that dialog instead.
// Its controls by object name: kControls at the top of EngineeringWindow.cpp.

#include <QDialog>
#include <QString>
#include <functional>

#include "core/Calculator.h"
#include "ui/LazyWindow.h"
#include "windows/EditDialog.h"

class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QLabel;

namespace veltox {

class EngineeringWindow : public QDialog {
  Q_OBJECT

 public:
  // What a function button does: a function of one number or of two (x^y), or the constant pi
  // or e.
  enum class Kind { OneOperand, TwoOperand, Pi, E };

  explicit EngineeringWindow(Calculator& calc, EditDialog& editor, QWidget* parent = nullptr);
  // The edit dialog is built the first time this window needs it.
  EngineeringWindow(Calculator& calc, LazyWindow<EditDialog>& editor, QWidget* parent = nullptr);

  void Repaint();

  // Every key goes to the main window's key handler, except F, which brings that window
  // forward.
  Q_INVOKABLE void KeyDown(int vk);
  // The window's position into engineeringLeft and engineeringTop; also for the main window's
  // close query.
  void FormCloseQuery();

 Q_SIGNALS:
  void Changed();
  void KeyForMain(int vk);
  void MainWindowRequested();
  // The constant dialogs, made after this window; main wires them.
  void AddConstRequested();
  void EditConstRequested(int slot);
  void FindConstRequested();

 public Q_SLOTS:
  // At the remembered position.
  void ShowEngineeringWindow();
  void AddConstantClick();  // "Добавить константу", and AddConst
  void FindConstantClick();
  void InsertConstantClick();  // "Вставить в выражение", and Vst
  void ConstantActionsClick();
  void MoveUpClick();
  void MoveDownClick();
  void EditSelectedClick();  // and a double click on the list
  void DeleteConstantClick();
  void SaveConstantListClick();
  void LoadConstantListClick();
  void DeleteAllConstantsClick();
  // Escape belongs to the main window's keys, as every key does here.
  void reject() override {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EngineeringWindow(Calculator& calc, std::function<EditDialog*(bool make)> editor,
                    QWidget* parent);
  template <typename Op>
  void Run(Op op);
  void FunctionClick(const std::string& action, Kind kind);
  // With the edit dialog open, a button has picked for it.
  void PickedForEditor();
  int SelectedLine() const;
  void BuildControls();
  void BuildMenu();

  Calculator& calc_;
  // The edit dialog, built when make is true; nullptr while it is not built.
  std::function<EditDialog*(bool make)> editor_;
  unsigned builtStoreRevision_ = 0;
  unsigned builtListRevision_ = 0;
  bool built_ = false;
  bool placed_ = false;  // opened at least once, so its position is the user's
  QRadioButton* degrees = nullptr;
  QRadioButton* radians = nullptr;
  QLineEdit* decimalView = nullptr;
  QLineEdit* binaryView = nullptr;
  QLineEdit* octalView = nullptr;
  QLineEdit* hexView = nullptr;
  QListWidget* constantList = nullptr;
  QPushButton* constantActionsButton = nullptr;
  QMenu* constantMenu = nullptr;
  QLabel* statusPanel_ = nullptr;
};

}  // namespace veltox
