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
#include "ui/QtText.h"
#include "ui/UiFont.h"
#include "ui/VirtualKey.h"

namespace veltox {

namespace {

enum class Tint { Default, Green, Blue };


bool IsNavigationKey(int vk) { return vk >= 33 && vk <= 40; }  // PgUp … Down

bool HasCommandModifier(const QKeyEvent& event) {
  return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

constexpr int kButtonW = 36, kButtonH = 25, kStepX = 37, kStepY = 27;
constexpr int kLeft = 5, kFirstRowY = 30;

}  // namespace

EngineeringWindow::EngineeringWindow(Calculator& calc, EditDialog& editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      calc_(calc),
      editor_(editor) {
  setObjectName(QStringLiteral("IngForm"));
  setWindowTitle(QText("Инженерные функции"));
  if (calc_.settings.staysOnTop) setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowOpacity(240.0 / 255.0);
  setFont(TahomaFont(11));
  setFixedSize(232, 514);
  BuildMenu();
  BuildControls();
  Repaint();
}

void EngineeringWindow::BuildControls() {
  const QPalette tints[3] = {palette(), TintedPalette(palette(), QColor(0, 128, 0)),
                             TintedPalette(palette(), QColor(0, 0, 255))};
  // The unit: shown here, set by "tograd" and "torad".
  degrees = new QRadioButton(QText("Градусы"), this);
  degrees->setObjectName(QStringLiteral("Grad"));
  degrees->setGeometry(kLeft, 6, 70, 17);
  degrees->setChecked(true);
  degrees->setEnabled(false);
  radians = new QRadioButton(QText("Радианы"), this);
  radians->setObjectName(QStringLiteral("Rad"));
  radians->setGeometry(157, 6, 72, 17);
  radians->setEnabled(false);

  struct ButtonRow {
    const char* name;
    const char* caption;  // the action it sends
    const char* hint;
    int x, y;
    Kind kind;
    Tint tint;
    bool hidden;
  };
  const auto at = [](int row, int column) {
    return std::pair{kLeft + kStepX * column, kFirstRowY + kStepY * (row - 2)};
  };
  const auto button = [&](const char* name, const char* caption, const char* hint, int row,
                          int column, Kind kind = Kind::OneOperand, Tint tint = Tint::Green,
                          bool hidden = false) {
    const auto [x, y] = at(row, column);
    return ButtonRow{name, caption, hint, x, y, kind, tint, hidden};
  };
  const ButtonRow buttons[] = {
      {"SpeedButton1", "tograd", "Радианы в градусы", 78, 3, Kind::OneOperand, Tint::Default,
       false},
      {"SpeedButton34", "torad", "Градусы в радианы", 117, 3, Kind::OneOperand, Tint::Default,
       false},
      button("RG_zvs", "sin", "Синус", 2, 0),
      button("SpeedButton2", "cos", "Косинус", 2, 1),
      button("SpeedButton3", "tg", "Тангенс", 2, 2),
      button("SpeedButton4", "ctg", "Котангенс", 2, 3),
      button("SpeedButton5", "sc", "Секанс", 2, 4),
      button("SpeedButton6", "csc", "Косеканс", 2, 5),
      button("SpeedButton7", "asin", "Арксинус", 3, 0),
      button("SpeedButton8", "acos", "Арккосинус", 3, 1),
      button("SpeedButton9", "atg", "Арктангенс", 3, 2),
      button("SpeedButton10", "actg", "Арккотангенс", 3, 3),
      button("SpeedButton11", "asc", "Арксеканс", 3, 4),
      button("SpeedButton12", "acsc", "Арккосеканс", 3, 5),
      button("SpeedButton30", "sinh", "Гиперболический синус", 4, 0),
      button("SpeedButton31", "cosh", "Гиперболический косинус", 4, 1),
      button("SpeedButton32", "tgh", "Гиперболический тангенс", 4, 2),
      button("SpeedButton33", "ctgh", "Гиперболический котангенс", 4, 3),
      button("SpeedButton35", "sch", "Гиперболический секанс", 4, 4),
      button("SpeedButton36", "csch", "Гиперболический косеканс", 4, 5),
      button("SpeedButton22", "x/10", "", 5, 0),
      button("SpeedButton23", "x*10", "", 5, 1),
      button("SpeedButton26", "n!", "Факториал", 5, 2),
      button("SpeedButton25", "exp", "Экспонента", 5, 3),
      button("SpeedButton24", "log", "Логарифм", 5, 4),
      button("SpeedButton27", "lg10", "Десятичный логарифм", 5, 5),
      button("SpeedButton13", "x^3", "Куб числа", 6, 0),
      button("d2his", "x^y", "Число в степени y", 6, 1, Kind::TwoOperand),
      button("SpeedButton18", "2^x", "", 6, 2),
      button("SpeedButton19", "10^x", "", 6, 3),
      button("SpeedButton20", "pi^x", "", 6, 4),
      button("SpeedButton21", "mod", "Модуль", 6, 5),
      button("SpeedButton16", "sqr^y", "Корень степени y", 7, 0, Kind::TwoOperand),
      button("SpeedButton15", "sqr^3", "Кубический корень", 7, 1),
      button("SpeedButton28", "pi", "", 7, 2, Kind::Pi, Tint::Blue),
      button("SpeedButton29", "e", "", 7, 3, Kind::E, Tint::Blue),
      // Evaluated only where a recorded expression already names it.
      button("SpeedButton17", "e^x", "", 7, 4, Kind::OneOperand, Tint::Green, true),
  };
  for (const ButtonRow& row : buttons) {
    auto* b = new QPushButton(QText(row.caption), this);
    b->setObjectName(QLatin1String(row.name));
    if (*row.hint) b->setToolTip(QText(row.hint));
    b->setGeometry(row.x, row.y, kButtonW, kButtonH);
    b->setFocusPolicy(Qt::NoFocus);  // like a speed button: the keys stay with the window
    b->setAutoDefault(false);
    if (row.tint != Tint::Default) b->setPalette(tints[static_cast<int>(row.tint)]);
    if (row.hidden) b->hide();
    const std::string action = row.caption;
    const Kind kind = row.kind;
    connect(b, &QPushButton::clicked, this, [this, action, kind] { FunctionClick(action, kind); });
  }

  // The views of the current number.
  struct ViewRow {
    const char* label;
    const char* name;
    QLineEdit** field;
  };
  const ViewRow views[] = {{"Dec:", "DecVid", &decimalView},
                           {"Bin:", "BinVid", &binaryView},
                           {"Oct:", "OctVid", &octalView},
                           {"Hex:", "HexVid", &hexView}};
  int y = 197;
  for (const ViewRow& row : views) {
    auto* label = new QLabel(QText(row.label), this);
    label->setGeometry(kLeft, y + 3, 28, 14);
    auto* edit = new QLineEdit(QStringLiteral("0"), this);
    edit->setObjectName(QLatin1String(row.name));
    edit->setGeometry(36, y, 191, 21);
    edit->setReadOnly(true);
    label->setBuddy(edit);
    *row.field = edit;
    y += 24;
  }
  decimalView->installEventFilter(this);

  auto* constLabel = new QLabel(QText("Константы "), this);
  constLabel->setObjectName(QStringLiteral("Label5"));
  constLabel->setGeometry(kLeft, 294, 120, 14);
  constantList = new QListWidget(this);
  constantList->setObjectName(QStringLiteral("ConstList"));
  constantList->setGeometry(kLeft, 310, 222, 132);
  constantList->setSelectionMode(QAbstractItemView::SingleSelection);
  constantList->setUniformItemSizes(true);
  constantList->setContextMenuPolicy(Qt::CustomContextMenu);
  constantList->installEventFilter(this);
  connect(constantList, &QListWidget::doubleClicked, this, &EngineeringWindow::EditSelectedClick);
  connect(constantList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& point) { constantMenu->popup(constantList->mapToGlobal(point)); });

  struct CommandRow {
    const char* name;
    const char* caption;
    const char* hint;
    int x, y, w;
    bool hidden;
    void (EngineeringWindow::*click)();
  };
  const CommandRow commands[] = {
      {"SpeedButton39", "Добавить константу", "Добавить новую константу", kLeft, 446, 130, false,
       &EngineeringWindow::AddConstantClick},
      // The right column is 2 px wider than drawn, so "Все действия >>" fits in every face.
      {"Findconst", "Найти", "", 138, 446, 91, false, &EngineeringWindow::FindConstantClick},
      {"SpeedButton14", "Вставить в выражение", "Вставить константу в выражение", kLeft, 470, 130,
       false, &EngineeringWindow::InsertConstantClick},
      {"ConstDstv", "Все действия >>",
       "Добавление, изменение, удаление, загрузка/сохранение в файл констант", 138, 470, 91, false,
       &EngineeringWindow::ConstantActionsClick},
      // Reached through the popup menu.
      {"SpeedButton37", "Загрузить", "Загрузить константы из файла", kLeft, 446, 60, true,
       &EngineeringWindow::LoadConstantListClick},
      {"SpeedButton38", "Сохранить в", "Сохранить константы в файл", 66, 446, 70, true,
       &EngineeringWindow::SaveConstantListClick},
      {"SpeedButton40", "вверх", "", 138, 446, 44, true, &EngineeringWindow::MoveUpClick},
      {"SpeedButton41", "вниз", "", 183, 446, 44, true, &EngineeringWindow::MoveDownClick},
  };
  for (const CommandRow& row : commands) {
    auto* b = new QPushButton(QText(row.caption), this);
    b->setObjectName(QLatin1String(row.name));
    if (*row.hint) b->setToolTip(QText(row.hint));
    b->setGeometry(row.x, row.y, row.w, 22);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    if (row.hidden) b->hide();
    connect(b, &QPushButton::clicked, this, row.click);
    if (row.click == &EngineeringWindow::ConstantActionsClick) constantActionsButton = b;
  }

  auto* sb = new QStatusBar(this);
  sb->setObjectName(QStringLiteral("SB"));
  sb->setGeometry(0, 495, 232, 19);
  sb->setSizeGripEnabled(false);
  statusPanel_ = new QLabel(sb);  // one simple panel
  statusPanel_->setTextFormat(Qt::PlainText);
  sb->addWidget(statusPanel_, 1);
}

void EngineeringWindow::BuildMenu() {
  constantMenu = new QMenu(this);
  constantMenu->setObjectName(QStringLiteral("PopupMenu1"));
  struct ItemRow {
    const char* name;  // nullptr: a separator
    const char* caption;
    void (EngineeringWindow::*click)();
  };
  const ItemRow items[] = {
      {"Vst", "Вставить в выражение", &EngineeringWindow::InsertConstantClick},
      {nullptr, nullptr, nullptr},
      {"AddConst", "Добавить константу ...", &EngineeringWindow::AddConstantClick},
      {nullptr, nullptr, nullptr},
      {"up", "Переместить вверх", &EngineeringWindow::MoveUpClick},
      {"down", "Переместить вниз", &EngineeringWindow::MoveDownClick},
      {nullptr, nullptr, nullptr},
      {"Ismenit", "Изменить ...", &EngineeringWindow::EditSelectedClick},
      {"delconst", "Удалить", &EngineeringWindow::DeleteConstantClick},
      {nullptr, nullptr, nullptr},
      {"Savespsc", "Сохранить список констант ...", &EngineeringWindow::SaveConstantListClick},
      {"Loadspsc", "Загрузить список констант...", &EngineeringWindow::LoadConstantListClick},
      {nullptr, nullptr, nullptr},
      {"delall", "Очистить лист констант", &EngineeringWindow::DeleteAllConstantsClick},
  };
  for (const ItemRow& row : items) {
    if (!row.name) {
      constantMenu->addSeparator();
      continue;
    }
    QAction* action = constantMenu->addAction(QText(row.caption));
    action->setObjectName(QLatin1String(row.name));
    connect(action, &QAction::triggered, this, row.click);
  }
}

template <typename Op>
void EngineeringWindow::Run(Op op) {
  CatchAndReport(calc_, op);
  Repaint();
  Q_EMIT Changed();
}

void EngineeringWindow::Repaint() {
  const EngineeringViews& views = calc_.views;
  decimalView->setText(QText(views.dec));
  binaryView->setText(QText(views.bin));
  octalView->setText(QText(views.oct));
  hexView->setText(QText(views.hex));
  statusPanel_->setText(QText(views.statusLine));
  (calc_.angleFlag ? degrees : radians)->setChecked(true);

  const ConstantsStore& store = calc_.constants;
  if (built_ && builtStoreRevision_ == store.Revision() &&
      builtListRevision_ == calc_.commands.constListRevision)
    return;
  built_ = true;
  builtStoreRevision_ = store.Revision();
  builtListRevision_ = calc_.commands.constListRevision;
  QStringList lines;
  lines.reserve(store.Count());
  for (int i = 0; i < store.Count(); ++i) lines.append(QText(store.ListLine(i)));
  constantList->clear();
  constantList->addItems(lines);
}

int EngineeringWindow::SelectedLine() const {
  const QList<QListWidgetItem*> selected = constantList->selectedItems();
  return selected.isEmpty() ? -1 : constantList->row(selected.front());
}

void EngineeringWindow::ShowEngineeringWindow() {
  move(calc_.settings.engineeringLeft, calc_.settings.engineeringTop);
  placed_ = true;
  Repaint();
  show();
  raise();
  activateWindow();
}

void EngineeringWindow::FunctionClick(const std::string& action, Kind kind) {
  if (editor_.isVisible()) {
    if (kind == Kind::Pi || kind == Kind::E) {
      editor_.PickNumber2(
          QText(NamedConstantText(kind == Kind::Pi ? NamedConstant::Pi : NamedConstant::E)));
    } else {
      editor_.PickAction(QText(action));
    }
    return PickedForEditor();
  }
  Run([&] {
    switch (kind) {
      case Kind::OneOperand:
        return OneOperandFunction(calc_, action);
      case Kind::TwoOperand:
        return TwoOperandFunction(calc_, action);
      case Kind::Pi:
        return NamedConstantClick(calc_, NamedConstant::Pi);
      case Kind::E:
        return NamedConstantClick(calc_, NamedConstant::E);
    }
  });
}

void EngineeringWindow::PickedForEditor() {
  const bool closes = FinishPickForEditor(calc_.views, calc_.settings);
  Repaint();
  if (closes) close();
}

void EngineeringWindow::AddConstantClick() { Q_EMIT AddConstRequested(); }

void EngineeringWindow::FindConstantClick() { Q_EMIT FindConstRequested(); }

void EngineeringWindow::InsertConstantClick() {
  Run([&] { InsertConstantName(calc_, SelectedLine()); });
}

void EngineeringWindow::ConstantActionsClick() {
  constantMenu->popup(constantActionsButton->mapToGlobal(QPoint(0, constantActionsButton->height())));
}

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

void EngineeringWindow::LoadConstantListClick() {
  Run([&] { LoadConstantList(calc_); });
}

void EngineeringWindow::DeleteAllConstantsClick() {
  Run([&] { ClearConstants(calc_); });
}

void EngineeringWindow::FormKeyDown(int vk) {
  if (CommandForKey(vk) == Command::BringToFront) return Q_EMIT MainWindowRequested();
  if (vk != 0) Q_EMIT KeyForMain(vk);
}

void EngineeringWindow::keyPressEvent(QKeyEvent* event) {
  if (HasCommandModifier(*event)) return QDialog::keyPressEvent(event);
  event->accept();
  FormKeyDown(ToVirtualKey(*event));
}

bool EngineeringWindow::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == constantList || watched == decimalView) && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Short-cuts such as Ctrl+C are no hot keys.
    if (HasCommandModifier(key)) return false;
    const int vk = ToVirtualKey(key);
    FormKeyDown(vk);
    // The list still moves its selection with the arrows.
    return !(watched == constantList && IsNavigationKey(vk));
  }
  return QDialog::eventFilter(watched, event);
}

void EngineeringWindow::FormCloseQuery() {
  // A window never opened has no place of its own: the remembered one stays.
  if (!placed_) return;
  calc_.settings.engineeringLeft = x();
  calc_.settings.engineeringTop = y();
}

void EngineeringWindow::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

}  // namespace veltox
