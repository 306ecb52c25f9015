#include "windows/SettingsDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QValidator>

#include "core/CatchAndReport.h"
#include "ui/ColorBox.h"
#include "ui/OnScreen.h"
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

  settingsTabs = Place(new QTabWidget(this), "PageControl1", 4, 4, 292, 272);
  // The four tabs side by side in the dialog's width, as drawn, with no scroll buttons.
  settingsTabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
  settingsTabs->tabBar()->setUsesScrollButtons(false);
  const auto page = [this](const char* name, const char* caption) {
    auto* tab = new QWidget;
    tab->setObjectName(QLatin1String(name));
    settingsTabs->addTab(tab, QText(caption));
    return tab;
  };

  QWidget* appearanceTab = page("Tab1", "Внешний вид");
  auto* changeFontButton = Button(appearanceTab, "IsmFont", "Изменить шрифт поля ввода ", 8, 6, 200, 23,
                         "Требуется перезапуск программы");
  miniModeBox = Check(appearanceTab, "ShowPole", "Мини режим", 34, "Показывать только поле ввода");
  openSheetBox = Check(appearanceTab, "OpenList", "Открывать лист действий при запуске программы", 52);
  openEngineeringBox = Check(appearanceTab, "OpenING", "Открывать инж. функции при запуске программы", 70,
                  "Открывать инженерные функции при запуске программы");
  // Short of the percentage field, which the next row's caption leads up to.
  stayOnTopBox = Check(appearanceTab, "Poverx", "Всегда на поверхности экрана", 88, "Поверх остальных окон", 236);
  translucentBox = Check(appearanceTab, "Przokna", "Прозрачное главное окно, % прозрачности", 106, "", 244);
  transparencyField = NumberField(appearanceTab, "Procent", 252, 104, 3);
  auto* label1 = Label(appearanceTab, "Label1", "100% - максимально прозрачное, 0%- непрозрачное окно", 8,
                       128, 276, 28);
  label1->setWordWrap(true);
  autoOpacityBox = Check(appearanceTab, "AutUP", "Автоматическое управление прозрачностью", 158,
                "Если включено, окно автоматически станет непрозрачным при активации");
  auto* label2 = Label(appearanceTab, "Label2", "Прозрачность поддерживается только в Windows 2000/XP", 8,
                       178, 276, 14);
  label2->setFont(TahomaFont(9));
  label2->setPalette(green);
  flatButtonsBox = Check(appearanceTab, "ProzrBut", "Прозрачные кнопки управления", 196);

  QWidget* schemesTab = page("Tab2", "Цветовые схемы");
  Label(schemesTab, "Label5", "Файл цветовой схемы:", 8, 4, 276, 14);
  schemeFileLabel = Label(schemesTab, "LCFile", "", 8, 18, 276, 26);
  schemeFileLabel->setWordWrap(true);
  schemeFileLabel->setFont(TahomaFont(9));
  schemeFileLabel->setPalette(maroon);
  auto* newSchemeButton = Button(schemesTab, "Button4", "новая", 8, 46, 60, 22);
  auto* chooseSchemeButton = Button(schemesTab, "Button1", "выбрать", 72, 46, 64, 22, "Выбрать файл цветовой схемы");
  auto* standardSchemeButton = Button(schemesTab, "Button3", "стандартная схема", 140, 46, 140, 22,
                         "Вернуть вид, заданный разработчиком (стандартный)");
  struct BoxRow {
    const char* label;
    const char* labelCaption;
    const char* box;
    const char* hint;
    ColorBox** field;
  };
  const BoxRow boxes[] = {
      {"Label6", "Цвет шрифта кнопок ввода:", "CB1", "Кнопки ввода: 1,2,3,4 ... pi, e", &inputButtonsColorBox},
      {"Label8", "Цвет шрифта кнопок основных действий:", "CB2",
       "Кнопки основных действий: C, +, -, /, * ...", &mainActionsColorBox},
      {"Label9", "Цвет шрифта кнопок вторичных действий:", "CB3",
       "Кнопки вторичных действий: sqr, int, sin, cos, asin ...", &otherActionsColorBox},
      {"Label7", "Цвет главного окна:", "CBMW", "", &windowColorBox},
  };
  int y = 72;
  for (const BoxRow& b : boxes) {
    Label(schemesTab, b.label, b.labelCaption, 8, y, 276, 14, b.hint);
    *b.field = Place(new ColorBox(schemesTab), b.box, 8, y + 14, 276, 20, b.hint);
    y += 36;
  }
  windowColorBox->SetColorValue(kButtonFaceColor);
  auto* label10 = Label(schemesTab, "Label10", "Изменить цвет шрифта главного поля ввода можно на владке",
                        8, y, 276, 12);
  auto* label11 = Label(schemesTab, "Label11", "\"Внешний вид\" -> кнопка \"Изменить шрифт поля ввода\"",
                        8, y + 12, 276, 12);
  for (QLabel* label : {label10, label11}) {
    label->setFont(TahomaFont(9));
    label->setPalette(green);
  }

  QWidget* precisionTab = page("Tab3", "Точность");
  standardPrecision = Place(new QRadioButton(QText("Стандартная (неограниченная)"), precisionTab), "StdT", 8, 6, 276, 18);
  accountingPrecision = Place(new QRadioButton(QText("Бухгалтерская (два знака после запятой)"), precisionTab), "BuxT", 8, 26,
               276, 18);
  specialPrecision = Place(new QRadioButton(QText("Особая"), precisionTab), "OsbT", 8, 46, 276, 18);
  standardPrecision->setChecked(true);
  specialOptionsGroup = Place(new QGroupBox(QStringLiteral("  "), precisionTab), "Group", 8, 66, 272, 92);
  specialOptionsGroup->setEnabled(false);
  Label(specialOptionsGroup, "Label4", "Кол-во знаков после запятой:", 8, 18, 180, 16);
  decimalCountField = NumberField(specialOptionsGroup, "KolvoZT", 192, 16, 2);
  padWithZerosBox = Check(specialOptionsGroup, "DostNullT", "Автоматически доставлять нули", 42,
                    "Например: число 456,6 превратится в 456,60000, а число 32 в 32,00000", 256);
  roundBox = Check(specialOptionsGroup, "OkgT", "Округлять", 64, "", 256);

  QWidget* otherTab = page("Tab4", " Другое  ");
  autoCopyBox = Check(otherTab, "AutocopyREZ", "Автокопирование результата в буфер обмена", 6);
  loadMemoryBox = Check(otherTab, "LoadMem", "Загрузка / сохранение памяти", 26,
                  "Автоматическое сохранение памяти (слхраняются все ячейки) и загрузка её при "
                  "старте");
  showClockBox = Check(otherTab, "cShowClock", "Показывать часы при неактивном режиме", 46);

  okButton = Button(this, "Bok", "Ok", 4, 282, 56, 24, "Применить и сохранить все изменения");
  okButton->setFont(TahomaFont(11, true));
  auto* restoreOldButton = Button(this, "Vold", "Вернуть старые настройки", 64, 282, 160, 24);
  auto* cancelButton = Button(this, "Button2", "отмена", 228, 282, 68, 24);

  connect(okButton, &QPushButton::clicked, this, &SettingsDialog::OkClick);
  connect(restoreOldButton, &QPushButton::clicked, this, &SettingsDialog::RestoreOldClick);
  connect(cancelButton, &QPushButton::clicked, this, &SettingsDialog::Button2Click);
  connect(changeFontButton, &QPushButton::clicked, this, &SettingsDialog::ChangeFontClick);
  connect(newSchemeButton, &QPushButton::clicked, this, &SettingsDialog::NewSchemeClick);
  connect(chooseSchemeButton, &QPushButton::clicked, this, &SettingsDialog::Button1Click);
  connect(standardSchemeButton, &QPushButton::clicked, this, &SettingsDialog::StandardSchemeClick);
  connect(transparencyField, &QLineEdit::textChanged, this, &SettingsDialog::TransparencyChanged);
  connect(decimalCountField, &QLineEdit::textChanged, this, &SettingsDialog::DecimalCountChanged);
  for (QCheckBox* box : {stayOnTopBox, autoOpacityBox, translucentBox})
    connect(box, &QCheckBox::clicked, this, [this] { NeedsRestart(); });
  // Only "Особая" opens the digit count and its options.
  connect(specialPrecision, &QRadioButton::toggled, specialOptionsGroup, &QWidget::setEnabled);
}

SettingsControls SettingsDialog::Pull() const {
  SettingsControls c;
  for (const QCheckBox* box : findChildren<QCheckBox*>())
    c.checked[box->objectName().toStdString()] = box->isChecked();
  c.transparencyField = transparencyField->text().toStdString();
  c.schemeFileLabel = schemeFileLabel->text().toStdString();
  c.inputButtonsColorBox = inputButtonsColorBox->ColorValue();
  c.mainActionsColorBox = mainActionsColorBox->ColorValue();
  c.otherActionsColorBox = otherActionsColorBox->ColorValue();
  c.windowColorBox = windowColorBox->ColorValue();
  c.precision = specialPrecision->isChecked()   ? PrecisionChoice::specialPrecision
                : accountingPrecision->isChecked() ? PrecisionChoice::accountingPrecision
                                    : PrecisionChoice::standardPrecision;
  c.decimalCountField = decimalCountField->text().toStdString();
  return c;
}

void SettingsDialog::Push(const SettingsControls& c) {
  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    const auto checked = c.checked.find(box->objectName().toStdString());
    box->setChecked(checked != c.checked.end() && checked->second);
  }
  transparencyField->setText(QText(c.transparencyField));  // the check runs when the text changes
  schemeFileLabel->setText(QText(c.schemeFileLabel));
  inputButtonsColorBox->SetColorValue(c.inputButtonsColorBox);
  mainActionsColorBox->SetColorValue(c.mainActionsColorBox);
  otherActionsColorBox->SetColorValue(c.otherActionsColorBox);
  windowColorBox->SetColorValue(c.windowColorBox);
  switch (c.precision) {
    case PrecisionChoice::standardPrecision:
      standardPrecision->setChecked(true);
      break;
    case PrecisionChoice::accountingPrecision:
      accountingPrecision->setChecked(true);
      break;
    case PrecisionChoice::specialPrecision:
      specialPrecision->setChecked(true);
      break;
  }
  decimalCountField->setText(QText(c.decimalCountField));
  okButton->setEnabled(state_.okEnabled);
}

void SettingsDialog::LoadControls() {
  SettingsControls c = Pull();
  FillControls(calc_, c);
  Push(c);
  CatchAndReport(calc_, [&] { FinishLoadControls(calc_, state_, c); });
  Push(c);
}

void SettingsDialog::Open(int tab) {
  LoadControls();
  if (tab >= 0) settingsTabs->setCurrentIndex(tab);
  if (!isVisible()) CentreOnScreen(*this);
  show();
  raise();
  activateWindow();
}

void SettingsDialog::OkClick() {
  if (!host_) return;
  SettingsControls c = Pull();
  bool done = false;
  CatchAndReport(calc_, [&] { done = veltox::OkClick(calc_, state_, c, *host_); });
  Push(c);
  if (done) hide();
  Q_EMIT Changed();
}

void SettingsDialog::RestoreOldClick() {
  RestoreSavedScheme(calc_, state_);
  LoadControls();
}

void SettingsDialog::Button2Click() {
  RestoreSavedScheme(calc_, state_);
  hide();
  Q_EMIT Changed();
}

void SettingsDialog::ChangeFontClick() {
  if (!host_) return;
  veltox::ChangeFontClick(calc_, state_, *host_);
  Q_EMIT Changed();
}

void SettingsDialog::NewSchemeClick() {
  SettingsControls c = Pull();
  CatchAndReport(calc_, [&] { veltox::NewSchemeClick(calc_, c); });
  Push(c);
}

void SettingsDialog::Button1Click() {
  SettingsControls c = Pull();
  CatchAndReport(calc_, [&] { veltox::Button1Click(calc_, c); });
  Push(c);
}

void SettingsDialog::StandardSchemeClick() {
  SettingsControls c = Pull();
  veltox::StandardSchemeClick(c);
  Push(c);
}

void SettingsDialog::TransparencyChanged() {
  CatchAndReport(calc_, [&] {
    if (const auto corrected = veltox::TransparencyChanged(calc_, state_, transparencyField->text().toStdString()))
      transparencyField->setText(QText(*corrected));  // which is checked again
  });
  okButton->setEnabled(state_.okEnabled);
}

void SettingsDialog::DecimalCountChanged() {
  CatchAndReport(calc_, [&] {
    if (const auto corrected = veltox::DecimalCountChanged(calc_, state_, decimalCountField->text().toStdString()))
      decimalCountField->setText(QText(*corrected));
  });
  okButton->setEnabled(state_.okEnabled);
}

void SettingsDialog::closeEvent(QCloseEvent* event) { event->accept(); }

}  // namespace veltox
