#pragma once
// The search dialog "Найти константу +": finds constants by name or value, lists copies of
// them, and lets the user insert a found name into the input field or edit a found constant.
// The results and the search's progress live in the model; the dialog shows them.
// (The window class keeps its established name, ConstantSearchDialog.)
// Its controls by object name: kControls at the top of ConstantSearchDialog.cpp.

#include <QDialog>
#include <QElapsedTimer>

#include "core/Calculator.h"
#include "windows/AddConstantDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace veltox {

class ConstantSearchDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ConstantSearchDialog(Calculator& calc, AddConstantDialog& editor,
                                QWidget* parent = nullptr);

  void Repaint();

  // Modal, without blocking the caller (the script mode goes on driving it).
  void ShowSearch();

 Q_SIGNALS:
  void Changed();

 public Q_SLOTS:
  void FindButtonClick();
  void StopButtonClick();
  void InsertButtonClick();
  void EditButtonClick();  // and a double click on the list
  void ClearListClick();
  void ExitButtonClick();
  // The close box and Escape too.
  void reject() override;

 private:
  template <typename Op>
  void Run(Op op);
  // Between two constants of a search: shows the progress and handles pending input.
  void SearchStep();
  void PaintStatus();
  int SelectedLine() const;

  Calculator& calc_;
  AddConstantDialog& editor_;
  unsigned builtRevision_ = 0;
  bool built_ = false;
  QElapsedTimer sinceShown_;  // since the search's progress was last painted
  QRadioButton* byValue_ = nullptr;
  QRadioButton* partOfField_ = nullptr;
  QLineEdit* FindEdit = nullptr;
  QProgressBar* progressBar = nullptr;
  QListWidget* constantList = nullptr;
  QPushButton* FindButton = nullptr;
  QPushButton* StopButton = nullptr;
  QPushButton* editButton = nullptr;
  QPushButton* clearButton_ = nullptr;
  QLabel* statusPanel_ = nullptr;
};

}  // namespace veltox
