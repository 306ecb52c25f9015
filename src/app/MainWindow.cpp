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
#include <cstring>
#include <optional>

#include "app/FileClass.h"
#include "core/CatchAndReport.h"
#include "core/KeyTable.h"
#include "operations/Commands.h"
#include "operations/SheetFiles.h"
#include "settings/HelpFile.h"
#include "settings/SettingsStorage.h"
#include "settings/ShellOpen.h"
#include "ui/PlainText.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"
#include "ui/VirtualKey.h"

namespace veltox {

namespace {

enum class Tint { Default, Blue, Maroon, Green };
enum class Area { Keypad, Memory, Bottom };

struct ButtonSpec {
  const char* name;
  const char* caption;
  const char* hint;
  int x, y, w, h;
  Tint tint;
  int pixels;
  bool bold;
  Area area;
  Command command;
};

struct ActionSpec {
  const char* menu;
  const char* name;  // nullptr: the menu itself
  const char* caption;
  const char* shortcut;
  const char* hint;
  bool enabled;
  std::optional<Command> command;
};

// name, caption, hint, x, y, w, h, tint, pixels, bold, area, command
const ButtonSpec kButtons[] = {
    {"sbbk", "Backspace", "Горячая клавиша: Del, Backspace", 0, 0, 69, 33, Tint::Maroon, 11, true,
     Area::Keypad, Command::Backspace},
    {"scce", "C", "Сброс, Горячая клавиша: Esc", 72, 0, 33, 33, Tint::Maroon, 11, true,
     Area::Keypad, Command::Clear},
    {"sbplus", "+", "Сложение, горячая клавиша: +", 110, 0, 78, 33, Tint::Maroon, 19, true,
     Area::Keypad, Command::Plus},
    {"sbprc", "%", "Проценты, , Горячая клавиша: P (З)", 193, 0, 33, 33, Tint::Green, 11, true,
     Area::Keypad, Command::Percent},
    {"b7", "7", "Горячая клавиша: 7", 0, 36, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     Command::Digit7},
    {"b8", "8", "Горячая клавиша: 8", 36, 36, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     Command::Digit8},
    {"b9", "9", "Горячая клавиша: 9", 72, 36, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     Command::Digit9},
    {"sbminus", "-", "Вычитание, горячая клавиша: -", 110, 36, 78, 33, Tint::Maroon, 19, true,
     Area::Keypad, Command::Minus},
    {"sbpm", "+/-", "Изменить знак числа", 193, 36, 33, 33, Tint::Green, 11, false, Area::Keypad,
     Command::ChangeSign},
    {"b4", "4", "Горячая клавиша: 4", 0, 72, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     Command::Digit4},
    {"b5", "5", "Горячая клавиша: 5", 36, 72, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     Command::Digit5},
    {"b6", "6", "Горячая клавиша: 6", 72, 72, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     Command::Digit6},
    {"sbdel", "/", "Деление, горячая клавиша: /", 110, 72, 41, 33, Tint::Maroon, 19, true,
     Area::Keypad, Command::Divide},
    {"sbsqr", "sqr", "Извлечение квадратного корня, Горячая клавиша: Q (Й)", 155, 72, 33, 33,
     Tint::Green, 11, false, Area::Keypad, Command::SquareRoot},
    {"sbint", "int", "Выделение целой части, Горячая клавиша: i (Ш)", 193, 72, 33, 33, Tint::Green,
     11, false, Area::Keypad, Command::IntegerPart},
    {"b1", "1", "Горячая клавиша: 1", 0, 108, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     Command::Digit1},
    {"b2", "2", "Горячая клавиша: 2", 36, 108, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     Command::Digit2},
    {"b3", "3", "Горячая клавиша: 3", 72, 108, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     Command::Digit3},
    {"sbumn", "*", "Умножение, горячая клавиша: *", 110, 108, 41, 33, Tint::Maroon, 21, false,
     Area::Keypad, Command::Multiply},
    {"sb1dx", "1/x", "", 155, 108, 33, 33, Tint::Green, 11, false, Area::Keypad,
     Command::Reciprocal},
    {"sbokg", ",00",
     "Преобразовть в десятичную дробь с 2 знаками после запятой (с округлением), Горячая клавиша: "
     "Z (Я)",
     193, 108, 33, 33, Tint::Green, 11, false, Area::Keypad, Command::RoundToHundredths},
    {"b00", "00", "", 0, 144, 33, 33, Tint::Blue, 11, false, Area::Keypad, Command::DoubleZero},
    {"bNull1", "0", "Горячая клавиша: 0", 36, 144, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     Command::Digit0},
    {"bdecl", ",", "Горячая клавиша: decimal ( . )", 72, 144, 33, 33, Tint::Blue, 11, false,
     Area::Keypad, Command::DecimalComma},
    {"sbravn", "=", "Вычислить значение выражения, горячая клавиша: Enter", 110, 144, 78, 33,
     Tint::Maroon, 19, true, Area::Keypad, Command::Equals},
    {"sbx2", "x^2", "Возвести в квадрат", 193, 144, 33, 33, Tint::Green, 11, false, Area::Keypad,
     Command::Square},
    {"Prop", "Число прописью", "Написать текущее число прописью", 0, 183, 89, 22, Tint::Default, 11,
     false, Area::Keypad, Command::OpenNumberInWords},
    {"List", "Открыть лист действий", "", 96, 183, 130, 22, Tint::Default, 11, false, Area::Keypad,
     Command::OpenSheetWindow},
    {"sbmrc", "Mrc", "Горячая клавиша: R (К)", 176, 12, 49, 25, Tint::Green, 11, false,
     Area::Memory, Command::MemoryRecall},
    {"sbmpl", "m+", "Горячая клавиша: M (Ь - мягкий знак)", 176, 40, 23, 30, Tint::Green, 11, false,
     Area::Memory, Command::MemoryAdd},
    {"sbmmin", "m-", "", 202, 40, 23, 30, Tint::Green, 11, false, Area::Memory,
     Command::MemorySubtract},
    {"sbclear", "clear", "Очистить выбранный слот, Горячая клавиша: С (С)", 176, 72, 49, 25,
     Tint::Green, 11, false, Area::Memory, Command::MemoryClear},
    // The bottom row stops above the status bar, which would cover its last line.
    {"sbDC", "Дробный калькулятор", "Открыть дробный калькулятор", 5, 376, 124, 24, Tint::Default,
     11, false, Area::Bottom, Command::OpenFractionCalculator},
    {"Bingf", "Инж. функции", "Открыть инженерные функции", 136, 376, 97, 24, Tint::Default, 11,
     false, Area::Bottom, Command::OpenEngineeringWindow},
};

// menu, item, caption, short-cut, hint, enabled at start, command (none: a menu's title, a
// separator, the recent-files submenu)
const ActionSpec kActions[] = {
    {"file", nullptr, "Файл", "", "", true, std::nullopt},
    {"file", "Ce2", "Сброс", "Esc", "", true, Command::Clear},
    {"file", "ch8", "-", "", "", true, std::nullopt},
    {"file", "SaveTXT", "Экспорт листа действий в TXT ...", "Ctrl+E", "", true,
     Command::ExportSheetAsText},
    {"file", "Save", "Сохранить лист действий как ...", "Ctrl+S", "", false, Command::SaveSheetAs},
    {"file", "Load", "Открыть лист действий ...", "Ctrl+O", "", true, Command::OpenSheetFile},
    {"file", "LoadAutosavse1", "Загрузить Автосохранение", "", "", true,
     Command::LoadAutosave},
    {"file", "ch11", "Последние файлы", "", "", true, std::nullopt},
    {"file", "ch12", "-", "", "", true, std::nullopt},
    {"file", "SaveConsts", "Сохранить константы ...", "", "", true, Command::SaveConstants},
    {"file", "LoadConsts", "Загрузить константы ...", "", "", true, Command::LoadConstants},
    {"file", "ch3", "-", "", "", true, std::nullopt},
    {"file", "exit", "Выход", "F10", "", true, Command::Exit},
    {"pravka", nullptr, "Правка", "", "", true, std::nullopt},
    {"pravka", "Undo", "Отменить действие", "Ctrl+Z",
     "Отменить последнее действие (вернуться  к результату предыдующего действия)", false,
     Command::Undo},
    {"pravka", "Redo", "Повторить действие", "Ctrl+Y",
     "Повторить следующее  действие (вернуться  к результату последующего действия)", false,
     Command::Redo},
    {"pravka", "ch2", "-", "", "", true, std::nullopt},
    {"pravka", "copy1", "Копировать", "Ctrl+C", "", true, Command::Copy},
    {"pravka", "paste1", "Вставить", "Ctrl+V", "", true, Command::Paste},
    {"vid", nullptr, "Вид", "", "", true, std::nullopt},
    {"vid", "nstr", "Настроить", "F4", "", true, Command::OpenSettings},
    {"vid", "ch1", "-", "", "", true, std::nullopt},
    {"vid", "Showpv", "Мини режим", "F5", "Показывать только поле ввода", true,
     Command::ToggleMiniMode},
    {"vid", "opnList", "Открыть лист действий", "F6", "", true, Command::OpenSheetWindow},
    {"vid", "N2", "Инженерные функции", "F9", "", true, Command::OpenEngineeringWindow},
    {"vid", "ch7", "-", "", "", true, std::nullopt},
    {"vid", "writenumberinwords1", "Число прописью", "F7", "", true, Command::OpenNumberInWords},
    {"vid", "OpenDrob", "Открыть дробный калькулятор", "F8", "", true, Command::OpenFractionCalculator},
    {"mNnstr", nullptr, "Настройка", "", "", true, std::nullopt},
    {"mNnstr", "vvid", "Внешний вид", "", "", true, Command::OpenAppearanceSettings},
    {"mNnstr", "csxem", "Цветовые схемы", "", "", true, Command::OpenColourSchemes},
    {"mNnstr", "tcn", "Точность", "", "", true, Command::OpenPrecisionSettings},
    {"mNnstr", "prc", "Прочее ...", "", "", true, Command::OpenOtherSettings},
    {"pms", nullptr, "?", "", "", true, std::nullopt},
    {"pms", "openpms", "Открыть помощь", "F1", "", true, Command::OpenHelp},
    {"pms", "ch9", "-", "", "", true, std::nullopt},
    {"pms", "Blagod", "Благодарности", "", "", true, Command::ShowThanks},
    {"pms", "N3", "Письмо автору", "", "", true, Command::WriteToAuthor},
    {"pms", "opg", "О программе", "", "", true, Command::ShowAbout},
};

}  // namespace

MainWindow::MainWindow(Calculator& calc, QWidget* parent) : QMainWindow(parent), calc_(calc) {
  setObjectName(QStringLiteral("CalcForm"));
  setWindowTitle(QStringLiteral("Вельтокс 1.4+"));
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
  deferredStartTimer->setObjectName(QStringLiteral("Timer1"));
  deferredStartTimer->setSingleShot(true);
  deferredStartTimer->setInterval(1);
  connect(deferredStartTimer, &QTimer::timeout, this, &MainWindow::RunDeferredStartup);
  // Started by the first frame on screen, so the windows the deferred start-up opens never
  // hold that frame back; a window that is never exposed gets it after a while all the same.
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

  expressionLine = new QLabel(client);
  expressionLine->setObjectName(QStringLiteral("Tec"));
  expressionLine->setGeometry(4, 8, 237, 11);
  expressionLine->setFont(TahomaFont(9));
  expressionLine->setTextFormat(Qt::PlainText);  // a pasted text is shown as it is, never as markup

  inputField = new QLabel(QStringLiteral("0"), client);
  inputField->setObjectName(QStringLiteral("Calc"));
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

  auto* panel = new QWidget(client);
  panel->setObjectName(QStringLiteral("Panel"));
  panel->setGeometry(7, 56, 233, 205);

  auto* memoryBox = new QGroupBox(client);
  memoryBox->setObjectName(QStringLiteral("GB"));
  memoryBox->setGeometry(8, 264, 225, 105);
  auto* memoryLabel = new QLabel(QStringLiteral("Память "), memoryBox);
  memoryLabel->setObjectName(QStringLiteral("Label1"));
  memoryLabel->setGeometry(8, 5, 100, 14);
  for (int i = 0; i < 5; ++i) {
    auto* slot = new QRadioButton(QStringLiteral("Слот #") + QString::number(i + 1), memoryBox);
    slot->setObjectName(QStringLiteral("s") + QString::number(i + 1));
    slot->setGeometry(8, 20 + 16 * i, 161, 16);
    slot->installEventFilter(this);
    connect(slot, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) calc_.memory.selected = i;
    });
    slotButtons_.push_back(slot);
  }
  slotButtons_.front()->setChecked(true);

  // Speed-button colours; the colour scheme may change them later.
  const QPalette tints[4] = {palette(), TintedPalette(palette(), QColor(0, 0, 255)),
                             TintedPalette(palette(), QColor(128, 0, 0)),
                             TintedPalette(palette(), QColor(0, 128, 0))};

  for (const ButtonSpec& row : kButtons) {
    QWidget* area = row.area == Area::Keypad ? panel : row.area == Area::Memory ? memoryBox : client;
    // Push buttons paint at a fraction of a tool button's cost, which start-up feels.
    auto* b = new QPushButton(area);
    b->setObjectName(QLatin1String(row.name));
    b->setText(QText(row.caption));
    if (*row.hint) b->setToolTip(QText(row.hint));
    b->setGeometry(row.x, row.y, row.w, row.h);
    b->setFocusPolicy(Qt::NoFocus);  // like a speed button: the keys stay with the window
    if (row.pixels != 11 || row.bold) b->setFont(TahomaFont(row.pixels, row.bold));
    if (row.tint != Tint::Default) b->setPalette(tints[static_cast<int>(row.tint)]);
    const Command command = row.command;
    connect(b, &QAbstractButton::clicked, this, [this, command] { Perform(command); });
  }

  auto* statusBarWidget = new QStatusBar(client);
  statusBarWidget->setObjectName(QStringLiteral("SB1"));
  statusBarWidget->setGeometry(0, 400, 238, 19);
  statusBarWidget->setSizeGripEnabled(false);
  auto* modePanel = new QLabel(QStringLiteral("F5 - мини режим"), statusBarWidget);
  modePanel->setFixedWidth(148);
  statusBarWidget->addWidget(modePanel);
  countPanel_ = new QLabel(QStringLiteral("Всего выр.: 0"), statusBarWidget);
  countPanel_->setMinimumWidth(50);
  countPanel_->setTextFormat(Qt::PlainText);
  statusBarWidget->addWidget(countPanel_, 1);  // the last panel runs to the right edge

  copyBuffer = new QLineEdit(client);
  copyBuffer->setObjectName(QStringLiteral("FCopy"));
  copyBuffer->hide();
}

void MainWindow::BuildMenu() {
  QMenuBar* mainMenu = menuBar();
  mainMenu->setObjectName(QStringLiteral("MM1"));
  mainMenu->setNativeMenuBar(false);  // the window's height counts the menu row
  QMenu* menu = nullptr;
  for (const ActionSpec& row : kActions) {
    if (!row.name) {
      menu = mainMenu->addMenu(QText(row.caption));
      menu->setObjectName(QLatin1String(row.menu));
      menu->menuAction()->setObjectName(QLatin1String(row.menu));
      connect(menu, &QMenu::aboutToHide, this, &MainWindow::TakeKeysBackLater);
      continue;
    }
    QAction* action;
    if (std::strcmp(row.name, "ch11") == 0) {
      // The recent files: shown once there are any.
      QMenu* recent = menu->addMenu(QText(row.caption));
      recent->setObjectName(QLatin1String(row.name));
      for (int i = 0; i < 5; ++i) {
        QAction* item = recent->addAction(QString());
        item->setObjectName(QStringLiteral("bs") + QString::number(i));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, item] { RecentFileClick(item); });
        recentItems_.push_back(item);
      }
      action = recent->menuAction();
      recentFilesMenu = action;
      action->setVisible(false);
    } else if (std::strcmp(row.caption, "-") == 0) {
      action = menu->addSeparator();
    } else {
      action = menu->addAction(QText(row.caption));
    }
    action->setObjectName(QLatin1String(row.name));
    if (*row.shortcut) {
      action->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
      shortcutActions_.push_back(action);
    }
    if (*row.hint) action->setToolTip(QText(row.hint));
    action->setEnabled(row.enabled);
    if (const std::optional<Command> command = row.command)
      connect(action, &QAction::triggered, this, [this, command] { Perform(*command); });
    if (std::strcmp(row.name, "Undo") == 0) Undo = action;
    if (std::strcmp(row.name, "Redo") == 0) Redo = action;
    if (std::strcmp(row.name, "Save") == 0) Save = action;
    if (std::strcmp(row.name, "Showpv") == 0) action->setCheckable(true);
  }
  for (QMenu* m : mainMenu->findChildren<QMenu*>()) m->setToolTipsVisible(true);
}

void MainWindow::Repaint() {
  inputField->setText(QText(calc_.entry.inputText));
  inputField->setToolTip(PlainToolTip(QText(calc_.entry.inputHint)));
  expressionLine->setText(QText(calc_.entry.expressionText));
  countPanel_->setText(QText(calc_.commands.statusCount));
  Undo->setEnabled(calc_.commands.undoEnabled);
  Redo->setEnabled(calc_.commands.redoEnabled);
  Save->setEnabled(calc_.commands.saveEnabled);
  for (int i = 0; i < MemorySlots::kSlots; ++i) {
    // As the memory file holds it.
    slotButtons_[i]->setText(PlainCaption(QText(calc_.memory.texts[i])));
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
  CatchAndReport(calc_, op);
  Repaint();
  Q_EMIT Changed();
}

void MainWindow::OpenHandedFile(const QString& path) {
  Run([&] { OpenCommandLineFile(calc_, path.toStdString()); });
}

void MainWindow::FormMouseWheelUp() { Perform(Command::WheelUp); }
void MainWindow::FormMouseWheelDown() { Perform(Command::WheelDown); }

void MainWindow::Perform(Command command) {
  switch (command) {
    case Command::OpenSheetWindow:
      return Run([&] { Q_EMIT ListClicked(); });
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
  if (it == recentItems_.end()) return;
  const int entry = static_cast<int>(it - recentItems_.begin());
  Run([&] { OpenRecentFile(calc_, entry); });
}

void MainWindow::KeyDown(int vk) {
  Run([&] {
    WakeFromInactiveLook();
    if (const std::optional<Command> command = CommandForKey(vk)) Perform(*command);
  });
}

void MainWindow::WakeFromInactiveLook() { Q_EMIT Woken(); }

bool MainWindow::IsMenuShortcut(const QKeyEvent& event, int vk) const {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const QKeySequence typed(QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())));
  // In the Russian layout Ctrl+Z types Ctrl+Я: the physical key names the short-cut too.
  int latin = Qt::Key_unknown;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) latin = vk;
  const QKeySequence physical(QKeyCombination(modifiers, static_cast<Qt::Key>(latin)));
  for (const QAction* action : shortcutActions_)
    if (action->shortcut() == typed || (latin != Qt::Key_unknown && action->shortcut() == physical))
      return true;
  return false;
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  const int vk = ToVirtualKey(*event);
  if (IsMenuShortcut(*event, vk)) return;
  KeyDown(vk);
}

void MainWindow::TakeKeysBackLater() {
  // Qt hands the keys to the menu bar only after the menu has gone.
  QMetaObject::invokeMethod(this, &MainWindow::TakeKeysBack, Qt::QueuedConnection);
}

void MainWindow::TakeKeysBack() {
  QMenuBar* bar = menuBar();
  // Moving from one menu to the next opens another one at once: that one keeps the keys.
  if (bar->hasFocus() && !QApplication::activePopupWidget()) bar->clearFocus();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    windowHandle()->removeEventFilter(this);
    if (!deferredStarted_ && !deferredStartTimer->isActive()) deferredStartTimer->start();
    return false;
  }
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
  while (wheelRemainder_ >= 120) {
    wheelRemainder_ -= 120;
    FormMouseWheelUp();
  }
  while (wheelRemainder_ <= -120) {
    wheelRemainder_ += 120;
    FormMouseWheelDown();
  }
}

void MainWindow::FormCloseQuery() {
  // The sheet and engineering windows store their positions in sheetLeft/sheetTop and
  // engineeringLeft/engineeringTop.
  Q_EMIT Closing();
  CatchAndReport(calc_, [&] {
    if (!WriteSettings()) ReportSettingsNotWritten(calc_);
  });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
  QCoreApplication::exit(0);
}

void MainWindow::ExitClick() {
  FormCloseQuery();
  QCoreApplication::exit(0);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!deferredStarted_ && windowHandle()) windowHandle()->installEventFilter(this);
}

void MainWindow::RunDeferredStartup() {
  deferredStartTimer->stop();
  deferredStarted_ = true;
  try {
    Q_EMIT DeferredStartupBegins();
    ReadSettings();
    // Settings that cannot be written are no reason not to start.
    if (!WriteSettings()) ReportSettingsNotWritten(calc_);
    Q_EMIT ShellStartupRequested();
    RegisterSheetFileClass();
    ReadRecentFiles(calc_.recentFiles, calc_.ports().settings);
    if (!commandLineFile_.isEmpty()) OpenCommandLineFile(calc_, commandLineFile_.toStdString());
    Repaint();
    Q_EMIT Changed();
  } catch (const SheetReplaced&) {
    // An error window loaded the autosave: that sheet stands, and the start is done.
  } catch (...) {
    CatchAndReport(calc_, [&] { calc_.dialogs.ShowMessage(calc_.messages()[Msg::Fatal]); });
    QCoreApplication::exit(1);
    return;
  }
  Q_EMIT StartupFinished();
}

}  // namespace veltox
