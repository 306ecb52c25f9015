#include "windows/SettingsDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QValidator>

#include "ui/ColorBox.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {


QPalette TextColour(QPalette palette, const QColor& colour) {
  palette.setColor(QPalette::WindowText, colour);
  return palette;
}

template <typename W>
W* Place(W* widget, const char* name, int x, int y, int w, int h, const char* hint = "") {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(x, y, w, h);
  if (*hint) widget->setToolTip(QText(hint));
  return widget;
}

QCheckBox* Check(QWidget* page, const char* name, const char* caption, int y, const char* hint = "",
                 int w = 276) {
  return Place(new QCheckBox(QText(caption), page), name, 8, y, w, 18, hint);
}

QLabel* Label(QWidget* page, const char* name, const char* caption, int x, int y, int w, int h,
              const char* hint = "") {
  auto* label = Place(new QLabel(QText(caption), page), name, x, y, w, h, hint);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y, int w,
                    int h, const char* hint = "") {
  auto* button = Place(new QPushButton(QText(caption), parent), name, x, y, w, h, hint);
  button->setAutoDefault(false);
  return button;
}

// A field of at most limit characters. Typed or pasted, a longer text is refused whole, never
// cut (150 would read as 15). Set by the program (a stored value, a script), it stays whole for
// the field's check, which brings a number to its limit.
class LengthLimit : public QValidator {
 public:
  LengthLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
  State validate(QString& text, int& /*cursor*/) const override {
    return text.size() <= limit_ ? Acceptable : Invalid;
  }

 private:
  int limit_;
};

QLineEdit* NumberField(QWidget* parent, const char* name, int x, int y, int limit) {
  auto* field = Place(new QLineEdit(parent), name, x, y, 32, 21);
  field->setValidator(new LengthLimit(limit, field));
  return field;
}

}  // namespace

SettingsDialog::SettingsDialog(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      calc_(calc) {
  setObjectName(QStringLiteral("NstrForm"));
  setWindowTitle(QText("Настройка"));
  setFont(TahomaFont(11));
  setFixedSize(300, 310);
  BuildControls();
}

void SettingsDialog::BuildControls() {
  const QPalette green = TextColour(palette(), QColor(0, 128, 0));
  const QPalette maroon = TextColour(palette(), QColor(128, 0, 0));

  PageControl1 = Place(new QTabWidget(this), "PageControl1", 4, 4, 292, 272);
  // The four tabs side by side in the dialog's width, as drawn, with no scroll buttons.
  PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
  PageControl1->tabBar()->setUsesScrollButtons(false);
  const auto page = [this](const char* name, const char* caption) {
    auto* tab = new QWidget;
    tab->setObjectName(QLatin1String(name));
    PageControl1->addTab(tab, QText(caption));
    return tab;
  };

  QWidget* tab1 = page("Tab1", "Внешний вид");
  auto* ismFont = Button(tab1, "IsmFont", "Изменить шрифт поля ввода ", 8, 6, 200, 23,
                         "Требуется перезапуск программы");
  ShowPole = Check(tab1, "ShowPole", "Мини режим", 34, "Показывать только поле ввода");
  OpenList = Check(tab1, "OpenList", "Открывать лист действий при запуске программы", 52);
  OpenING = Check(tab1, "OpenING", "Открывать инж. функции при запуске программы", 70,
                  "Открывать инженерные функции при запуске программы");
  // Short of the percentage field, which the next row's caption leads up to.
  Poverx = Check(tab1, "Poverx", "Всегда на поверхности экрана", 88, "Поверх остальных окон", 236);
  Przokna = Check(tab1, "Przokna", "Прозрачное главное окно, % прозрачности", 106, "", 244);
  Procent = NumberField(tab1, "Procent", 252, 104, 3);
  auto* label1 = Label(tab1, "Label1", "100% - максимально прозрачное, 0%- непрозрачное окно", 8,
                       128, 276, 28);
  label1->setWordWrap(true);
  AutUP = Check(tab1, "AutUP", "Автоматическое управление прозрачностью", 158,
                "Если включено, окно автоматически станет непрозрачным при активации");
  auto* label2 = Label(tab1, "Label2", "Прозрачность поддерживается только в Windows 2000/XP", 8,
                       178, 276, 14);
  label2->setFont(TahomaFont(9));
  label2->setPalette(green);
  ProzrBut = Check(tab1, "ProzrBut", "Прозрачные кнопки управления", 196);

  QWidget* tab2 = page("Tab2", "Цветовые схемы");
  Label(tab2, "Label5", "Файл цветовой схемы:", 8, 4, 276, 14);
  LCFile = Label(tab2, "LCFile", "", 8, 18, 276, 26);
  LCFile->setWordWrap(true);
  LCFile->setFont(TahomaFont(9));
  LCFile->setPalette(maroon);
  auto* button4 = Button(tab2, "Button4", "новая", 8, 46, 60, 22);
  auto* button1 = Button(tab2, "Button1", "выбрать", 72, 46, 64, 22, "Выбрать файл цветовой схемы");
  auto* button3 = Button(tab2, "Button3", "стандартная схема", 140, 46, 140, 22,
                         "Вернуть вид, заданный разработчиком (стандартный)");
  struct BoxRow {
    const char* label;
    const char* labelCaption;
    const char* box;
    const char* hint;
    ColorBox** field;
  };
  const BoxRow boxes[] = {
      {"Label6", "Цвет шрифта кнопок ввода:", "CB1", "Кнопки ввода: 1,2,3,4 ... pi, e", &CB1},
      {"Label8", "Цвет шрифта кнопок основных действий:", "CB2",
       "Кнопки основных действий: C, +, -, /, * ...", &CB2},
      {"Label9", "Цвет шрифта кнопок вторичных действий:", "CB3",
       "Кнопки вторичных действий: sqr, int, sin, cos, asin ...", &CB3},
      {"Label7", "Цвет главного окна:", "CBMW", "", &CBMW},
  };
  int y = 72;
  for (const BoxRow& b : boxes) {
    Label(tab2, b.label, b.labelCaption, 8, y, 276, 14, b.hint);
    *b.field = Place(new ColorBox(tab2), b.box, 8, y + 14, 276, 20, b.hint);
    y += 36;
  }
  CBMW->SetColorValue(kButtonFaceColor);
  auto* label10 = Label(tab2, "Label10", "Изменить цвет шрифта главного поля ввода можно на владке",
                        8, y, 276, 12);
  auto* label11 = Label(tab2, "Label11", "\"Внешний вид\" -> кнопка \"Изменить шрифт поля ввода\"",
                        8, y + 12, 276, 12);
  for (QLabel* label : {label10, label11}) {
    label->setFont(TahomaFont(9));
    label->setPalette(green);
  }

  QWidget* tab3 = page("Tab3", "Точность");
  StdT = Place(new QRadioButton(QText("Стандартная (неограниченная)"), tab3), "StdT", 8, 6, 276, 18);
  BuxT = Place(new QRadioButton(QText("Бухгалтерская (два знака после запятой)"), tab3), "BuxT", 8, 26,
               276, 18);
  OsbT = Place(new QRadioButton(QText("Особая"), tab3), "OsbT", 8, 46, 276, 18);
  StdT->setChecked(true);
  Group = Place(new QGroupBox(QStringLiteral("  "), tab3), "Group", 8, 66, 272, 92);
  Group->setEnabled(false);
  Label(Group, "Label4", "Кол-во знаков после запятой:", 8, 18, 180, 16);
  KolvoZT = NumberField(Group, "KolvoZT", 192, 16, 2);
  DostNullT = Check(Group, "DostNullT", "Автоматически доставлять нули", 42,
                    "Например: число 456,6 превратится в 456,60000, а число 32 в 32,00000", 256);
  OkgT = Check(Group, "OkgT", "Округлять", 64, "", 256);

  QWidget* tab4 = page("Tab4", " Другое  ");
  AutocopyREZ = Check(tab4, "AutocopyREZ", "Автокопирование результата в буфер обмена", 6);
  LoadMem = Check(tab4, "LoadMem", "Загрузка / сохранение памяти", 26,
                  "Автоматическое сохранение памяти (слхраняются все ячейки) и загрузка её при "
                  "старте");
  cShowClock = Check(tab4, "cShowClock", "Показывать часы при неактивном режиме", 46);

  Bok = Button(this, "Bok", "Ok", 4, 282, 56, 24, "Применить и сохранить все изменения");
  Bok->setFont(TahomaFont(11, true));
  auto* vold = Button(this, "Vold", "Вернуть старые настройки", 64, 282, 160, 24);
  auto* button2 = Button(this, "Button2", "отмена", 228, 282, 68, 24);

  connect(Bok, &QPushButton::clicked, this, &SettingsDialog::BokClick);
  connect(vold, &QPushButton::clicked, this, &SettingsDialog::VoldClick);
  connect(button2, &QPushButton::clicked, this, &SettingsDialog::Button2Click);
  connect(ismFont, &QPushButton::clicked, this, &SettingsDialog::IsmFontClick);
  connect(button4, &QPushButton::clicked, this, &SettingsDialog::Button4Click);
  connect(button1, &QPushButton::clicked, this, &SettingsDialog::Button1Click);
  connect(button3, &QPushButton::clicked, this, &SettingsDialog::Button3Click);
  connect(Procent, &QLineEdit::textChanged, this, &SettingsDialog::ProcentChange);
  connect(KolvoZT, &QLineEdit::textChanged, this, &SettingsDialog::KolvoZTChange);
  for (QCheckBox* box : {Poverx, AutUP, Przokna})
    connect(box, &QCheckBox::clicked, this, [this] { NeedsRestart(); });
  // Only "Особая" opens the digit count and its options.
  connect(OsbT, &QRadioButton::toggled, Group, &QWidget::setEnabled);
}

NstrControls SettingsDialog::Pull() const {
  NstrControls c;
  c.ShowPole = ShowPole->isChecked();
  c.OpenList = OpenList->isChecked();
  c.OpenING = OpenING->isChecked();
  c.Poverx = Poverx->isChecked();
  c.Przokna = Przokna->isChecked();
  c.Procent = Procent->text().toStdString();
  c.AutUP = AutUP->isChecked();
  c.ProzrBut = ProzrBut->isChecked();
  c.LCFile = LCFile->text().toStdString();
  c.CB1 = CB1->ColorValue();
  c.CB2 = CB2->ColorValue();
  c.CB3 = CB3->ColorValue();
  c.CBMW = CBMW->ColorValue();
  c.precision = OsbT->isChecked()   ? PrecisionChoice::OsbT
                : BuxT->isChecked() ? PrecisionChoice::BuxT
                                    : PrecisionChoice::StdT;
  c.KolvoZT = KolvoZT->text().toStdString();
  c.OkgT = OkgT->isChecked();
  c.DostNullT = DostNullT->isChecked();
  c.AutocopyREZ = AutocopyREZ->isChecked();
  c.LoadMem = LoadMem->isChecked();
  c.cShowClock = cShowClock->isChecked();
  return c;
}

void SettingsDialog::Push(const NstrControls& c) {
  ShowPole->setChecked(c.ShowPole);
  OpenList->setChecked(c.OpenList);
  OpenING->setChecked(c.OpenING);
  Poverx->setChecked(c.Poverx);
  Przokna->setChecked(c.Przokna);
  Procent->setText(QText(c.Procent));  // the check runs when the text changes
  AutUP->setChecked(c.AutUP);
  ProzrBut->setChecked(c.ProzrBut);
  LCFile->setText(QText(c.LCFile));
  CB1->SetColorValue(c.CB1);
  CB2->SetColorValue(c.CB2);
  CB3->SetColorValue(c.CB3);
  CBMW->SetColorValue(c.CBMW);
  switch (c.precision) {
    case PrecisionChoice::StdT:
      StdT->setChecked(true);
      break;
    case PrecisionChoice::BuxT:
      BuxT->setChecked(true);
      break;
    case PrecisionChoice::OsbT:
      OsbT->setChecked(true);
      break;
  }
  KolvoZT->setText(QText(c.KolvoZT));
  OkgT->setChecked(c.OkgT);
  DostNullT->setChecked(c.DostNullT);
  AutocopyREZ->setChecked(c.AutocopyREZ);
  LoadMem->setChecked(c.LoadMem);
  cShowClock->setChecked(c.cShowClock);
  Bok->setEnabled(state_.okEnabled);
}

void SettingsDialog::LoadControls() {
  NstrControls c = Pull();
  FillControls(calc_, c);
  Push(c);
  FinishLoadControls(calc_, state_, c);
  Push(c);
}

void SettingsDialog::Open(int tab) {
  LoadControls();
  if (tab >= 0) PageControl1->setCurrentIndex(tab);
  if (!isVisible()) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
  }
  show();
  raise();
  activateWindow();
}

void SettingsDialog::BokClick() {
  if (!host_) return;
  NstrControls c = Pull();
  const bool done = veltox::BokClick(calc_, state_, c, *host_);
  Push(c);
  if (done) hide();
  Q_EMIT Changed();
}

void SettingsDialog::VoldClick() {
  RestoreSavedScheme(calc_, state_);
  LoadControls();
}

void SettingsDialog::Button2Click() {
  RestoreSavedScheme(calc_, state_);
  hide();
  Q_EMIT Changed();
}

void SettingsDialog::IsmFontClick() {
  if (!host_) return;
  veltox::IsmFontClick(calc_, state_, *host_);
  Q_EMIT Changed();
}

void SettingsDialog::Button4Click() {
  NstrControls c = Pull();
  veltox::Button4Click(calc_, c);
  Push(c);
}

void SettingsDialog::Button1Click() {
  NstrControls c = Pull();
  veltox::Button1Click(calc_, c);
  Push(c);
}

void SettingsDialog::Button3Click() {
  NstrControls c = Pull();
  veltox::Button3Click(c);
  Push(c);
}

void SettingsDialog::ProcentChange() {
  if (const auto corrected = veltox::ProcentChange(calc_, state_, Procent->text().toStdString()))
    Procent->setText(QText(*corrected));  // which is checked again
  Bok->setEnabled(state_.okEnabled);
}

void SettingsDialog::KolvoZTChange() {
  if (const auto corrected = veltox::KolvoZTChange(calc_, state_, KolvoZT->text().toStdString()))
    KolvoZT->setText(QText(*corrected));
  Bok->setEnabled(state_.okEnabled);
}

void SettingsDialog::closeEvent(QCloseEvent* event) { event->accept(); }

}  // namespace veltox
