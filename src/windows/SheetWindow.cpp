#include "windows/SheetWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QShowEvent>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "core/CatchAndReport.h"
#include "core/KeyTable.h"
#include "operations/ActionSheet.h"
#include "sheet/SheetFormat.h"
#include "ui/ControlTable.h"
#include "ui/ItemViewActivation.h"
#include "ui/KeyboardNavigation.h"
#include "ui/OnScreen.h"
#include "ui/QtText.h"
#include "ui/SteadyScrollBar.h"
#include "ui/UiFont.h"
#include "ui/VirtualKey.h"

namespace veltox {

namespace {

enum class Part { Window, List, ReturnButton, EditButton, DeleteButton, CloseButton };

struct Row {
  Part part;
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  // A button of the row below the list: a picture over its caption.
  const char* icon = nullptr;  // nullptr: a caption only
  int x = 0, w = 0;
  bool bold = false;
  void (SheetWindow::*click)() = nullptr;
};

// part, name, caption, hint, accessible name; a button's icon, x, w, bold, click.
const Row kControls[] = {
    {Part::Window, "LForm", "Лист действий"},
    {Part::List, "List", "", "", "Лист действий"},
    {Part::ReturnButton, "Return", "Вернуться к ...",
     "ВЕРНУТЬСЯ К вычислению выбраннного выражения на калькуляторе, горячая клавиша D(В)",
     "Вернуться к выражению", ":/sheet/icons/return.png", 1, 88, false, &SheetWindow::ReturnClick},
    {Part::EditButton, "Ismenit", "Изменить", "ИЗМЕНИТЬ выбранное выражение, горячая клавиша X(Ч) ",
     "Изменить выражение", ":/sheet/icons/edit.png", 91, 62, false,
     &SheetWindow::EditSelectedClick},
    {Part::DeleteButton, "Ydalit", "Удалить", "УДАЛИТЬ выбранное выражение", "Удалить выражение",
     ":/sheet/icons/delete.png", 155, 56, false, &SheetWindow::DeleteRecordClick},
    {Part::CloseButton, "SpeedButton3", "Закрыть", "ЗАКРЫТЬ данное окно", "Закрыть лист действий",
     nullptr, 213, 60, true, &SheetWindow::CloseClick},
};

// A button's picture and its twice as large "@2x" picture, each by its own pixels: a screen
// scaled by 1.25 or 1.5 draws it down from the large one, not up from the small one.
QIcon TwoSizeIcon(const QString& file) {
  QString large = file;
  large.insert(large.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
  QIcon icon;
  for (const QString& name : {file, large}) {
    QImage image(name);
    image.setDevicePixelRatio(1.0);  // not the scale the "@2x" name says
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

// What a drawn line looks like: its text, size and state. A key of its own rather than a text
// made of them: a step that adds a line looks up every visible line.
struct LineKey {
  QString text;
  QSize size;
  qreal ratio;
  int state;
  qint64 palette;
  int group;
  bool operator==(const LineKey&) const = default;
};

size_t qHash(const LineKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.text, key.size.width(), key.size.height(), key.ratio, key.state,
                    key.palette, key.group);
}

// Lines 14 pixels high, as the list was designed. Each line is drawn once for its text and
// state and then copied: a step that adds a line moves every visible line, and laying out and
// shaping their texts again cost most of the step's repaint. The selected line is also drawn
// unselected once the list is idle, as the next record added will show it.
class LineDelegate : public QStyledItemDelegate {
 public:
  explicit LineDelegate(QObject* parent) : QStyledItemDelegate(parent) {
    predraw_.setSingleShot(true);
    predraw_.setInterval(30);
    connect(&predraw_, &QTimer::timeout, this, [this] { DrawSelectedAsUnselected(); });
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(14);
    return size;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!painter->device() || option.rect.isEmpty())
      return QStyledItemDelegate::paint(painter, option, index);
    const qreal ratio = painter->device()->devicePixelRatioF();
    painter->drawPixmap(option.rect.topLeft(), Line(option, index, ratio, painter->renderHints()));
    if (option.state & QStyle::State_Selected) {
      selected_ = Selected{option, QPersistentModelIndex(index), ratio, painter->renderHints()};
      predraw_.start();
    }
  }

 private:
  struct Selected {
    QStyleOptionViewItem option;
    QPersistentModelIndex index;
    qreal ratio;
    QPainter::RenderHints hints;
  };

  const QPixmap& Line(const QStyleOptionViewItem& option, const QModelIndex& index, qreal ratio,
                      QPainter::RenderHints hints) const {
    const LineKey key{index.data(Qt::DisplayRole).toString(),
                      option.rect.size(),
                      ratio,
                      static_cast<int>(option.state),
                      option.palette.cacheKey(),
                      static_cast<int>(option.palette.currentColorGroup())};
    // A screenful of lines in a few states; a long scroll starts the cache afresh.
    if (lines_.size() >= 256 && !lines_.contains(key)) lines_.clear();
    QPixmap& line = lines_[key];
    if (line.isNull()) {
      line = QPixmap(option.rect.size() * ratio);
      line.setDevicePixelRatio(ratio);
      // Drawn on the list's own background, so the copy is the same as drawing in place.
      QPainter onLine(&line);
      onLine.fillRect(QRect(QPoint(0, 0), option.rect.size()),
                      option.palette.brush(QPalette::Base));
      onLine.setRenderHints(hints);
      QStyleOptionViewItem atOrigin = option;
      atOrigin.rect.moveTopLeft(QPoint(0, 0));
      QStyledItemDelegate::paint(&onLine, atOrigin, index);
    }
    return line;
  }

  // The line the selection leaves when a record is added: no longer selected, nor current.
  void DrawSelectedAsUnselected() const {
    if (!selected_ || !selected_->index.isValid()) return;
    QStyleOptionViewItem option = selected_->option;
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    Line(option, selected_->index, selected_->ratio, selected_->hints);
    selected_.reset();
  }

  mutable QHash<LineKey, QPixmap> lines_;
  mutable std::optional<Selected> selected_;
  mutable QTimer predraw_;
};

// Redrawn rather than moved when it scrolls: a line added lays out and repaints every visible
// line anyway, while a move first hands the whole list to the X server and then waits for it
// before the repaint. The lines are copies of drawn ones, so a redraw is cheap.
class SheetList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void scrollContentsBy(int /*dx*/, int /*dy*/) override { viewport()->update(); }
  // The base asks the window system where the mouse is, a round trip, to find the line now
  // under it; that matters only while the mouse is over the list.
  void verticalScrollbarValueChanged(int value) override {
    if (underMouse()) QListWidget::verticalScrollbarValueChanged(value);
  }
};

// Keys the list still moves its selection with, after the form has seen them.
bool IsNavigationKey(int vk) { return vk >= 33 && vk <= 40; }  // PgUp … Down

// The parts of a record its line shows.
bool SameLine(const ExpressionRecord& a, const ExpressionRecord& b) {
  return a.result == b.result && a.number1 == b.number1 && a.number2 == b.number2 &&
         a.action == b.action;
}

bool HasCommandModifier(const QKeyEvent& event) {
  return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

}  // namespace

SheetWindow::SheetWindow(Calculator& calc, EditDialog& editor, QWidget* parent)
    : SheetWindow(
          calc, [&editor](bool) { return &editor; }, parent) {}

SheetWindow::SheetWindow(Calculator& calc, LazyWindow<EditDialog>& editor, QWidget* parent)
    : SheetWindow(
          calc, [&editor](bool make) { return make ? &editor() : editor.IfMade(); }, parent) {}

SheetWindow::SheetWindow(Calculator& calc, std::function<EditDialog*(bool make)> editor,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      calc_(calc),
      editor_(std::move(editor)) {
  const Row& window = RowOf(kControls, Part::Window);
  ApplyRow(*this, window);
  setWindowTitle(QText(window.caption));
  FollowPlacesInTabOrder(*this);
  if (calc_.settings.staysOnTop) setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowOpacity(240.0 / 255.0);
  setFont(TahomaFont(11));
  setFixedSize(274, 372);

  // The buttons' row: a picture over each caption.
  constexpr int kButtonTop = 335;
  constexpr int kButtonHeight = 36;

  List = MakeControl<SheetList>(RowOf(kControls, Part::List), this);
  List->setGeometry(0, 0, 274, kButtonTop - 2);
  List->setFont(TahomaFont(12));
  List->setUniformItemSizes(true);
  List->setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical, List));
  List->setItemDelegate(new LineDelegate(List));
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  SkipActivationRepaints(*List);
  QPalette face = List->palette();
  face.setColor(QPalette::Base, face.color(QPalette::Button));
  List->setPalette(face);
  List->installEventFilter(this);
  connect(List, &QListWidget::doubleClicked, this, &SheetWindow::EditSelectedClick);
  // Entering the list opens the editor: the first time it takes the focus, and again after
  // the focus was on another control of this window. Coming back with its window, after
  // another window was active, is no entry, or every click into the window would open it.
  focusConnection_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == List && now && now->window() == this) listEntered_ = false;
        if (now != List || listEntered_) return;
        listEntered_ = true;
        EditSelectedClick();
      });

  const auto makeButton = [this](Part part) {
    const Row& button = RowOf(kControls, part);
    // Flat until the mouse is over it, then framed, like a speed button.
    auto* b = MakeControl<QToolButton>(button, this);
    b->setAutoRaise(true);
    b->setGeometry(button.x, kButtonTop, button.w, kButtonHeight);
    b->setFocusPolicy(Qt::NoFocus);  // like a speed button: the keys stay with the list
    if (button.icon) {
      b->setIcon(TwoSizeIcon(QLatin1String(button.icon)));
      b->setIconSize(QSize(16, 16));
      b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    if (button.bold) b->setFont(TahomaFont(11, true));
    connect(b, &QToolButton::clicked, this, button.click);
    return b;
  };
  returnButton = makeButton(Part::ReturnButton);
  editButton = makeButton(Part::EditButton);
  deleteButton = makeButton(Part::DeleteButton);
  makeButton(Part::CloseButton);
}

SheetWindow::~SheetWindow() { disconnect(focusConnection_); }

template <typename Op>
void SheetWindow::Run(Op op) {
  CatchAndReport(calc_, op);
  Repaint();
  Q_EMIT Changed();
}

void SheetWindow::Repaint() {
  if (built_ && builtRevision_ == calc_.commands.sheetRevision) return;
  Rebuild();
}

void SheetWindow::Rebuild() {
  built_ = true;
  builtRevision_ = calc_.commands.sheetRevision;
  // Only the lines whose record changed since it was shown are set, and only the difference
  // is added or removed: "=" in a long sheet changes one or two records of hundreds.
  const int count = calc_.sheet.recordCount;
  const int have = List->count();
  QStringList added;
  for (int n = 1; n <= count; ++n) {
    const ExpressionRecord& record = calc_.sheet.records[n];
    const std::size_t at = static_cast<std::size_t>(n - 1);
    if (n <= have && SameLine(shown_[at], record)) continue;
    const QString line = QString::fromStdString(RecordLine(calc_.sheet, n));
    if (n > have) {
      added.append(line);
      shown_.push_back(record);
    } else {
      List->item(n - 1)->setText(line);
      shown_[at] = record;
    }
  }
  if (!added.isEmpty()) List->addItems(added);
  if (have > count) {
    List->model()->removeRows(count, have - count);
    shown_.resize(static_cast<std::size_t>(count));
  }

  const int row = calc_.sheet.currentIndex - 1;
  if (row >= 0 && row < List->count()) {
    List->setCurrentRow(row);
  } else {
    List->setCurrentRow(-1);
    List->clearSelection();
  }
}

int SheetWindow::SelectedLine() const {
  const QList<QListWidgetItem*> selected = List->selectedItems();
  return selected.isEmpty() ? -1 : List->row(selected.front());
}

void SheetWindow::ListClick() {
  Run([&] {
    built_ = false;
    Repaint();
    ShowInFront(*this);
  });
}

void SheetWindow::ReturnClick() {
  Run([&] {
    if (veltox::ReturnToRecord(calc_, SelectedLine())) Q_EMIT MainWindowRequested();
  });
}

void SheetWindow::EditSelectedClick() {
  Run([&] {
    const int record = veltox::EditRecord(calc_, SelectedLine());
    if (record == 0) return;
    EditDialog& editor = *editor_(true);
    editor.Prepare(record);
    editor.ShowPrepared();
    editButton->update();
  });
}

void SheetWindow::DeleteRecordClick() {
  Run([&] {
    veltox::DeleteRecord(calc_, SelectedLine());
    deleteButton->update();
  });
}

void SheetWindow::CloseClick() { close(); }

void SheetWindow::KeyDown(int vk) {
  const std::optional<Command> command = CommandForKey(vk);
  if (command == Command::SheetReturn) return ReturnClick();
  if (command == Command::SheetEdit) return EditSelectedClick();
  if (command == Command::BringToFront) return Q_EMIT BringToFrontRequested();
  if (vk != 0) Q_EMIT KeyForMain(vk);  // 0: no key the program knows
}

void SheetWindow::keyPressEvent(QKeyEvent* event) {
  if (HasCommandModifier(*event)) return QDialog::keyPressEvent(event);
  event->accept();
  KeyDown(ToVirtualKey(*event));
}

bool SheetWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Short-cuts such as Ctrl+C are no hot keys.
    if (HasCommandModifier(key)) return false;
    const int vk = ToVirtualKey(key);
    KeyDown(vk);
    return !IsNavigationKey(vk);
  }
  return QDialog::eventFilter(watched, event);
}

void SheetWindow::FormCloseQuery() {
  calc_.settings.sheetLeft = x();
  calc_.settings.sheetTop = y();
}

void SheetWindow::showEvent(QShowEvent* event) {
  // Shown with no line selected, the first entry has nothing to edit. It is settled now: the
  // window system may hand the focus over only after a sheet file was opened at start-up,
  // and that must not open the editor.
  if (!listEntered_ && SelectedLine() < 0) listEntered_ = true;
  QDialog::showEvent(event);
}

void SheetWindow::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

}  // namespace veltox
