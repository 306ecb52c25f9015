#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "app/FileClass.h"
#include "core/CatchAndReport.h"
#include "core/KeyTable.h"
#include "operations/Commands.h"
#include "operations/SheetArchive.h"
#include "operations/SheetFiles.h"
#include "settings/HelpFile.h"
#include "settings/SettingsStorage.h"
#include "settings/ShellOpen.h"
#include "ui/CachedButtonStyle.h"
#include "ui/ControlTable.h"
#include "ui/PlainText.h"
#include "ui/QtText.h"
#include "ui/ReadableLabel.h"
#include "ui/UiFont.h"
#include "ui/VirtualKey.h"

namespace veltox {

namespace {

// The values double as indexes into the tints array in BuildControls, so the order here and there
// must stay the same.
enum class Tint { Default, Blue, Maroon, Green };
// Picks the parent widget of a key, so a row's x and y count from that parent's corner: the keypad
// panel, the memory box or the whole client area.
enum class Area { Keypad, Memory, Bottom };

// The kind of a table row. Kinds with one row are fetched by Make, kinds with several are walked
// in table order, and that order gives memory slots and recent files their index.
enum class Part {
  Window,
  MainMenu,
  Menu,  // a menu's title; the items below it, up to the next title, are its items
  MenuItem,
  Separator,
  RecentFilesMenu,  // shown once there are recent files
  RecentFile,
  ExpressionLine,
  InputField,
  Keypad,
  MemoryBox,
  MemoryLabel,
  MemorySlot,
  Key,  // a button of the keypad, the memory box or the bottom row
  StatusBar,
  CopyBuffer,
  DeferredStartTimer,
};

// An aggregate filled by position: the key rows list their values in exactly this order, so
// inserting or moving a field before command shifts them all.
struct Row {
  Part part;
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  // A key: its place in its area, its look.
  int x = 0, y = 0, w = 0, h = 0;
  Tint tint = Tint::Default;
  // 11 is also the window's own font size, so a key with this value that is not bold gets no font
  // of its own.
  int pixels = 11;
  bool bold = false;
  Area area = Area::Keypad;
  // A key or a menu item: what it does.
  std::optional<Command> command = std::nullopt;
  // A menu item.
  const char* shortcut = "";
  // Holds only until the first Repaint for undo, redo and save, whose state then follows the
  // model.
  bool enabled = true;  // at start
  bool checkable = false;
};

// A menu item: name, caption, accessible name, command, short-cut, hint, enabled at start,
// checkable.
constexpr Row MenuItem(const char* name, const char* caption, const char* accessibleName,
                       Command command, const char* shortcut = "", const char* hint = "",
                       bool enabled = true, bool checkable = false) {
  // Only the leading text fields are set by position; the key-only fields between them and command
  // keep their defaults, so the rest is assigned by name.
  Row row{Part::MenuItem, name, caption, hint, accessibleName};
  row.command = command;
  row.shortcut = shortcut;
  row.enabled = enabled;
  row.checkable = checkable;
  return row;
}

// Keys: part, name, caption, hint, accessible name, x, y, w, h, tint, pixels, bold, area, command.
const Row kControls[] = {
    {Part::Window, "CalcForm", "Вельтокс 1.4+"},
    {Part::MainMenu, "MM1"},
    {Part::Menu, "file", "Файл", "", "Файл"},
    MenuItem("Ce2", "Сброс", "Сбросить вычисление", Command::Clear, "Esc"),
    {Part::Separator, "ch8"},
    MenuItem("SaveTXT", "Экспорт листа действий в TXT ...", "Экспорт листа действий в TXT ...",
             Command::ExportSheetAsText, "Ctrl+E"),
    MenuItem("Save", "Сохранить лист действий как ...", "Сохранить лист действий как ...",
             Command::SaveSheetAs, "Ctrl+S", "", false),
    MenuItem("Load", "Открыть лист действий ...", "Открыть лист действий ...",
             Command::OpenSheetFile, "Ctrl+O"),
    MenuItem("LoadAutosavse1", "Загрузить Автосохранение", "Загрузить Автосохранение",
             Command::LoadAutosave),
    MenuItem("PrevSheets", "Прежние листы...", "Прежние листы", Command::OpenArchive, "",
             "Листы, которые были очищены или заменены"),
    {Part::RecentFilesMenu, "ch11", "Последние файлы", "", "Последние файлы"},
    {Part::RecentFile, "bs0"},
    {Part::RecentFile, "bs1"},
    {Part::RecentFile, "bs2"},
    {Part::RecentFile, "bs3"},
    {Part::RecentFile, "bs4"},
    {Part::Separator, "ch12"},
    MenuItem("SaveConsts", "Сохранить константы ...", "Сохранить константы ...",
             Command::SaveConstants),
    MenuItem("LoadConsts", "Загрузить константы ...", "Загрузить константы ...",
             Command::LoadConstants),
    {Part::Separator, "ch3"},
    MenuItem("exit", "Выход", "Выход", Command::Exit, "F10"),
    {Part::Menu, "pravka", "Правка", "", "Правка"},
    MenuItem("Undo", "Отменить действие", "Отменить действие", Command::Undo, "Ctrl+Z",
             "Отменить последнее действие (вернуться  к результату предыдующего действия)", false),
    MenuItem("Redo", "Повторить действие", "Повторить действие", Command::Redo, "Ctrl+Y",
             "Повторить следующее  действие (вернуться  к результату последующего действия)",
             false),
    {Part::Separator, "ch2"},
    MenuItem("copy1", "Копировать", "Копировать", Command::Copy, "Ctrl+C"),
    MenuItem("paste1", "Вставить", "Вставить", Command::Paste, "Ctrl+V"),
    {Part::Menu, "vid", "Вид", "", "Вид"},
    MenuItem("nstr", "Настроить", "Настроить", Command::OpenSettings, "F4"),
    {Part::Separator, "ch1"},
    MenuItem("Showpv", "Мини режим", "Мини режим", Command::ToggleMiniMode, "F5",
             "Показывать только поле ввода", true, true),
    MenuItem("opnList", "Открыть лист действий", "Открыть лист действий", Command::OpenSheetWindow,
             "F6"),
    MenuItem("N2", "Инженерные функции", "Инженерные функции", Command::OpenEngineeringWindow,
             "F9"),
    {Part::Separator, "ch7"},
    MenuItem("writenumberinwords1", "Число прописью", "Число прописью", Command::OpenNumberInWords,
             "F7"),
    MenuItem("OpenDrob", "Открыть дробный калькулятор", "Открыть дробный калькулятор",
             Command::OpenFractionCalculator, "F8"),
    {Part::Menu, "mNnstr", "Настройка", "", "Настройка"},
    MenuItem("vvid", "Внешний вид", "Внешний вид", Command::OpenAppearanceSettings),
    MenuItem("csxem", "Цветовые схемы", "Цветовые схемы", Command::OpenColourSchemes),
    MenuItem("tcn", "Точность", "Точность", Command::OpenPrecisionSettings),
    MenuItem("prc", "Прочее ...", "Прочее ...", Command::OpenOtherSettings),
    {Part::Menu, "pms", "?", "", "Справка"},
    MenuItem("openpms", "Открыть помощь", "Открыть помощь", Command::OpenHelp, "F1"),
    {Part::Separator, "ch9"},
    MenuItem("Blagod", "Благодарности", "Благодарности", Command::ShowThanks),
    MenuItem("N3", "Письмо автору", "Письмо автору", Command::WriteToAuthor),
    MenuItem("opg", "О программе", "О программе", Command::ShowAbout),
    {Part::ExpressionLine, "Tec", "", "", "Строка выражения"},
    {Part::InputField, "Calc", "0", "", "Поле ввода"},
    {Part::Keypad, "Panel"},
    {Part::MemoryBox, "GB"},
    {Part::MemoryLabel, "Label1", "Память "},
    {Part::MemorySlot, "s1", "Слот #1", "", "Ячейка памяти 1"},
    {Part::MemorySlot, "s2", "Слот #2", "", "Ячейка памяти 2"},
    {Part::MemorySlot, "s3", "Слот #3", "", "Ячейка памяти 3"},
    {Part::MemorySlot, "s4", "Слот #4", "", "Ячейка памяти 4"},
    {Part::MemorySlot, "s5", "Слот #5", "", "Ячейка памяти 5"},
    {Part::Key, "sbbk", "Backspace", "Горячая клавиша: Del, Backspace", "Удалить последнюю цифру",
     0, 0, 69, 33, Tint::Maroon, 11, true, Area::Keypad, Command::Backspace},
    {Part::Key, "scce", "C", "Сброс, Горячая клавиша: Esc", "Сброс", 72, 0, 33, 33, Tint::Maroon,
     11, true, Area::Keypad, Command::Clear},
    {Part::Key, "sbplus", "+", "Сложение, горячая клавиша: +", "Сложение", 110, 0, 78, 33,
     Tint::Maroon, 19, true, Area::Keypad, Command::Plus},
    {Part::Key, "sbprc", "%", "Проценты, , Горячая клавиша: P (З)", "Процент", 193, 0, 33, 33,
     Tint::Green, 11, true, Area::Keypad, Command::Percent},
    {Part::Key, "b7", "7", "Горячая клавиша: 7", "7", 0, 36, 33, 33, Tint::Blue, 11, false,
     Area::Keypad, Command::Digit7},
    {Part::Key, "b8", "8", "Горячая клавиша: 8", "8", 36, 36, 33, 33, Tint::Blue, 11, false,
     Area::Keypad, Command::Digit8},
    {Part::Key, "b9", "9", "Горячая клавиша: 9", "9", 72, 36, 33, 33, Tint::Blue, 11, false,
     Area::Keypad, Command::Digit9},
    {Part::Key, "sbminus", "-", "Вычитание, горячая клавиша: -", "Вычитание", 110, 36, 78, 33,
     Tint::Maroon, 19, true, Area::Keypad, Command::Minus},
    {Part::Key, "sbpm", "+/-", "Изменить знак числа", "Сменить знак", 193, 36, 33, 33, Tint::Green,
     11, false, Area::Keypad, Command::ChangeSign},
    {Part::Key, "b4", "4", "Горячая клавиша: 4", "4", 0, 72, 33, 33, Tint::Blue, 11, false,
     Area::Keypad, Command::Digit4},
    {Part::Key, "b5", "5", "Горячая клавиша: 5", "5", 36, 72, 33, 33, Tint::Blue, 11, false,
     Area::Keypad, Command::Digit5},
    {Part::Key, "b6", "6", "Горячая клавиша: 6", "6", 72, 72, 33, 33, Tint::Blue, 11, false,
     Area::Keypad, Command::Digit6},
    {Part::Key, "sbdel", "/", "Деление, горячая клавиша: /", "Деление", 110, 72, 41, 33,
     Tint::Maroon, 19, true, Area::Keypad, Command::Divide},
    {Part::Key, "sbsqr", "sqr", "Извлечение квадратного корня, Горячая клавиша: Q (Й)",
     "Квадратный корень", 155, 72, 33, 33, Tint::Green, 11, false, Area::Keypad,
     Command::SquareRoot},
    {Part::Key, "sbint", "int", "Выделение целой части, Горячая клавиша: i (Ш)", "Целая часть", 193,
     72, 33, 33, Tint::Green, 11, false, Area::Keypad, Command::IntegerPart},
    {Part::Key, "b1", "1", "Горячая клавиша: 1", "1", 0, 108, 33, 33, Tint::Blue, 11, false,
     Area::Keypad, Command::Digit1},
    {Part::Key, "b2", "2", "Горячая клавиша: 2", "2", 36, 108, 33, 33, Tint::Blue, 11, false,
     Area::Keypad, Command::Digit2},
    {Part::Key, "b3", "3", "Горячая клавиша: 3", "3", 72, 108, 33, 33, Tint::Blue, 11, false,
     Area::Keypad, Command::Digit3},
    {Part::Key, "sbumn", "*", "Умножение, горячая клавиша: *", "Умножение", 110, 108, 41, 33,
     Tint::Maroon, 21, false, Area::Keypad, Command::Multiply},
    {Part::Key, "sb1dx", "1/x", "", "Обратное число", 155, 108, 33, 33, Tint::Green, 11, false,
     Area::Keypad, Command::Reciprocal},
    {Part::Key, "sbokg", ",00",
     "Преобразовть в десятичную дробь с 2 знаками после запятой (с округлением), Горячая клавиша: "
     "Z (Я)",
     "Округлить до сотых", 193, 108, 33, 33, Tint::Green, 11, false, Area::Keypad,
     Command::RoundToHundredths},
    {Part::Key, "b00", "00", "", "Два нуля", 0, 144, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     Command::DoubleZero},
    {Part::Key, "bNull1", "0", "Горячая клавиша: 0", "0", 36, 144, 33, 33, Tint::Blue, 11, false,
     Area::Keypad, Command::Digit0},
    {Part::Key, "bdecl", ",", "Горячая клавиша: decimal ( . )", "Десятичная запятая", 72, 144, 33,
     33, Tint::Blue, 11, false, Area::Keypad, Command::DecimalComma},
    {Part::Key, "sbravn", "=", "Вычислить значение выражения, горячая клавиша: Enter", "Равно", 110,
     144, 78, 33, Tint::Maroon, 19, true, Area::Keypad, Command::Equals},
    {Part::Key, "sbx2", "x^2", "Возвести в квадрат", "Возвести в квадрат", 193, 144, 33, 33,
     Tint::Green, 11, false, Area::Keypad, Command::Square},
    {Part::Key, "Prop", "Число прописью", "Написать текущее число прописью",
     "Написать число прописью", 0, 183, 89, 22, Tint::Default, 11, false, Area::Keypad,
     Command::OpenNumberInWords},
    {Part::Key, "List", "Открыть лист действий", "", "Показать лист действий", 96, 183, 130, 22,
     Tint::Default, 11, false, Area::Keypad, Command::OpenSheetWindow},
    {Part::Key, "sbmrc", "Mrc", "Горячая клавиша: R (К)", "Вызвать из памяти", 176, 12, 49, 25,
     Tint::Green, 11, false, Area::Memory, Command::MemoryRecall},
    {Part::Key, "sbmpl", "m+", "Горячая клавиша: M (Ь - мягкий знак)", "Прибавить к памяти", 176,
     40, 23, 30, Tint::Green, 11, false, Area::Memory, Command::MemoryAdd},
    {Part::Key, "sbmmin", "m-", "", "Вычесть из памяти", 202, 40, 23, 30, Tint::Green, 11, false,
     Area::Memory, Command::MemorySubtract},
    {Part::Key, "sbclear", "clear", "Очистить выбранный слот, Горячая клавиша: С (С)",
     "Очистить ячейку памяти", 176, 72, 49, 25, Tint::Green, 11, false, Area::Memory,
     Command::MemoryClear},
    // The bottom row stops above the status bar, which would cover its last line.
    {Part::Key, "sbDC", "Дробный калькулятор", "Открыть дробный калькулятор", "Дробный калькулятор",
     5, 376, 124, 24, Tint::Default, 11, false, Area::Bottom, Command::OpenFractionCalculator},
    {Part::Key, "Bingf", "Инж. функции", "Открыть инженерные функции", "Открыть инженерные функции",
     136, 376, 97, 24, Tint::Default, 11, false, Area::Bottom, Command::OpenEngineeringWindow},
    {Part::StatusBar, "SB1"},
    {Part::CopyBuffer, "FCopy", "", "", "Буфер копирования"},
    {Part::DeferredStartTimer, "Timer1"},
};

// For parts that have one row in the table. Keys, memory slots and the like have several, and
// their loops call MakeControl with each row instead.
template <typename Control>
Control* Make(Part part, QWidget* parent) {
  return MakeControl<Control>(RowOf(kControls, part), parent);
}

}  // namespace

MainWindow::MainWindow(Calculator& calc, QWidget* parent) : QMainWindow(parent), calc_(calc) {
  ApplyWindowRow(*this, RowOf(kControls, Part::Window));
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint;
  if (calc_.settings.staysOnTop) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  setFont(TahomaFont(11));

  BuildMenu();
  BuildControls();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  ReadSettings();
  ReadMemoryAtStartup(calc_);
  ArrangeLayout();

  deferredStartTimer = new QTimer(this);
  ApplyRow(*deferredStartTimer, RowOf(kControls, Part::DeferredStartTimer));
  deferredStartTimer->setSingleShot(true);
  // Started when the window is first shown, it runs on the event loop's first pass: the other
  // start-up windows are then built while the display maps this one, and all are painted
  // together, rather than each after the frame before it.
  deferredStartTimer->setInterval(0);
  connect(deferredStartTimer, &QTimer::timeout, this, &MainWindow::RunDeferredStartup);
  // A window that is never shown gets it after a while all the same.
  QTimer::singleShot(500, this, [this] {
    if (!deferredStarted_) deferredStartTimer->start();
  });

  Repaint();
}

void MainWindow::BuildControls() {
  auto* client = new QWidget(this);
  client->setFixedSize(238, 419);
  // A click anywhere on the window takes the focus, and with it the keys, from the menu bar;
  // the window's own key handler still gets every key the client does not use.
  client->setFocusPolicy(Qt::ClickFocus);
  setCentralWidget(client);

  expressionLine = Make<ReadableLabel>(Part::ExpressionLine, client);
  expressionLine->setGeometry(4, 8, 237, 11);
  expressionLine->setFont(TahomaFont(9));
  expressionLine->setTextFormat(Qt::PlainText);  // a pasted text is shown as it is, never as markup

  inputField = Make<ReadableLabel>(Part::InputField, client);
  inputField->setGeometry(3, 22, 230, 25);
  inputField->setFont(TahomaFont(17));
  inputField->setTextFormat(Qt::PlainText);
  inputField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A single line all round: a sunken panel's light edges vanish into the white field.
  inputField->setFrameStyle(QFrame::Box | QFrame::Plain);
  inputField->setLineWidth(1);
  inputField->setAutoFillBackground(true);
  QPalette white = inputField->palette();
  white.setColor(QPalette::Window, Qt::white);
  inputField->setPalette(white);

  auto* panel = Make<QWidget>(Part::Keypad, client);
  panel->setGeometry(7, 56, 233, 205);

  auto* memoryBox = Make<QGroupBox>(Part::MemoryBox, client);
  memoryBox->setGeometry(8, 264, 225, 105);
  auto* memoryLabel = Make<QLabel>(Part::MemoryLabel, memoryBox);
  memoryLabel->setGeometry(8, 5, 100, 14);
  int i = 0;
  for (const Row& row : RowsOf(kControls, Part::MemorySlot)) {
    auto* slot = MakeControl<QRadioButton>(row, memoryBox);
    slot->setGeometry(8, 20 + 16 * i, 161, 16);
    slot->installEventFilter(this);
    connect(slot, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) calc_.memory.selected = i;
    });
    slotButtons_.push_back(slot);
    ++i;
  }
  slotButtons_.front()->setChecked(true);

  // Speed-button colours; the colour scheme may change them later.
  const QPalette tints[4] = {palette(), TintedPalette(palette(), QColor(0, 0, 255)),
                             TintedPalette(palette(), QColor(128, 0, 0)),
                             TintedPalette(palette(), QColor(0, 128, 0))};

  for (const Row& row : RowsOf(kControls, Part::Key)) {
    const Row& key = row;
    QWidget* area = key.area == Area::Keypad   ? panel
                    : key.area == Area::Memory ? memoryBox
                                               : client;
    // Push buttons paint at a fraction of a tool button's cost, which start-up feels.
    auto* b = MakeControl<QPushButton>(row, area);
    b->setGeometry(key.x, key.y, key.w, key.h);
    b->setFocusPolicy(Qt::NoFocus);  // like a speed button: the keys stay with the window
    if (key.pixels != 11 || key.bold) b->setFont(TahomaFont(key.pixels, key.bold));
    if (key.tint != Tint::Default) b->setPalette(tints[static_cast<int>(key.tint)]);
    const Command command = *key.command;
    connect(b, &QAbstractButton::clicked, this, [this, command] { Perform(command); });
  }

  auto* statusBarWidget = Make<QStatusBar>(Part::StatusBar, client);
  statusBarWidget->setGeometry(0, 400, 238, 19);
  statusBarWidget->setSizeGripEnabled(false);
  modePanel_ = new QLabel(QStringLiteral("F5 - мини режим"), statusBarWidget);
  modePanel_->setFixedWidth(148);
  modePanel_->setTextFormat(Qt::PlainText);
  statusBarWidget->addWidget(modePanel_);
  // A note stands in the first panel for a while, then the panel says its own text again.
  statusNoteTimer_ = calc_.ports().clock.MakeTimer("StatusNoteTimer", 10000, true, [this] {
    modePanel_->setText(QStringLiteral("F5 - мини режим"));
  });
  countPanel_ = new QLabel(QStringLiteral("Всего выр.: 0"), statusBarWidget);
  countPanel_->setMinimumWidth(50);
  countPanel_->setTextFormat(Qt::PlainText);
  statusBarWidget->addWidget(countPanel_, 1);  // the last panel runs to the right edge
  // The count changes with every record. Held at the size the bar's layout gives it, a new
  // count repaints that panel alone instead of laying out and repainting the whole bar.
  statusBarWidget->installEventFilter(this);

  copyBuffer = Make<QLineEdit>(Part::CopyBuffer, client);
  copyBuffer->hide();

  // Made after the keys' area, so as its sibling it is deleted after the keys: a widget does
  // not own the style it is given.
  auto* keyStyle = new CachedButtonStyle;
  keyStyle->setParent(this);
  for (QPushButton* key : client->findChildren<QPushButton*>()) key->setStyle(keyStyle);
}

void MainWindow::BuildMenu() {
  // The window's height counts the menu row: never the desktop's menu bar. Said for the
  // program before the bar is made, which then does not ask the desktop for one over D-Bus.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QMenuBar* mainMenu = menuBar();
  ApplyRow(*mainMenu, RowOf(kControls, Part::MainMenu));
  QMenu* menu = nullptr;
  for (const Row& row : kControls) {
    QAction* action;
    switch (row.part) {
      case Part::Menu:
        menu = mainMenu->addMenu(QText(row.caption));
        ApplyRow(*menu, row);
        ApplyRow(*menu->menuAction(), row);
        connect(menu, &QMenu::aboutToHide, this, &MainWindow::TakeKeysBackLater);
        continue;
      case Part::RecentFilesMenu: {
        QMenu* recent = menu->addMenu(QText(row.caption));
        ApplyRow(*recent, row);
        for (const Row& file : RowsOf(kControls, Part::RecentFile)) {
          QAction* item = recent->addAction(QString());
          ApplyRow(*item, file);
          item->setVisible(false);
          connect(item, &QAction::triggered, this, [this, item] { RecentFileClick(item); });
          recentItems_.push_back(item);
        }
        action = recent->menuAction();
        recentFilesMenu = action;
        action->setVisible(false);
        break;
      }
      case Part::Separator:
        action = menu->addSeparator();
        break;
      case Part::MenuItem:
        action = menu->addAction(QText(row.caption));
        break;
      default:
        continue;
    }
    const Row& item = row;
    ApplyRow(*action, row);
    if (*item.shortcut) {
      action->setShortcut(QKeySequence(QLatin1String(item.shortcut)));
      shortcutActions_.push_back(action);
    }
    action->setEnabled(item.enabled);
    action->setCheckable(item.checkable);
    if (const std::optional<Command> command = item.command) {
      connect(action, &QAction::triggered, this, [this, command] { Perform(*command); });
      if (*command == Command::Undo) undoAction = action;
      if (*command == Command::Redo) redoAction = action;
      if (*command == Command::SaveSheetAs) saveAction = action;
    }
  }
  for (QMenu* m : mainMenu->findChildren<QMenu*>()) m->setToolTipsVisible(true);
}

void MainWindow::Repaint() {
  inputField->SetText(QText(calc_.entry.inputText));
  // A new tool tip is an event to the field even when it is the same text.
  const QString hint = PlainToolTip(QText(calc_.entry.inputHint));
  if (inputField->toolTip() != hint) inputField->setToolTip(hint);
  expressionLine->SetText(QText(calc_.entry.expressionText));
  countPanel_->setText(QText(calc_.commands.statusCount));
  if (calc_.commands.statusNoteRevision != shownNoteRevision_) {
    shownNoteRevision_ = calc_.commands.statusNoteRevision;
    modePanel_->setText(QText(calc_.commands.statusNote));
    statusNoteTimer_->Start();
  }
  undoAction->setEnabled(calc_.commands.undoEnabled);
  redoAction->setEnabled(calc_.commands.redoEnabled);
  saveAction->setEnabled(calc_.commands.saveEnabled);
  for (int i = 0; i < MemorySlots::kSlots; ++i) {
    // As the memory file holds it.
    const QString shown = PlainCaption(QText(calc_.memory.texts[i]));
    slotButtons_[i]->setText(shown);
    // A screen reader reads a slot by its name, and its value from the description.
    if (slotButtons_[i]->accessibleDescription() != shown)
      slotButtons_[i]->setAccessibleDescription(shown);
    if (calc_.memory.selected == i && !slotButtons_[i]->isChecked())
      slotButtons_[i]->setChecked(true);
  }
  for (size_t i = 0; i < recentItems_.size(); ++i) {
    const std::string& entry = calc_.recentFiles[i];
    recentItems_[i]->setVisible(HoldsFile(entry));
    if (HoldsFile(entry)) recentItems_[i]->setText(PlainCaption(QText(entry)));
  }
  recentFilesMenu->setVisible(HoldsFile(calc_.recentFiles[0]));
}

// The model's handlers report their own failures; this only keeps anything that still
// escapes from leaving the event handler.
template <typename Op>
void MainWindow::Run(Op op) {
  // The repaint and the signal stand outside the guarded call, so the windows also show whatever a
  // command that failed halfway left in the model.
  CatchAndReport(calc_, op);
  Repaint();
  Q_EMIT Changed();
}

void MainWindow::OpenHandedFile(const QString& path) {
  Run([&] { OpenCommandLineFile(calc_, path.toStdString()); });
}

void MainWindow::WheelUp() { Perform(Command::WheelUp); }
void MainWindow::WheelDown() { Perform(Command::WheelDown); }

void MainWindow::Perform(Command command) {
  switch (command) {
    case Command::OpenSheetWindow:
      return Run([&] { Q_EMIT ListClicked(); });
    case Command::OpenArchive:
      return Run([&] { Q_EMIT ArchiveRequested(); });
    case Command::OpenNumberInWords:
      return Run([&] { Q_EMIT NumberInWordsRequested(); });
    case Command::OpenFractionCalculator:
      return Run([&] { Q_EMIT FractionsRequested(); });
    case Command::OpenEngineeringWindow:
      return Run([&] { Q_EMIT EngineeringRequested(); });
    case Command::SheetReturn:
      return Q_EMIT SheetReturnRequested();
    case Command::SheetEdit:
      return Q_EMIT SheetEditRequested();
    case Command::BringToFront:
      return Q_EMIT BringToFrontRequested();
    case Command::OpenSettings:
      return SettingsClick();
    case Command::OpenAppearanceSettings:
      return AppearanceTabClick();
    case Command::OpenColourSchemes:
      return ColorSchemesTabClick();
    case Command::OpenPrecisionSettings:
      return PrecisionTabClick();
    case Command::OpenOtherSettings:
      return OtherTabClick();
    case Command::ToggleMiniMode:
      return MiniModeClick();
    case Command::OpenHelp:
      return ShellOpen(calc_.ports().shell, HelpFilePath(calc_.programFolder));
    case Command::ShowThanks:
      return ThanksClick();
    case Command::WriteToAuthor:
      calc_.ports().shell.Open("mailto:" + calc_.messages().SupportMail());
      return;
    case Command::ShowAbout:
      return AboutClick();
    case Command::Exit:
      return ExitClick();
    default:
      return Run([&] { Execute(calc_, command); });
  }
}

void MainWindow::RecentFileClick(QObject* from) {
  const auto it = std::find(recentItems_.begin(), recentItems_.end(), from);
  // An object that is not one of the recent-file items is ignored.
  if (it == recentItems_.end()) return;
  // The item's position is its entry number: the third item, bs2, gives 2.
  const int entry = static_cast<int>(it - recentItems_.begin());
  Run([&] { OpenRecentFile(calc_, entry); });
}

void MainWindow::KeyDown(int vk) {
  Run([&] {
    // Comes before the lookup, so a key without a command still ends the inactive look.
    WakeFromInactiveLook();
    if (const std::optional<Command> command = CommandForKey(vk)) Perform(*command);
  });
}

void MainWindow::WakeFromInactiveLook() { Q_EMIT Woken(); }

bool MainWindow::IsMenuShortcut(const QKeyEvent& event, int vk) const {
  // The keypad flag is dropped because the stored short-cuts do not carry it; otherwise the same
  // key on the numeric keypad would not match.
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const QKeySequence typed(QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())));
  // In the Russian layout Ctrl+Z types Ctrl+Я: the physical key names the short-cut too.
  int latin = Qt::Key_unknown;
  // For letters and digits the Windows key code, the ASCII code and the Qt key value are the same
  // number, so vk serves directly as a Qt key. For Ctrl+Я with vk 'Z', typed matches nothing, but
  // physical becomes Ctrl+Z and finds Undo.
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) latin = vk;
  const QKeySequence physical(QKeyCombination(modifiers, static_cast<Qt::Key>(latin)));
  for (const QAction* action : shortcutActions_)
    if (action->shortcut() == typed || (latin != Qt::Key_unknown && action->shortcut() == physical))
      return true;
  return false;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Accepted even if no command follows, so the key is not passed further up.
  event->accept();
  const int vk = ToVirtualKey(*event);
  // KeyDown receives only the key code, without modifiers. If Undo is disabled, Ctrl+Z can arrive
  // here, and without this return it would count as a plain Z, the key the hint of ",00" gives for
  // rounding.
  if (IsMenuShortcut(*event, vk)) return;
  KeyDown(vk);
}

void MainWindow::HoldCountPanelSize() {
  QLayout* barLayout = countPanel_->parentWidget()->layout();
  if (!barLayout) return;
  countPanel_->setMinimumSize(50, 0);
  countPanel_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  barLayout->activate();  // for the bar's new size
  countPanel_->setFixedSize(countPanel_->size());
}

void MainWindow::TakeKeysBackLater() {
  // Qt hands the keys to the menu bar only after the menu has gone.
  QMetaObject::invokeMethod(this, &MainWindow::TakeKeysBack, Qt::QueuedConnection);
}

// Giving up the menu bar's focus lets the next key reach this window's key handler again.
void MainWindow::TakeKeysBack() {
  QMenuBar* bar = menuBar();
  // Moving from one menu to the next opens another one at once: that one keeps the keys.
  if (bar->hasFocus() && !QApplication::activePopupWidget()) bar->clearFocus();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && countPanel_ && watched == countPanel_->parentWidget())
    HoldCountPanelSize();
  // The memory slots pass the hot keys on; arrows and space keep moving the selection.
  if (event->type() == QEvent::KeyPress &&
      std::find(slotButtons_.begin(), slotButtons_.end(), watched) != slotButtons_.end()) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const int vk = ToVirtualKey(key);
    if (IsMenuShortcut(key, vk)) return true;
    if (CommandForKey(vk)) {
      KeyDown(vk);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::wheelEvent(QWheelEvent* event) {
  event->accept();
  // One step per notch (120); smooth-scrolling devices send parts of a notch.
  wheelRemainder_ += event->angleDelta().y();
  // Parts of a notch add up across events: three steps of 50 make 150, which gives one WheelUp and
  // leaves 30.
  while (wheelRemainder_ >= 120) {
    wheelRemainder_ -= 120;
    WheelUp();
  }
  // Entered only when the sum is negative, so one event never steps both ways. With 30 left over,
  // a turn of -160 makes -130, which gives one WheelDown and leaves -10.
  while (wheelRemainder_ <= -120) {
    wheelRemainder_ += 120;
    WheelDown();
  }
}

void MainWindow::FormCloseQuery() {
  // The sheet and engineering windows store their positions in sheetLeft/sheetTop and
  // engineeringLeft/engineeringTop.
  Q_EMIT Closing();
  CatchAndReport(calc_, [&] {
    if (!WriteSettings()) ReportSettingsNotWritten(calc_);
  });
  // The sheet on screen is not saved on exit, but it is kept among the past sheets.
  CatchAndReport(calc_, [&] { ArchiveSheet(calc_); });
  // The last autosave and that past sheet are on disk, or their failure told, while the
  // windows still stand.
  CatchAndReport(calc_, [&] { WaitForFileWrites(calc_); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
  // Ends the event loop explicitly, so the program stops even if other windows are still open.
  QCoreApplication::exit(0);
}

// Leaves without sending this window a close event, so FormCloseQuery runs once here and not again
// through closeEvent.
void MainWindow::ExitClick() {
  FormCloseQuery();
  QCoreApplication::exit(0);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!deferredStarted_ && !deferredStartTimer->isActive()) deferredStartTimer->start();
}

void MainWindow::WriteBackSettings() {
  // Settings that cannot be written are no reason not to start.
  if (!WriteSettings()) ReportSettingsNotWritten(calc_);
}

void MainWindow::EndStartWithFatalError() {
  CatchAndReport(calc_, [&] { calc_.dialogs.ShowMessage(calc_.messages()[Msg::Fatal]); });
  QCoreApplication::exit(1);
}

void MainWindow::RunDeferredStartup() {
  deferredStartTimer->stop();
  deferredStarted_ = true;
  try {
    Q_EMIT DeferredStartupBegins();
    ReadSettings();
    // Writing back stores what was just read. The program waits until its windows are on
    // screen, as flushing the settings and the scheme to the disk would hold them back; a
    // script has it in its place.
    if (calc_.writes.timing == WriteTiming::Waited) {
      WriteBackSettings();
    } else {
      QTimer::singleShot(kAfterFirstFramesMs, this, [this] {
        try {
          WriteBackSettings();
        } catch (...) {
          EndStartWithFatalError();
        }
      });
    }
    Q_EMIT ShellStartupRequested();
    RegisterSheetFileClass();
    ReadRecentFiles(calc_.recentFiles, calc_.ports().settings);
    if (!commandLineFile_.isEmpty()) OpenCommandLineFile(calc_, commandLineFile_.toStdString());
    Repaint();
    Q_EMIT Changed();
  } catch (const SheetReplaced&) {
    // An error window loaded the autosave: that sheet stands, and the start is done.
  } catch (...) {
    EndStartWithFatalError();
    return;
  }
  Q_EMIT StartupFinished();
}

}  // namespace veltox
