/*
 * Builds the window of engineering functions, number views and named constants, and turns its
 * clicks and keys into calculator operations or signals. The controls and the popup menu come from
 * one table, whose rows carry the text, place and handler of each. A function click goes to the
 * edit dialog while that is showing; otherwise it runs on the calculator through Run, which
 * repaints this window and emits Changed. Repaint copies the calculator's views into the controls
 * and rebuilds the constants list only when its revisions have moved. Keys are not handled here
 * but passed on as signals, and the window's place is saved to the settings when it closes.
 */
#include "windows/EngineeringWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStringList>

#include "core/CatchAndReport.h"
#include "core/KeyTable.h"
#include "operations/ConstantCommands.h"
#include "operations/EngineeringWindowLogic.h"
#include "ui/CachedButtonStyle.h"
#include "ui/CachedPanelStyle.h"
#include "ui/ControlTable.h"
#include "ui/ItemViewActivation.h"
#include "ui/OnScreen.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"
#include "ui/VirtualKey.h"

namespace veltox {

namespace {

// Indexes the tints array in BuildControls, so the order must match there.
enum class Tint { Default, Green, Blue };

// The range also takes in End, Home, Left, Up and Right, which lie between the two ends.
bool IsNavigationKey(int vk) { return vk >= 33 && vk <= 40; }  // PgUp … Down

// Shift is left out on purpose of the test: a shifted key still types a character and must reach
// the calculator.
bool HasCommandModifier(const QKeyEvent& event) {
  return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The steps leave gaps of 1 px across and 2 px down. Six columns fit the 232 px window: the last
// starts at 5 + 37 * 5 = 190 and ends at 226.
constexpr int kButtonW = 36, kButtonH = 25, kStepX = 37, kStepY = 27;
constexpr int kLeft = 5, kFirstRowY = 30;

using Kind = EngineeringWindow::Kind;

// Tells which rows belong together. Parts with a single row are fetched by RowOf; functions and
// commands are walked with RowsOf, and the menu rows in BuildMenu.
enum class Part {
  Window,
  ConstantMenu,
  MenuItem,
  MenuSeparator,  // no name
  Degrees,
  Radians,
  Function,     // caption: the action it sends
  DecimalView,  // caption: the view's label
  BinaryView,
  OctalView,
  HexView,
  ConstantsLabel,
  ConstantList,
  Command,  // a button below the constants list
  StatusBar,
};

// Filled by position, so the order of the members is also the order of the values in the table and
// in Function below. The row's part decides which of the later members are used.
struct Row {
  Part part;
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  int x = 0, y = 0, w = 0;
  // A hidden button is still created and connected, only not shown.
  bool hidden = false;
  void (EngineeringWindow::*click)() = nullptr;  // a command or a menu item
  // A function button.
  Kind kind = Kind::OneOperand;
  Tint tint = Tint::Default;
};

// A function button in its place in the grid; grid row 2 is the first under the unit.
constexpr Row Function(const char* name, const char* caption, const char* hint,
                       const char* accessibleName, int gridRow, int column,
                       Kind kind = Kind::OneOperand, Tint tint = Tint::Green, bool hidden = false) {
  // Example: "n!" in grid row 5, column 2 gets x = 5 + 37 * 2 = 79 and y = 30 + 27 * 3 = 111. Row
  // 7, the last one, ends at 165 + 25 = 190, just above the number views at 197.
  return {Part::Function,
          name,
          caption,
          hint,
          accessibleName,
          kLeft + kStepX * column,
          kFirstRowY + kStepY * (gridRow - 2),
          kButtonW,
          hidden,
          nullptr,
          kind,
          tint};
}

// part, name, caption, hint, accessible name, x, y, w, hidden, click; a function's kind and tint.
const Row kControls[] = {
    {Part::Window, "IngForm", "Инженерные функции"},
    {Part::ConstantMenu, "PopupMenu1", "", "", "Действия с константами"},
    {Part::MenuItem, "Vst", "Вставить в выражение", "", "Вставить в выражение", 0, 0, 0, false,
     &EngineeringWindow::InsertConstantClick},
    {Part::MenuSeparator, ""},
    {Part::MenuItem, "AddConst", "Добавить константу ...", "", "Добавить константу ...", 0, 0, 0,
     false, &EngineeringWindow::AddConstantClick},
    {Part::MenuSeparator, ""},
    {Part::MenuItem, "up", "Переместить вверх", "", "Переместить вверх", 0, 0, 0, false,
     &EngineeringWindow::MoveUpClick},
    {Part::MenuItem, "down", "Переместить вниз", "", "Переместить вниз", 0, 0, 0, false,
     &EngineeringWindow::MoveDownClick},
    {Part::MenuSeparator, ""},
    {Part::MenuItem, "Ismenit", "Изменить ...", "", "Изменить ...", 0, 0, 0, false,
     &EngineeringWindow::EditSelectedClick},
    {Part::MenuItem, "delconst", "Удалить", "", "Удалить", 0, 0, 0, false,
     &EngineeringWindow::DeleteConstantClick},
    {Part::MenuSeparator, ""},
    {Part::MenuItem, "Savespsc", "Сохранить список констант ...", "",
     "Сохранить список констант ...", 0, 0, 0, false, &EngineeringWindow::SaveConstantListClick},
    {Part::MenuItem, "Loadspsc", "Загрузить список констант...", "", "Загрузить список констант...",
     0, 0, 0, false, &EngineeringWindow::LoadConstantListClick},
    {Part::MenuSeparator, ""},
    {Part::MenuItem, "delall", "Очистить лист констант", "", "Очистить лист констант", 0, 0, 0,
     false, &EngineeringWindow::DeleteAllConstantsClick},
    // The unit: shown here, set by "tograd" and "torad".
    {Part::Degrees, "Grad", "Градусы", "", "Градусы"},
    {Part::Radians, "Rad", "Радианы", "", "Радианы"},
    {Part::Function, "SpeedButton1", "tograd", "Радианы в градусы", "В градусы", 78, 3, kButtonW},
    {Part::Function, "SpeedButton34", "torad", "Градусы в радианы", "В радианы", 117, 3, kButtonW},
    Function("RG_zvs", "sin", "Синус", "Синус", 2, 0),
    Function("SpeedButton2", "cos", "Косинус", "Косинус", 2, 1),
    Function("SpeedButton3", "tg", "Тангенс", "Тангенс", 2, 2),
    Function("SpeedButton4", "ctg", "Котангенс", "Котангенс", 2, 3),
    Function("SpeedButton5", "sc", "Секанс", "Секанс", 2, 4),
    Function("SpeedButton6", "csc", "Косеканс", "Косеканс", 2, 5),
    Function("SpeedButton7", "asin", "Арксинус", "Арксинус", 3, 0),
    Function("SpeedButton8", "acos", "Арккосинус", "Арккосинус", 3, 1),
    Function("SpeedButton9", "atg", "Арктангенс", "Арктангенс", 3, 2),
    Function("SpeedButton10", "actg", "Арккотангенс", "Арккотангенс", 3, 3),
    Function("SpeedButton11", "asc", "Арксеканс", "Арксеканс", 3, 4),
    Function("SpeedButton12", "acsc", "Арккосеканс", "Арккосеканс", 3, 5),
    Function("SpeedButton30", "sinh", "Гиперболический синус", "Гиперболический синус", 4, 0),
    Function("SpeedButton31", "cosh", "Гиперболический косинус", "Гиперболический косинус", 4, 1),
    Function("SpeedButton32", "tgh", "Гиперболический тангенс", "Гиперболический тангенс", 4, 2),
    Function("SpeedButton33", "ctgh", "Гиперболический котангенс", "Гиперболический котангенс", 4,
             3),
    Function("SpeedButton35", "sch", "Гиперболический секанс", "Гиперболический секанс", 4, 4),
    Function("SpeedButton36", "csch", "Гиперболический косеканс", "Гиперболический косеканс", 4, 5),
    Function("SpeedButton22", "x/10", "", "Разделить на десять", 5, 0),
    Function("SpeedButton23", "x*10", "", "Умножить на десять", 5, 1),
    Function("SpeedButton26", "n!", "Факториал", "Факториал", 5, 2),
    Function("SpeedButton25", "exp", "Экспонента", "Экспонента", 5, 3),
    Function("SpeedButton24", "log", "Логарифм", "Натуральный логарифм", 5, 4),
    Function("SpeedButton27", "lg10", "Десятичный логарифм", "Десятичный логарифм", 5, 5),
    Function("SpeedButton13", "x^3", "Куб числа", "Возвести в куб", 6, 0),
    Function("d2his", "x^y", "Число в степени y", "Возвести в степень y", 6, 1, Kind::TwoOperand),
    Function("SpeedButton18", "2^x", "", "Два в степени x", 6, 2),
    Function("SpeedButton19", "10^x", "", "Десять в степени x", 6, 3),
    Function("SpeedButton20", "pi^x", "", "Пи в степени x", 6, 4),
    Function("SpeedButton21", "mod", "Модуль", "Модуль", 6, 5),
    Function("SpeedButton16", "sqr^y", "Корень степени y", "Корень степени y", 7, 0,
             Kind::TwoOperand),
    Function("SpeedButton15", "sqr^3", "Кубический корень", "Кубический корень", 7, 1),
    Function("SpeedButton28", "pi", "", "Число пи", 7, 2, Kind::Pi, Tint::Blue),
    Function("SpeedButton29", "e", "", "Число e", 7, 3, Kind::E, Tint::Blue),
    // Evaluated only where a recorded expression already names it.
    Function("SpeedButton17", "e^x", "", "Число e в степени x", 7, 4, Kind::OneOperand, Tint::Green,
             true),
    // The views of the current number.
    {Part::DecimalView, "DecVid", "Dec:", "", "Десятичный вид", 36, 197, 191},
    {Part::BinaryView, "BinVid", "Bin:", "", "Двоичный вид", 36, 221, 191},
    {Part::OctalView, "OctVid", "Oct:", "", "Восьмеричный вид", 36, 245, 191},
    {Part::HexView, "HexVid", "Hex:", "", "Шестнадцатеричный вид", 36, 269, 191},
    {Part::ConstantsLabel, "Label5", "Константы "},
    {Part::ConstantList, "ConstList", "", "", "Список констант"},
    {Part::Command, "SpeedButton39", "Добавить константу", "Добавить новую константу",
     "Добавить константу", kLeft, 446, 130, false, &EngineeringWindow::AddConstantClick},
    // The right column is 2 px wider than drawn, so "Все действия >>" fits in every face.
    {Part::Command, "Findconst", "Найти", "", "Найти константу", 138, 446, 91, false,
     &EngineeringWindow::FindConstantClick},
    {Part::Command, "SpeedButton14", "Вставить в выражение", "Вставить константу в выражение",
     "Вставить константу в выражение", kLeft, 470, 130, false,
     &EngineeringWindow::InsertConstantClick},
    {Part::Command, "ConstDstv", "Все действия >>",
     "Добавление, изменение, удаление, загрузка/сохранение в файл констант",
     "Все действия с константами", 138, 470, 91, false, &EngineeringWindow::ConstantActionsClick},
    // Reached through the popup menu.
    {Part::Command, "SpeedButton37", "Загрузить", "Загрузить константы из файла",
     "Загрузить константы из файла", kLeft, 446, 60, true,
     &EngineeringWindow::LoadConstantListClick},
    {Part::Command, "SpeedButton38", "Сохранить в", "Сохранить константы в файл",
     "Сохранить константы в файл", 66, 446, 70, true, &EngineeringWindow::SaveConstantListClick},
    {Part::Command, "SpeedButton40", "вверх", "", "Переместить константу вверх", 138, 446, 44, true,
     &EngineeringWindow::MoveUpClick},
    {Part::Command, "SpeedButton41", "вниз", "", "Переместить константу вниз", 183, 446, 44, true,
     &EngineeringWindow::MoveDownClick},
    {Part::StatusBar, "SB"},
};

// For parts that have exactly one row in the table.
template <typename Control>
Control* Make(Part part, QWidget* parent) {
  return MakeControl<Control>(RowOf(kControls, part), parent);
}

}  // namespace

// For a dialog that already exists: it is returned whatever the argument. It is held by reference
// and so must outlive this window.
EngineeringWindow::EngineeringWindow(Calculator& calc, EditDialog& editor, QWidget* parent)
    : EngineeringWindow(
          calc, [&editor](bool) { return &editor; }, parent) {}

// For a dialog built on first use: with make false the lookup only asks whether it has been built,
// so a mere check doesn't create it.
EngineeringWindow::EngineeringWindow(Calculator& calc, LazyWindow<EditDialog>& editor,
                                     QWidget* parent)
    : EngineeringWindow(
          calc, [&editor](bool make) { return make ? &editor() : editor.IfMade(); }, parent) {}

// The other two constructors end here, differing only in how the dialog is found. Repaint comes
// last because it writes to the views, the unit buttons, the list and the status label, which
// BuildControls creates.
EngineeringWindow::EngineeringWindow(Calculator& calc, std::function<EditDialog*(bool make)> editor,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      calc_(calc),
      editor_(std::move(editor)) {
  ApplyWindowRow(*this, RowOf(kControls, Part::Window));
  // Set before the window is first shown, as changing a flag on a visible window hides it.
  if (calc_.settings.staysOnTop) setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowOpacity(240.0 / 255.0);
  setFont(TahomaFont(11));
  // The status bar fills the bottom edge exactly: 495 + 19 = 514.
  setFixedSize(232, 514);
  BuildMenu();
  BuildControls();
  Repaint();
}

// Creates the controls from top to bottom. Both shared styles are made after the widgets that use
// them, and this order has to be kept when controls are added.
void EngineeringWindow::BuildControls() {
  // In the order of Tint. The first entry only holds the place of Default, whose buttons keep the
  // palette they have.
  const QPalette tints[3] = {palette(), TintedPalette(palette(), QColor(0, 128, 0)),
                             TintedPalette(palette(), QColor(0, 0, 255))};
  // The unit: shown here, set by "tograd" and "torad".
  degrees = Make<QRadioButton>(Part::Degrees, this);
  degrees->setGeometry(kLeft, 6, 70, 17);
  // Only a starting state; Repaint sets the unit from the calculator's angleFlag at the end of
  // construction.
  degrees->setChecked(true);
  degrees->setEnabled(false);
  radians = Make<QRadioButton>(Part::Radians, this);
  radians->setGeometry(157, 6, 72, 17);
  radians->setEnabled(false);

  for (const Row& row : RowsOf(kControls, Part::Function)) {
    auto* b = MakeControl<QPushButton>(row, this);
    b->setGeometry(row.x, row.y, row.w, kButtonH);
    // A click leaves the keys with the window, as on a speed button; Tab still stops here.
    b->setFocusPolicy(Qt::TabFocus);
    b->setAutoDefault(false);
    if (row.tint != Tint::Default) b->setPalette(tints[static_cast<int>(row.tint)]);
    // An explicit hide lasts: showing the window later doesn't bring the button back.
    if (row.hidden) b->hide();
    // The caption doubles as the action's name, so rewording a function's caption changes what is
    // sent to the calculator.
    const std::string action = row.caption;
    const Kind kind = row.kind;
    connect(b, &QPushButton::clicked, this, [this, action, kind] { FunctionClick(action, kind); });
  }

  // The views of the current number, each with its label.
  const auto makeView = [this](Part part) {
    const Row& row = RowOf(kControls, part);
    auto* label = new QLabel(QText(row.caption), this);
    label->setGeometry(kLeft, row.y + 3, 28, 14);
    auto* edit = new QLineEdit(QStringLiteral("0"), this);
    ApplyRow(*edit, row);
    edit->setGeometry(row.x, row.y, row.w, 21);
    edit->setReadOnly(true);
    label->setBuddy(edit);
    return edit;
  };
  decimalView = makeView(Part::DecimalView);
  binaryView = makeView(Part::BinaryView);
  octalView = makeView(Part::OctalView);
  hexView = makeView(Part::HexView);
  // Made after the views, so as their sibling it is deleted after them: a widget does not own
  // the style it is given.
  auto* viewStyle = new CachedPanelStyle;
  viewStyle->setParent(this);
  for (QLineEdit* view : {decimalView, binaryView, octalView, hexView}) view->setStyle(viewStyle);
  // A focused line edit would take key presses itself, even read-only ones such as the arrows; the
  // filter sees them first and passes them on.
  decimalView->installEventFilter(this);
  decimalView->setFocus();  // the keys go to the calculator from here, as before any Tab

  auto* constLabel = Make<QLabel>(Part::ConstantsLabel, this);
  constLabel->setGeometry(kLeft, 294, 120, 14);
  constantList = Make<QListWidget>(Part::ConstantList, this);
  constantList->setGeometry(kLeft, 310, 222, 132);
  constantList->setSelectionMode(QAbstractItemView::SingleSelection);
  SkipActivationRepaints(*constantList);
  // Lets the list measure one item instead of all of them, which holds because each constant is
  // one line of text.
  constantList->setUniformItemSizes(true);
  // Makes the list emit customContextMenuRequested, which opens the popup menu below.
  constantList->setContextMenuPolicy(Qt::CustomContextMenu);
  // As with the decimal view, keys typed while the list has the focus still go on to the
  // calculator.
  constantList->installEventFilter(this);
  connect(constantList, &QListWidget::doubleClicked, this, &EngineeringWindow::EditSelectedClick);
  connect(constantList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& point) { constantMenu->popup(constantList->mapToGlobal(point)); });

  for (const Row& row : RowsOf(kControls, Part::Command)) {
    auto* b = MakeControl<QPushButton>(row, this);
    b->setGeometry(row.x, row.y, row.w, 22);
    b->setFocusPolicy(Qt::TabFocus);
    b->setAutoDefault(false);
    if (row.hidden) b->hide();
    connect(b, &QPushButton::clicked, this, row.click);
    // Remembered because ConstantActionsClick opens the menu at this button's lower edge.
    if (row.click == &EngineeringWindow::ConstantActionsClick) constantActionsButton = b;
  }

  auto* sb = Make<QStatusBar>(Part::StatusBar, this);
  sb->setGeometry(0, 495, 232, 19);
  sb->setSizeGripEnabled(false);
  statusPanel_ = new QLabel(sb);  // one simple panel
  // With automatic detection, a message that looked like markup would be shown formatted instead
  // of as written.
  statusPanel_->setTextFormat(Qt::PlainText);
  sb->addWidget(statusPanel_, 1);

  // Made after the keys, for the same reason as the views' style.
  auto* keyStyle = new CachedButtonStyle;
  keyStyle->setParent(this);
  // Takes the function and command buttons alike, hidden ones included. A button created after
  // this loop would be left without the shared style.
  for (QPushButton* key : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    key->setStyle(keyStyle);
}

// The menu follows the order of the table rows, separators included. Its items use the same click
// methods as the command buttons, so both ways to a command behave alike.
void EngineeringWindow::BuildMenu() {
  constantMenu = Make<QMenu>(Part::ConstantMenu, this);
  for (const Row& row : kControls) {
    if (row.part == Part::MenuSeparator) {
      constantMenu->addSeparator();
    } else if (row.part == Part::MenuItem) {
      QAction* action = constantMenu->addAction(QText(row.caption));
      ApplyRow(*action, row);
      connect(action, &QAction::triggered, this, row.click);
    }
  }
}

// The common path of the operations that act on the calculator. The window is repainted before
// Changed is emitted, so whoever listens finds it already up to date.
template <typename Op>
void EngineeringWindow::Run(Op op) {
  CatchAndReport(calc_, op);
  Repaint();
  Q_EMIT Changed();
}

// Brings the window in line with the calculator. The texts and the unit are checked on every call,
// the constants list only when it may have changed.
void EngineeringWindow::Repaint() {
  const EngineeringViews& views = calc_.views;
  // A line edit repaints on every setText, the same text or not.
  const auto show = [](QLineEdit* view, const std::string& text) {
    const QString shown = QText(text);
    if (view->text() != shown) view->setText(shown);
  };
  show(decimalView, views.dec);
  show(binaryView, views.bin);
  show(octalView, views.oct);
  show(hexView, views.hex);
  statusPanel_->setText(QText(views.statusLine));
  // True means degrees. Checking one radio button unchecks its neighbour, so only the right one
  // has to be set.
  QRadioButton* unit = calc_.angleFlag ? degrees : radians;
  if (!unit->isChecked()) unit->setChecked(true);

  const ConstantsStore& store = calc_.constants;
  // Either revision is enough to force a rebuild. Leaving an unchanged list alone also keeps its
  // selection and scroll position, which clear() would drop. The early return skips only the list,
  // so anything that must be refreshed each time belongs above it.
  if (built_ && builtStoreRevision_ == store.Revision() &&
      builtListRevision_ == calc_.commands.constListRevision)
    return;
  // Makes the very first call build the list even if the stored revisions happen to equal the
  // current ones.
  built_ = true;
  builtStoreRevision_ = store.Revision();
  builtListRevision_ = calc_.commands.constListRevision;
  QStringList lines;
  lines.reserve(store.Count());
  for (int i = 0; i < store.Count(); ++i) lines.append(QText(store.ListLine(i)));
  constantList->clear();
  constantList->addItems(lines);
}

// The line number is also the constant's index in the store, since Repaint adds the lines in store
// order. Returns -1 when nothing is selected; the commands pass that on as it is.
int EngineeringWindow::SelectedLine() const {
  const QList<QListWidgetItem*> selected = constantList->selectedItems();
  return selected.isEmpty() ? -1 : constantList->row(selected.front());
}

// Opens at the remembered place. From here on placed_ lets closing save the position again.
void EngineeringWindow::ShowEngineeringWindow() {
  move(calc_.settings.engineeringLeft, calc_.settings.engineeringTop);
  placed_ = true;
  Repaint();
  ShowInFront(*this);
}

// Sends the pick to one of two places. With the edit dialog showing, "sin" becomes its action and
// pi its number #2, and the calculator isn't run; otherwise the same click is carried out at once
// on the current input.
void EngineeringWindow::FunctionClick(const std::string& action, Kind kind) {
  // A dialog not built yet is not showing.
  if (EditDialog* editor = editor_(false); editor && editor->isVisible()) {
    // The constants are numbers, not actions, so they go into the number field as text.
    if (kind == Kind::Pi || kind == Kind::E) {
      editor->PickNumber2(
          QText(NamedConstantText(kind == Kind::Pi ? NamedConstant::Pi : NamedConstant::E)));
    } else {
      editor->PickAction(QText(action));
    }
    return PickedForEditor();
  }
  // The lambda is deduced to one return type, so the four operations must all return the same
  // type.
  Run([&] {
    switch (kind) {
      case Kind::OneOperand:
        return OneOperandFunction(calc_, action);
      case Kind::TwoOperand:
        return TwoOperandFunction(calc_, action);
      case Kind::Pi:
        return TypeNamedConstant(calc_, NamedConstant::Pi);
      case Kind::E:
        return TypeNamedConstant(calc_, NamedConstant::E);
    }
  });
}

// Ends a pick: FinishPickForEditor works on the views and settings and tells whether the window
// should go. Repaint shows the changed views even when the window stays open. Changed is not
// emitted on this path.
void EngineeringWindow::PickedForEditor() {
  const bool closes = FinishPickForEditor(calc_.views, calc_.settings);
  Repaint();
  if (closes) close();
}

// Adding and finding need windows of their own, so these two only ask for them by signal.
void EngineeringWindow::AddConstantClick() { Q_EMIT AddConstRequested(); }

void EngineeringWindow::FindConstantClick() { Q_EMIT FindConstRequested(); }

void EngineeringWindow::InsertConstantClick() {
  Run([&] { InsertConstantName(calc_, SelectedLine()); });
}

// The same menu as a right click on the list, placed with its corner at the button's lower left,
// 22 px below the top.
void EngineeringWindow::ConstantActionsClick() {
  constantMenu->popup(
      constantActionsButton->mapToGlobal(QPoint(0, constantActionsButton->height())));
}

// The selected line is read inside the operation, before the list is rebuilt by the Repaint that
// follows.
void EngineeringWindow::MoveUpClick() {
  Run([&] { MoveConstantUp(calc_, SelectedLine()); });
}

void EngineeringWindow::MoveDownClick() {
  Run([&] { MoveConstantDown(calc_, SelectedLine()); });
}

void EngineeringWindow::EditSelectedClick() {
  const int line = SelectedLine();
  if (line >= 0 && line < calc_.constants.Count()) Q_EMIT EditConstRequested(line);
}

void EngineeringWindow::DeleteConstantClick() {
  Run([&] { DeleteConstant(calc_, SelectedLine()); });
}

void EngineeringWindow::SaveConstantListClick() {
  Run([&] { SaveConstantList(calc_); });
}

// A loaded list shows up through the Repaint inside Run, once the store's or the list's revision
// has moved.
void EngineeringWindow::LoadConstantListClick() {
  Run([&] { LoadConstantList(calc_); });
}

void EngineeringWindow::DeleteAllConstantsClick() {
  Run([&] { ClearConstants(calc_); });
}

// The shared end of both key paths. The key that brings the main window forward is tested first,
// so it isn't also sent on as an ordinary key; a zero code is dropped.
void EngineeringWindow::KeyDown(int vk) {
  if (CommandForKey(vk) == Command::BringToFront) return Q_EMIT MainWindowRequested();
  if (vk != 0) Q_EMIT KeyForMain(vk);
}

// Keys that no focused control has used. QDialog's own handling is skipped for plain keys, so
// Escape doesn't close the window here and Enter presses no default button: both go on like the
// rest.
void EngineeringWindow::keyPressEvent(QKeyEvent* event) {
  if (HasCommandModifier(*event)) return QDialog::keyPressEvent(event);
  event->accept();
  KeyDown(ToVirtualKey(*event));
}

// Catches key presses in the list and the decimal view before those controls act on them.
// Returning true swallows the key, false lets the control have it too.
bool EngineeringWindow::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == constantList || watched == decimalView) && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Short-cuts such as Ctrl+C are no hot keys; Tab moves on to the next control.
    if (HasCommandModifier(key) || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
      return false;
    const int vk = ToVirtualKey(key);
    // Example: a digit typed in the list is sent on and swallowed, so it doesn't start the list's
    // search by typing. Down (40) is sent on as well but still moves the selection; in the decimal
    // view it is swallowed.
    KeyDown(vk);
    // The list still moves its selection with the arrows.
    return !(watched == constantList && IsNavigationKey(vk));
  }
  return QDialog::eventFilter(watched, event);
}

// Stores the position for the next ShowEngineeringWindow.
void EngineeringWindow::FormCloseQuery() {
  // A window never opened has no place of its own: the remembered one stays.
  if (!placed_) return;
  // x() and y() include the window frame, as move() does, so the window reopens exactly where it
  // was.
  calc_.settings.engineeringLeft = x();
  calc_.settings.engineeringTop = y();
}

// Accepts the close directly instead of passing it to QDialog, whose handler would go through
// reject().
void EngineeringWindow::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

}  // namespace veltox
