/*
 * Runs a search over the calculator's constants and shows its results, progress and status. The
 * state lives in calc_.search; the controls here are painted from it. The search runs inside the
 * click handler of the find button and calls SearchStep as it goes, which paints and handles
 * input, so other handlers can run while the search is still on the stack. Finished operations go
 * through Run, which repaints and emits Changed. Editing a result is left to the shared
 * AddConstantDialog, which reports back through a callback.
 */
#include "windows/ConstantSearchDialog.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/CatchAndReport.h"
#include "operations/ConstantCommands.h"
#include "ui/ControlTable.h"
#include "ui/KeyboardNavigation.h"
#include "ui/OnScreen.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {

// In milliseconds; it limits painting to about sixty times a second.
constexpr qint64 kFrameMs = 16;

// SearchByItem and MatchItem stand for two rows each, one for each radio button, and are read with
// RowsOf.
enum class Part {
  Window,
  SearchByGroup,
  SearchByItem,
  FindField,
  MatchGroup,
  MatchItem,
  ProgressBar,
  ConstantList,
  FindButton,
  StopButton,
  InsertButton,
  EditButton,
  ClearButton,
  ExitButton,
  StatusBar,
};

// Positions are relative to the parent, so a radio button's row counts from the corner of its
// group box. A row given to makeButton needs a click.
struct Row {
  Part part;
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  int x = 0, y = 0, w = 0, h = 0;
  bool bold = false;
  void (ConstantSearchDialog::*click)() = nullptr;
};

// part, name, caption, hint, accessible name, x, y, w, h; a button's bold and click.
const Row kControls[] = {
    {Part::Window, "FindForm2", "Найти константу +"},
    {Part::SearchByGroup, "RG1", " Искать по ", "", "", 8, 2, 121, 62},
    // A group's items have no names of their own: the script mode knows them as RG1.0, RG1.1.
    {Part::SearchByItem, "", "Имени", "", "Искать по имени", 8, 18, 105, 17},
    {Part::SearchByItem, "", "Значению", "", "Искать по значению", 8, 38, 105, 17},
    {Part::FindField, "FindEdit", "", "", "Текст для поиска", 136, 8, 248, 21},
    {Part::MatchGroup, "RG2", " Совпадение с ", "", "", 136, 30, 248, 38},  // two columns
    {Part::MatchItem, "", "Поле целиком", "", "Совпадение с полем целиком", 8, 17, 116, 17},
    {Part::MatchItem, "", "С частью поля", "", "Совпадение с частью поля", 126, 17, 116, 17},
    {Part::ProgressBar, "ProgressBar1", "", "", "", 8, 72, 376, 12},
    {Part::ConstantList, "ConstList", "", "", "Найденные константы", 8, 88, 376, 190},
    {Part::FindButton, "FindButton", "Найти", "Запустить поиск", "Найти", 8, 283, 70, 24, false,
     &ConstantSearchDialog::FindButtonClick},
    {Part::StopButton, "StopButton", "остановить", "Остановить поиск", "Остановить поиск", 82, 283,
     80, 24, false, &ConstantSearchDialog::StopButtonClick},
    {Part::InsertButton, "VstButton", "Вст в выраж", "Вставить константу в выражение",
     "Вставить константу в выражение", 166, 283, 90, 24, false,
     &ConstantSearchDialog::InsertButtonClick},
    {Part::EditButton, "IsmButton", "Изменить", "Изменить константу", "Изменить константу", 260,
     283, 124, 24, false, &ConstantSearchDialog::EditButtonClick},
    {Part::ClearButton, "SpeedButton1", "Очистить", "Очистить список констант",
     "Очистить список констант", 8, 309, 90, 24, false, &ConstantSearchDialog::ClearListClick},
    {Part::ExitButton, "ExitButton", "Закрыть", "Закрыть окно поиска", "Закрыть окно поиска", 294,
     309, 90, 24, true, &ConstantSearchDialog::ExitButtonClick},
    {Part::StatusBar, "SB", "", "", "", 0, 334, 392, 19},
};

// The control of a part in its place.
template <typename Control>
Control* Make(Part part, QWidget* parent) {
  // For parts with one row; the radio buttons are made by RadioItems.
  return MakePlacedControl<Control>(RowOf(kControls, part), parent);
}

// The items of a radio group in their order, the first one chosen; the script mode names
// them NAME.0, NAME.1, … in that order.
std::vector<QRadioButton*> RadioItems(Part part, QGroupBox* group) {
  // The group box as the common parent makes the buttons exclude one another. The part must have
  // at least one row, since front() is called on the result.
  std::vector<QRadioButton*> items;
  for (const Row& row : RowsOf(kControls, part))
    items.push_back(MakePlacedControl<QRadioButton>(row, group));
  items.front()->setChecked(true);
  return items;
}

}  // namespace

// Both references are kept, so the calculator and the editor must outlive this dialog.
ConstantSearchDialog::ConstantSearchDialog(Calculator& calc, AddConstantDialog& editor,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      calc_(calc),
      editor_(editor) {
  ApplyWindowRow(*this, RowOf(kControls, Part::Window));
  setFont(TahomaFont(11));
  setFixedSize(392, 353);

  auto* searchByGroup = Make<QGroupBox>(Part::SearchByGroup, this);
  // One button of the pair is enough to know the choice. The index is the place in the table:
  // swapping the two rows there would turn a search by name into one by value. The first item is
  // chosen at the start, which means by name.
  byValue_ = RadioItems(Part::SearchByItem, searchByGroup).at(1);

  FindEdit = Make<QLineEdit>(Part::FindField, this);

  auto* matchGroup = Make<QGroupBox>(Part::MatchGroup, this);
  // Again the second row, a match with part of the field; unchecked, it means the whole field.
  partOfField_ = RadioItems(Part::MatchItem, matchGroup).at(1);

  progressBar = Make<QProgressBar>(Part::ProgressBar, this);
  progressBar->setTextVisible(false);

  constantList = Make<QListWidget>(Part::ConstantList, this);
  constantList->setSelectionMode(QAbstractItemView::SingleSelection);
  constantList->setUniformItemSizes(true);
  connect(constantList, &QListWidget::doubleClicked, this, &ConstantSearchDialog::EditButtonClick);

  const auto makeButton = [this](Part part) {
    const Row& row = RowOf(kControls, part);
    auto* b = Make<QPushButton>(part, this);
    // Keeps a button that gets the focus from becoming the dialog's default.
    b->setAutoDefault(false);
    if (row.bold) b->setFont(TahomaFont(11, true));
    connect(b, &QPushButton::clicked, this, row.click);
    return b;
  };
  FindButton = makeButton(Part::FindButton);
  StopButton = makeButton(Part::StopButton);
  makeButton(Part::InsertButton);
  editButton = makeButton(Part::EditButton);
  clearButton_ = makeButton(Part::ClearButton);
  SetDialogButtons(*this, FindButton, makeButton(Part::ExitButton));

  auto* sb = Make<QStatusBar>(Part::StatusBar, this);
  sb->setSizeGripEnabled(false);
  statusPanel_ = new QLabel(sb);
  // The status is shown as it is, even if it holds characters that look like markup.
  statusPanel_->setTextFormat(Qt::PlainText);
  sb->addWidget(statusPanel_, 1);

  Repaint();
}

// Repaint and Changed follow the guarded call, so the controls show the state op left behind. For
// a search, op lasts until the search ends, and both come after that.
template <typename Op>
void ConstantSearchDialog::Run(Op op) {
  CatchAndReport(calc_, op);
  Repaint();
  Q_EMIT Changed();
}

// Leaves the list alone, which makes it cheap enough to call during a search and from the stop
// button.
void ConstantSearchDialog::PaintStatus() {
  const ConstantSearch& search = calc_.search;
  statusPanel_->setText(QText(search.status));
  // A range of 0 to 0 would turn the bar into a busy indicator.
  progressBar->setRange(0, std::max(search.progressMax, 1));
  // Set after the range, because a progress bar ignores a value outside its current range.
  progressBar->setValue(search.progress);
  FindButton->setEnabled(search.findEnabled);
  StopButton->setEnabled(search.stopEnabled);
  // The results are being written: they are edited and cleared only between searches.
  editButton->setEnabled(!search.running);
  clearButton_->setEnabled(!search.running);
}

void ConstantSearchDialog::Repaint() {
  PaintStatus();
  const ConstantsStore& found = calc_.search.found;
  // Refilling the list would lose the selection and the scroll position, so it is skipped while
  // the revision is the same. built_ covers the first call, when there is no revision to compare
  // with.
  if (built_ && builtRevision_ == found.Revision()) return;
  built_ = true;
  builtRevision_ = found.Revision();
  QStringList lines;
  lines.reserve(found.Count());
  for (int i = 0; i < found.Count(); ++i) lines.append(QText(found.ListLine(i)));
  constantList->clear();
  constantList->addItems(lines);
}

void ConstantSearchDialog::SearchStep() {
  // The list and the progress are painted about once a frame, which is all the eye can
  // follow; input is handled before every constant, so the stop button answers at once.
  if (!sinceShown_.isValid() || sinceShown_.elapsed() >= kFrameMs) {
    sinceShown_.start();
    // A search empties the results before its first constant and then only appends to them.
    const ConstantsStore& found = calc_.search.found;
    if (constantList->count() > found.Count()) constantList->clear();
    for (int i = constantList->count(); i < found.Count(); ++i)
      constantList->addItem(QText(found.ListLine(i)));
    // The list was filled without noting a revision, and constants found after the last painted
    // frame are still missing from it. This makes the next Repaint build it in full.
    built_ = false;
    PaintStatus();
  }
  // Clicks are handled inside this call, so StopButtonClick, reject and the other handlers may run
  // here before FindConstants has returned.
  QCoreApplication::processEvents();
}

// The selected line, or -1 when there is none; the callers pass -1 on to the constant operations
// without testing it.
int ConstantSearchDialog::SelectedLine() const {
  const QList<QListWidgetItem*> selected = constantList->selectedItems();
  return selected.isEmpty() ? -1 : constantList->row(selected.front());
}

// The modality is set before showing, as it does not change for a window already on screen.
void ConstantSearchDialog::ShowSearch() {
  Repaint();
  setWindowModality(Qt::ApplicationModal);
  ShowInFront(*this);
}

// The text and the choices are copied before the search starts, so changing the controls while it
// runs does not affect it. The lambda may refer to these locals because Run returns after the
// search has ended.
void ConstantSearchDialog::FindButtonClick() {
  sinceShown_.invalidate();
  const SearchBy by = byValue_->isChecked() ? SearchBy::Value : SearchBy::Name;
  const SearchMatch match =
      partOfField_->isChecked() ? SearchMatch::PartOfField : SearchMatch::WholeField;
  const std::string text = FindEdit->text().toStdString();
  Run([&] { FindConstants(calc_, text, by, match, [this] { SearchStep(); }); });
}

// Does not use Run: the search being stopped is itself inside Run, which repaints and emits
// Changed when it returns.
void ConstantSearchDialog::StopButtonClick() {
  StopSearch(calc_.search);
  PaintStatus();
}

void ConstantSearchDialog::InsertButtonClick() {
  Run([&] { InsertFoundConstant(calc_, SelectedLine()); });
}

void ConstantSearchDialog::EditButtonClick() {
  // The edit button is disabled during a search, but a double click on the list comes here as
  // well, so the state is tested again.
  if (calc_.search.running) return;
  const int line = SelectedLine();
  const int slot = FoundConstantSlot(calc_.search, calc_.constants, line);
  // A negative slot means there is no constant to edit for this line.
  if (slot < 0) return;
  // OpenToEdit returns at once, so line and slot are captured by value for use when the editor
  // closes. The result line is then brought up to date from the slot and painted.
  editor_.OpenToEdit(slot, [this, line, slot] {
    FoundConstantEdited(calc_.search, calc_.constants, line, slot);
    Repaint();
    Q_EMIT Changed();
  });
}

void ConstantSearchDialog::ClearListClick() {
  // Clearing changes the results under the list, and the Repaint inside Run then brings the list
  // into step.
  Run([&] { ClearFoundConstants(calc_.search); });
}

// close() leads to reject() through the dialog's close event, so a running search is stopped on
// this way out too.
void ConstantSearchDialog::ExitButtonClick() { close(); }

// The exit button, Esc and the title bar meet here. The dialog may be hidden while FindConstants
// is still running and calling SearchStep, so it must not be destroyed until that call has
// returned.
void ConstantSearchDialog::reject() {
  // A search still on the stack ends at its next constant.
  if (calc_.search.running) StopSearch(calc_.search);
  QDialog::reject();
}

}  // namespace veltox
