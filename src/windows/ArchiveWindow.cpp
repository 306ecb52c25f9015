/*
 * Shows the archived sheets as a filtered list and opens or deletes the selected one. ShowArchive
 * reads the summaries into sheets_; Rebuild then turns those that pass the filter into list lines
 * and records in shown_ which sheet each line stands for. Selected goes the other way, from the
 * current line back to a summary. The list and shown_ must therefore change together, and a
 * pointer from Selected lasts only until the sheets are read again.
 */
#include "windows/ArchiveWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/CatchAndReport.h"
#include "operations/ArchiveCommands.h"
#include "ui/ControlTable.h"
#include "ui/OnScreen.h"
#include "ui/QtColors.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {

// Each part has one row, which RowOf finds.
enum class Part { Window, FilterLabel, Filter, List, OpenButton, DeleteButton, CloseButton };

// The click is null for rows that are not buttons. makeButton connects it unchecked, so a part
// given to makeButton needs one.
struct Row {
  Part part;
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  int x = 0, y = 0, w = 0, h = 0;
  void (ArchiveWindow::*click)() = nullptr;  // a button
};

// part, name, caption, hint, accessible name, x, y, w, h; a button's click. In the tab order.
const Row kControls[] = {
    {Part::Window, "ArchiveForm", "Прежние листы"},
    {Part::FilterLabel, "ArchiveFilterLabel", "Найти:", "", "", 8, 11, 52, 16},
    {Part::Filter, "ArchiveFilter", "", "Оставить листы, в выражениях которых есть этот текст",
     "Найти в выражениях", 62, 8, 350, 22},
    {Part::List, "ArchiveList", "", "", "Прежние листы", 8, 38, 404, 250},
    {Part::OpenButton, "ArchiveOpen", "Открыть", "Открыть выбранный лист вместо листа действий",
     "Открыть лист", 166, 298, 78, 25, &ArchiveWindow::OpenClick},
    {Part::DeleteButton, "ArchiveDelete", "Удалить", "Удалить выбранный лист из архива",
     "Удалить лист из архива", 250, 298, 78, 25, &ArchiveWindow::DeleteClick},
    {Part::CloseButton, "ArchiveClose", "Закрыть", "Закрыть данное окно", "Закрыть прежние листы",
     334, 298, 78, 25, &ArchiveWindow::CloseClick},
};

// The control of a part in its place; the caller names the type, which the table does not hold.
template <typename Control>
Control* Make(Part part, QWidget* parent) {
  return MakePlacedControl<Control>(RowOf(kControls, part), parent);
}

}  // namespace

ArchiveWindow::ArchiveWindow(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      calc_(calc) {
  ApplyWindowRow(*this, RowOf(kControls, Part::Window));
  if (calc_.settings.staysOnTop) setWindowFlag(Qt::WindowStaysOnTopHint);
  setFont(TahomaFont(11));
  setFixedSize(420, 331);

  auto* label = Make<QLabel>(Part::FilterLabel, this);
  filterField = Make<QLineEdit>(Part::Filter, this);
  label->setBuddy(filterField);
  // Typing filters the summaries already in memory; the archive is not read again for each letter.
  connect(filterField, &QLineEdit::textChanged, this, [this] { Rebuild(); });

  sheetList = Make<QListWidget>(Part::List, this);
  sheetList->setUniformItemSizes(true);
  sheetList->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(sheetList, &QListWidget::itemDoubleClicked, this, &ArchiveWindow::OpenClick);
  // The handler uses both buttons, which are made further down. That works because the list is
  // still empty and its current row cannot change before they exist, so lines must not be added
  // earlier.
  connect(sheetList, &QListWidget::currentRowChanged, this, [this](int row) {
    openButton->setEnabled(row >= 0);
    deleteButton->setEnabled(row >= 0);
  });

  const auto makeButton = [this](Part part) {
    auto* b = Make<QPushButton>(part, this);
    // With the focus on the delete button, Enter then goes to the default button and opens the
    // sheet; Space still presses the focused button.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, RowOf(kControls, part).click);
    return b;
  };
  openButton = makeButton(Part::OpenButton);
  deleteButton = makeButton(Part::DeleteButton);
  makeButton(Part::CloseButton);
  // Enter opens the selected sheet from the filter and the list alike; Esc closes.
  openButton->setDefault(true);
  // No sheets have been read yet; the row handler enables both buttons once a line becomes
  // current.
  openButton->setEnabled(false);
  deleteButton->setEnabled(false);
  Repaint();
}

void ArchiveWindow::Repaint() {
  // Works on a copy of the palette, so the roles other than the window's background keep their
  // colours.
  QPalette back = palette();
  back.setColor(QPalette::Window,
                ToQColor(calc_.settings.scheme.GetColorMainWindow(), QGuiApplication::palette()));
  setPalette(back);
  setProperty("veltoxBackColor", calc_.settings.scheme.GetColorMainWindow());
}

// If the listing throws, the assignment does not happen and sheets_ keeps its former contents, so
// Rebuild still has a consistent list to show.
void ArchiveWindow::ReadSheets() {
  CatchAndReport(calc_, [&] { sheets_ = ListArchivedSheets(calc_); });
  Rebuild();
}

void ArchiveWindow::Rebuild() {
  const std::string filter = filterField->text().toStdString();
  shown_.clear();
  QStringList lines;
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    if (!SummaryMatches(sheets_[i], filter)) continue;
    shown_.push_back(static_cast<int>(i));
    lines.append(QText(SummaryLine(sheets_[i])));
  }
  sheetList->clear();
  sheetList->addItems(lines);
  sheetList->setCurrentRow(lines.isEmpty() ? -1 : 0);
}

// A line can be current without being selected, for instance after Ctrl+click, and then counts as
// no choice. The bounds are tested before item(), which returns null for a row outside the list.
const ArchiveSummary* ArchiveWindow::Selected() const {
  const int row = sheetList->currentRow();
  if (row < 0 || row >= static_cast<int>(shown_.size()) || !sheetList->item(row)->isSelected())
    return nullptr;
  return &sheets_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(row)])];
}

// The filter's text survives hiding, so the new list is built under the filter left from the last
// time.
void ArchiveWindow::ShowArchive() {
  ReadSheets();
  ShowInFront(*this);
  filterField->setFocus();
}

void ArchiveWindow::OpenClick() {
  const ArchiveSummary* sheet = Selected();
  if (!sheet) return;
  // The path is copied: opening archives the sheet on screen, and the list is read anew.
  const std::string path = sheet->path;
  const bool opened = OpenArchivedSheet(calc_, path);
  Q_EMIT Changed();
  // On success the window gives way to the opened sheet; on failure it stays, with the archive
  // read afresh.
  if (opened) {
    hide();
  } else {
    ReadSheets();
  }
}

void ArchiveWindow::DeleteClick() {
  const ArchiveSummary* sheet = Selected();
  if (!sheet) return;
  const int row = sheetList->currentRow();
  if (!DeleteArchivedSheet(calc_, *sheet)) return;
  ReadSheets();
  if (sheetList->count() > 0) sheetList->setCurrentRow(std::min(row, sheetList->count() - 1));
}

void ArchiveWindow::CloseClick() { hide(); }

}  // namespace veltox
