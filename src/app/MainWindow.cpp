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

#include "app/FileClass.h"
#include "core/CatchAndReport.h"
#include "core/KeyTable.h"
#include "operations/ActionSheet.h"
#include "operations/ConstantCommands.h"
#include "operations/EvaluationStep.h"
#include "operations/SheetFiles.h"
#include "settings/HelpFile.h"
#include "settings/SettingsStorage.h"
#include "settings/ShellOpen.h"
#include "sheet/Memory.h"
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
  void (MainWindow::*handler)(QObject*);
};

struct ActionSpec {
  const char* menu;
  const char* name;  // nullptr: the menu itself
  const char* caption;
  const char* shortcut;
  const char* hint;
  bool enabled;
  void (MainWindow::*handler)(QObject*);
};

// name, caption, hint, x, y, w, h, tint, pixels, bold, area, handler
const ButtonSpec kButtons[] = {
    {"sbbk", "Backspace", "Горячая клавиша: Del, Backspace", 0, 0, 69, 33, Tint::Maroon, 11, true,
     Area::Keypad, &MainWindow::sbbk2Click},
    {"scce", "C", "Сброс, Горячая клавиша: Esc", 72, 0, 33, 33, Tint::Maroon, 11, true,
     Area::Keypad, &MainWindow::scce1Click},
    {"sbplus", "+", "Сложение, горячая клавиша: +", 110, 0, 78, 33, Tint::Maroon, 19, true,
     Area::Keypad, &MainWindow::dstvClick},
    {"sbprc", "%", "Проценты, , Горячая клавиша: P (З)", 193, 0, 33, 33, Tint::Green, 11, true,
     Area::Keypad, &MainWindow::sbprcClick},
    {"b7", "7", "Горячая клавиша: 7", 0, 36, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     &MainWindow::NumButtonClick},
    {"b8", "8", "Горячая клавиша: 8", 36, 36, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     &MainWindow::NumButtonClick},
    {"b9", "9", "Горячая клавиша: 9", 72, 36, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     &MainWindow::NumButtonClick},
    {"sbminus", "-", "Вычитание, горячая клавиша: -", 110, 36, 78, 33, Tint::Maroon, 19, true,
     Area::Keypad, &MainWindow::dstvClick},
    {"sbpm", "+/-", "Изменить знак числа", 193, 36, 33, 33, Tint::Green, 11, false, Area::Keypad,
     &MainWindow::sbpmClick},
    {"b4", "4", "Горячая клавиша: 4", 0, 72, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     &MainWindow::NumButtonClick},
    {"b5", "5", "Горячая клавиша: 5", 36, 72, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     &MainWindow::NumButtonClick},
    {"b6", "6", "Горячая клавиша: 6", 72, 72, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     &MainWindow::NumButtonClick},
    {"sbdel", "/", "Деление, горячая клавиша: /", 110, 72, 41, 33, Tint::Maroon, 19, true,
     Area::Keypad, &MainWindow::dstvClick},
    {"sbsqr", "sqr", "Извлечение квадратного корня, Горячая клавиша: Q (Й)", 155, 72, 33, 33,
     Tint::Green, 11, false, Area::Keypad, &MainWindow::sbsqrClick},
    {"sbint", "int", "Выделение целой части, Горячая клавиша: i (Ш)", 193, 72, 33, 33, Tint::Green,
     11, false, Area::Keypad, &MainWindow::sbintClick},
    {"b1", "1", "Горячая клавиша: 1", 0, 108, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     &MainWindow::NumButtonClick},
    {"b2", "2", "Горячая клавиша: 2", 36, 108, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     &MainWindow::NumButtonClick},
    {"b3", "3", "Горячая клавиша: 3", 72, 108, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     &MainWindow::NumButtonClick},
    {"sbumn", "*", "Умножение, горячая клавиша: *", 110, 108, 41, 33, Tint::Maroon, 21, false,
     Area::Keypad, &MainWindow::dstvClick},
    {"sb1dx", "1/x", "", 155, 108, 33, 33, Tint::Green, 11, false, Area::Keypad,
     &MainWindow::sb1dxClick},
    {"sbokg", ",00",
     "Преобразовть в десятичную дробь с 2 знаками после запятой (с округлением), Горячая клавиша: "
     "Z (Я)",
     193, 108, 33, 33, Tint::Green, 11, false, Area::Keypad, &MainWindow::sbokgClick},
    {"b00", "00", "", 0, 144, 33, 33, Tint::Blue, 11, false, Area::Keypad, &MainWindow::bNull1Click},
    {"bNull1", "0", "Горячая клавиша: 0", 36, 144, 33, 33, Tint::Blue, 11, false, Area::Keypad,
     &MainWindow::bNull1Click},
    {"bdecl", ",", "Горячая клавиша: decimal ( . )", 72, 144, 33, 33, Tint::Blue, 11, false,
     Area::Keypad, &MainWindow::bNull1Click},
    {"sbravn", "=", "Вычислить значение выражения, горячая клавиша: Enter", 110, 144, 78, 33,
     Tint::Maroon, 19, true, Area::Keypad, &MainWindow::sbravnClick},
    {"sbx2", "x^2", "Возвести в квадрат", 193, 144, 33, 33, Tint::Green, 11, false, Area::Keypad,
     &MainWindow::SpeedButton19Click},
    {"Prop", "Число прописью", "Написать текущее число прописью", 0, 183, 89, 22, Tint::Default, 11,
     false, Area::Keypad, &MainWindow::PropClick},
    {"List", "Открыть лист действий", "", 96, 183, 130, 22, Tint::Default, 11, false, Area::Keypad,
     &MainWindow::ListClick},
    {"sbmrc", "Mrc", "Горячая клавиша: R (К)", 176, 12, 49, 25, Tint::Green, 11, false,
     Area::Memory, &MainWindow::sbmrc1Click},
    {"sbmpl", "m+", "Горячая клавиша: M (Ь - мягкий знак)", 176, 40, 23, 30, Tint::Green, 11, false,
     Area::Memory, &MainWindow::sbmpl1Click},
    {"sbmmin", "m-", "", 202, 40, 23, 30, Tint::Green, 11, false, Area::Memory,
     &MainWindow::sbmmin1Click},
    {"sbclear", "clear", "Очистить выбранный слот, Горячая клавиша: С (С)", 176, 72, 49, 25,
     Tint::Green, 11, false, Area::Memory, &MainWindow::sbclear1Click},
    // The bottom row stops above the status bar, which would cover its last line.
    {"sbDC", "Дробный калькулятор", "Открыть дробный калькулятор", 5, 376, 124, 24, Tint::Default,
     11, false, Area::Bottom, &MainWindow::sbDCClick},
    {"Bingf", "Инж. функции", "Открыть инженерные функции", 136, 376, 97, 24, Tint::Default, 11,
     false, Area::Bottom, &MainWindow::BingfClick},
};

// menu, item, caption, short-cut, hint, enabled at start, handler (none: a menu's title, a
// separator, the recent-files submenu)
const ActionSpec kActions[] = {
    {"file", nullptr, "Файл", "", "", true, nullptr},
    {"file", "Ce2", "Сброс", "Esc", "", true, &MainWindow::scce1Click},
    {"file", "ch8", "-", "", "", true, nullptr},
    {"file", "SaveTXT", "Экспорт листа действий в TXT ...", "Ctrl+E", "", true,
     &MainWindow::SaveTXTClick},
    {"file", "Save", "Сохранить лист действий как ...", "Ctrl+S", "", false, &MainWindow::SaveClick},
    {"file", "Load", "Открыть лист действий ...", "Ctrl+O", "", true, &MainWindow::LoadClick},
    {"file", "LoadAutosavse1", "Загрузить Автосохранение", "", "", true,
     &MainWindow::LoadAutosavse1Click},
    {"file", "ch11", "Последние файлы", "", "", true, nullptr},
    {"file", "ch12", "-", "", "", true, nullptr},
    {"file", "SaveConsts", "Сохранить константы ...", "", "", true, &MainWindow::SaveConstsClick},
    {"file", "LoadConsts", "Загрузить константы ...", "", "", true, &MainWindow::LoadConstsClick},
    {"file", "ch3", "-", "", "", true, nullptr},
    {"file", "exit", "Выход", "F10", "", true, &MainWindow::Exitclic},
    {"pravka", nullptr, "Правка", "", "", true, nullptr},
    {"pravka", "Undo", "Отменить действие", "Ctrl+Z",
     "Отменить последнее действие (вернуться  к результату предыдующего действия)", false,
     &MainWindow::UndoClick},
    {"pravka", "Redo", "Повторить действие", "Ctrl+Y",
     "Повторить следующее  действие (вернуться  к результату последующего действия)", false,
     &MainWindow::RedoClick},
    {"pravka", "ch2", "-", "", "", true, nullptr},
    {"pravka", "copy1", "Копировать", "Ctrl+C", "", true, &MainWindow::copy1Click},
    {"pravka", "paste1", "Вставить", "Ctrl+V", "", true, &MainWindow::paste1Click},
    {"vid", nullptr, "Вид", "", "", true, nullptr},
    {"vid", "nstr", "Настроить", "F4", "", true, &MainWindow::nstrClick},
    {"vid", "ch1", "-", "", "", true, nullptr},
    {"vid", "Showpv", "Мини режим", "F5", "Показывать только поле ввода", true,
     &MainWindow::ShowpvClick},
    {"vid", "opnList", "Открыть лист действий", "F6", "", true, &MainWindow::ListClick},
    {"vid", "N2", "Инженерные функции", "F9", "", true, &MainWindow::BingfClick},
    {"vid", "ch7", "-", "", "", true, nullptr},
    {"vid", "writenumberinwords1", "Число прописью", "F7", "", true, &MainWindow::PropClick},
    {"vid", "OpenDrob", "Открыть дробный калькулятор", "F8", "", true, &MainWindow::sbDCClick},
    {"mNnstr", nullptr, "Настройка", "", "", true, nullptr},
    {"mNnstr", "vvid", "Внешний вид", "", "", true, &MainWindow::vvidClick},
    {"mNnstr", "csxem", "Цветовые схемы", "", "", true, &MainWindow::csxemClick},
    {"mNnstr", "tcn", "Точность", "", "", true, &MainWindow::tcnClick},
    {"mNnstr", "prc", "Прочее ...", "", "", true, &MainWindow::prcClick},
    {"pms", nullptr, "?", "", "", true, nullptr},
    {"pms", "openpms", "Открыть помощь", "F1", "", true, &MainWindow::openpmsClick},
    {"pms", "ch9", "-", "", "", true, nullptr},
    {"pms", "Blagod", "Благодарности", "", "", true, &MainWindow::BlagodClick},
    {"pms", "N3", "Письмо автору", "", "", true, &MainWindow::N3Click},
    {"pms", "opg", "О программе", "", "", true, &MainWindow::opgClick},
};


std::string CaptionOf(QObject* from) {
  if (auto* button = qobject_cast<QAbstractButton*>(from)) return button->text().toStdString();
  return {};
}

}  // namespace

MainWindow::MainWindow(Calculator& calc, QWidget* parent) : QMainWindow(parent), calc_(calc) {
  setObjectName(QStringLiteral("CalcForm"));
  setWindowTitle(QStringLiteral("Вельтокс 1.4+"));
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint;
  if (calc_.settings.pov) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  setFont(TahomaFont(11));

  BuildMenu();
  BuildControls();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  ReadSettings();
  ReadMemoryAtStartup(calc_);
  ArrangeLayout();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setSingleShot(true);
  Timer1->setInterval(1);
  connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
  // Started by the first frame on screen, so the windows the deferred start-up opens never
  // hold that frame back; a window that is never exposed gets it after a while all the same.
  QTimer::singleShot(500, this, [this] {
    if (!deferredStarted_) Timer1->start();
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

  Tec = new QLabel(client);
  Tec->setObjectName(QStringLiteral("Tec"));
  Tec->setGeometry(4, 8, 237, 11);
  Tec->setFont(TahomaFont(9));
  Tec->setTextFormat(Qt::PlainText);  // a pasted text is shown as it is, never as markup

  Calc = new QLabel(QStringLiteral("0"), client);
  Calc->setObjectName(QStringLiteral("Calc"));
  Calc->setGeometry(3, 22, 230, 25);
  Calc->setFont(TahomaFont(17));
  Calc->setTextFormat(Qt::PlainText);
  Calc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A single line all round: a sunken panel's light edges vanish into the white field.
  Calc->setFrameStyle(QFrame::Box | QFrame::Plain);
  Calc->setLineWidth(1);
  Calc->setAutoFillBackground(true);
  QPalette white = Calc->palette();
  white.setColor(QPalette::Window, Qt::white);
  Calc->setPalette(white);

  auto* panel = new QWidget(client);
  panel->setObjectName(QStringLiteral("Panel"));
  panel->setGeometry(7, 56, 233, 205);

  auto* gb = new QGroupBox(client);
  gb->setObjectName(QStringLiteral("GB"));
  gb->setGeometry(8, 264, 225, 105);
  auto* memoryLabel = new QLabel(QStringLiteral("Память "), gb);
  memoryLabel->setObjectName(QStringLiteral("Label1"));
  memoryLabel->setGeometry(8, 5, 100, 14);
  for (int i = 0; i < 5; ++i) {
    auto* slot = new QRadioButton(QStringLiteral("Слот #") + QString::number(i + 1), gb);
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
    QWidget* area = row.area == Area::Keypad ? panel : row.area == Area::Memory ? gb : client;
    // Push buttons paint at a fraction of a tool button's cost, which start-up feels.
    auto* b = new QPushButton(area);
    b->setObjectName(QLatin1String(row.name));
    b->setText(QText(row.caption));
    if (*row.hint) b->setToolTip(QText(row.hint));
    b->setGeometry(row.x, row.y, row.w, row.h);
    b->setFocusPolicy(Qt::NoFocus);  // like a speed button: the keys stay with the window
    if (row.pixels != 11 || row.bold) b->setFont(TahomaFont(row.pixels, row.bold));
    if (row.tint != Tint::Default) b->setPalette(tints[static_cast<int>(row.tint)]);
    const Handler handler = row.handler;
    connect(b, &QAbstractButton::clicked, this, [this, b, handler] { (this->*handler)(b); });
    keyTargets_.push_back({row.name, b, handler});
  }

  auto* sb1 = new QStatusBar(client);
  sb1->setObjectName(QStringLiteral("SB1"));
  sb1->setGeometry(0, 400, 238, 19);
  sb1->setSizeGripEnabled(false);
  auto* modePanel = new QLabel(QStringLiteral("F5 - мини режим"), sb1);
  modePanel->setFixedWidth(148);
  sb1->addWidget(modePanel);
  countPanel_ = new QLabel(QStringLiteral("Всего выр.: 0"), sb1);
  countPanel_->setMinimumWidth(50);
  countPanel_->setTextFormat(Qt::PlainText);
  sb1->addWidget(countPanel_, 1);  // the last panel runs to the right edge

  FCopy = new QLineEdit(client);
  FCopy->setObjectName(QStringLiteral("FCopy"));
  FCopy->hide();
}

void MainWindow::BuildMenu() {
  QMenuBar* mm1 = menuBar();
  mm1->setObjectName(QStringLiteral("MM1"));
  mm1->setNativeMenuBar(false);  // the window's height counts the menu row
  QMenu* menu = nullptr;
  for (const ActionSpec& row : kActions) {
    if (!row.name) {
      menu = mm1->addMenu(QText(row.caption));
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
        connect(item, &QAction::triggered, this, [this, item] { bsClick(item); });
        recentItems_.push_back(item);
      }
      action = recent->menuAction();
      ch11 = action;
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
    if (row.handler) {
      const Handler handler = row.handler;
      connect(action, &QAction::triggered, this,
              [this, action, handler] { (this->*handler)(action); });
    }
    if (std::strcmp(row.name, "Undo") == 0) Undo = action;
    if (std::strcmp(row.name, "Redo") == 0) Redo = action;
    if (std::strcmp(row.name, "Save") == 0) Save = action;
    if (std::strcmp(row.name, "Showpv") == 0) action->setCheckable(true);
  }
  for (QMenu* m : mm1->findChildren<QMenu*>()) m->setToolTipsVisible(true);
}

void MainWindow::Repaint() {
  Calc->setText(QText(calc_.entry.calcText));
  Calc->setToolTip(PlainToolTip(QText(calc_.entry.calcHint)));
  Tec->setText(QText(calc_.entry.tecText));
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
  ch11->setVisible(HoldsFile(calc_.recentFiles[0]));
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

void MainWindow::NumButtonClick(QObject* from) {
  Run([&] { veltox::NumButtonClick(calc_, CaptionOf(from)); });
}
void MainWindow::bNull1Click(QObject* from) {
  Run([&] { veltox::bNull1Click(calc_, CaptionOf(from)); });
}
void MainWindow::sbbk2Click(QObject*) {
  Run([&] { veltox::sbbk2Click(calc_); });
}
void MainWindow::scce1Click(QObject*) {
  Run([&] { veltox::scce1Click(calc_); });
}
void MainWindow::dstvClick(QObject* from) {
  Run([&] { veltox::dstvClick(calc_, CaptionOf(from)); });
}
void MainWindow::sbravnClick(QObject*) {
  Run([&] { veltox::sbravnClick(calc_); });
}
void MainWindow::sbpmClick(QObject*) {
  Run([&] { veltox::sbpmClick(calc_); });
}
void MainWindow::sbsqrClick(QObject*) {
  Run([&] { veltox::sbsqrClick(calc_); });
}
void MainWindow::sb1dxClick(QObject*) {
  Run([&] { veltox::sb1dxClick(calc_); });
}
void MainWindow::sbokgClick(QObject*) {
  Run([&] { veltox::sbokgClick(calc_); });
}
void MainWindow::sbprcClick(QObject*) {
  Run([&] { veltox::sbprcClick(calc_); });
}
void MainWindow::sbintClick(QObject*) {
  Run([&] { veltox::sbintClick(calc_); });
}
void MainWindow::SpeedButton19Click(QObject*) {
  Run([&] { veltox::SpeedButton19Click(calc_); });
}
void MainWindow::copy1Click(QObject*) {
  Run([&] { veltox::copy1Click(calc_); });
}
void MainWindow::paste1Click(QObject*) {
  Run([&] { veltox::paste1Click(calc_); });
}
void MainWindow::FormMouseWheelUp() {
  Run([&] { veltox::FormMouseWheelUp(calc_); });
}
void MainWindow::FormMouseWheelDown() {
  Run([&] { veltox::FormMouseWheelDown(calc_); });
}

void MainWindow::UndoClick(QObject*) {
  Run([&] { veltox::UndoClick(calc_); });
}
void MainWindow::RedoClick(QObject*) {
  Run([&] { veltox::RedoClick(calc_); });
}
void MainWindow::ListClick(QObject*) {
  Run([&] { Q_EMIT ListClicked(); });
}
void MainWindow::PropClick(QObject*) {
  Run([&] { Q_EMIT PropClicked(); });
}
void MainWindow::sbDCClick(QObject*) {
  Run([&] { Q_EMIT DrobClicked(); });
}
void MainWindow::BingfClick(QObject*) {
  Run([&] { Q_EMIT IngClicked(); });
}
void MainWindow::sbmrc1Click(QObject*) {
  Run([&] { veltox::sbmrc1Click(calc_); });
}
void MainWindow::sbmpl1Click(QObject*) {
  Run([&] { veltox::sbmpl1Click(calc_); });
}
void MainWindow::sbmmin1Click(QObject*) {
  Run([&] { veltox::sbmmin1Click(calc_); });
}
void MainWindow::sbclear1Click(QObject*) {
  Run([&] { veltox::sbclear1Click(calc_); });
}
void MainWindow::SaveTXTClick(QObject*) {
  Run([&] { veltox::SaveTXTClick(calc_); });
}
void MainWindow::SaveClick(QObject*) {
  Run([&] { veltox::SaveClick(calc_); });
}
void MainWindow::LoadClick(QObject*) {
  Run([&] { veltox::LoadClick(calc_); });
}
void MainWindow::LoadAutosavse1Click(QObject*) {
  Run([&] { veltox::LoadAutosavse1Click(calc_); });
}
void MainWindow::bsClick(QObject* from) {
  const auto it = std::find(recentItems_.begin(), recentItems_.end(), from);
  if (it == recentItems_.end()) return;
  const int entry = static_cast<int>(it - recentItems_.begin());
  Run([&] { OpenRecentFile(calc_, entry); });
}
void MainWindow::SaveConstsClick(QObject*) {
  Run([&] { SaveConstantList(calc_); });
}
void MainWindow::LoadConstsClick(QObject*) {
  Run([&] { LoadConstantList(calc_); });
}

void MainWindow::openpmsClick(QObject*) { ShellOpen(calc_, HelpFilePath(calc_.programFolder)); }

void MainWindow::N3Click(QObject*) {
  calc_.ports().shell.Open("mailto:" + calc_.messages().SupportMail());
}

void MainWindow::KeyDown(int vk) {
  Run([&] {
    WakeFromInactiveLook();
    const std::string_view name = KeyTableLookup(vk);
    if (name.empty()) return;
    // These act on the other windows.
    if (name == "LForm.Return") return Q_EMIT SheetKey(QStringLiteral("Return"));
    if (name == "LForm.Edit") return Q_EMIT SheetKey(QStringLiteral("Edit"));
    if (name == "BringToFront") return Q_EMIT BringToFrontRequested();
    for (const KeyTarget& target : keyTargets_) {
      if (name != target.name) continue;
      if (target.button->isEnabled()) (this->*target.handler)(target.button);
      break;
    }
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
    if (!deferredStarted_ && !Timer1->isActive()) Timer1->start();
    return false;
  }
  // The memory slots pass the hot keys on; arrows and space keep moving the selection.
  if (event->type() == QEvent::KeyPress &&
      std::find(slotButtons_.begin(), slotButtons_.end(), watched) != slotButtons_.end()) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const int vk = ToVirtualKey(key);
    if (IsMenuShortcut(key, vk)) return true;
    if (!KeyTableLookup(vk).empty()) {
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
  // The sheet and engineering windows store their positions in listLeft/listTop and
  // ingLeft/ingTop.
  Q_EMIT Closing();
  if (!WriteSettings()) ReportSettingsNotWritten(calc_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
  QCoreApplication::exit(0);
}

void MainWindow::Exitclic(QObject*) {
  FormCloseQuery();
  QCoreApplication::exit(0);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!deferredStarted_ && windowHandle()) windowHandle()->installEventFilter(this);
}

void MainWindow::Timer1Timer() {
  Timer1->stop();
  deferredStarted_ = true;
  try {
    Q_EMIT DeferredStartupBegins();
    ReadSettings();
    // Settings that cannot be written are no reason not to start.
    if (!WriteSettings()) ReportSettingsNotWritten(calc_);
    Q_EMIT ShellStartupRequested();
    RegisterSheetFileClass();
    ReadRecentFiles(calc_);
    if (!commandLineFile_.isEmpty()) OpenCommandLineFile(calc_, commandLineFile_.toStdString());
    Repaint();
    Q_EMIT Changed();
  } catch (...) {
    (void)calc_.dialogs.ShowMessage(calc_.messages()[Msg::Fatal]);
    QCoreApplication::exit(1);
    return;
  }
  Q_EMIT StartupFinished();
}

}  // namespace veltox
