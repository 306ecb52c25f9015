/*
 * Builds the settings dialog from a table of controls and moves values between those controls and
 * the settings functions. Pull copies the controls into a SettingsControls value, a function
 * called with the calculator or the dialog's state works on that value, and Push writes it back.
 * Open loads the controls this way before showing the dialog, and OkClick hands them to
 * ApplySettings. The two number fields are checked as their text changes, also when Push sets it.
 * Those checks share state_.okEnabled, which decides whether "Ok" can be pressed.
 */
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
#include <type_traits>

#include "core/CatchAndReport.h"
#include "ui/ColorBox.h"
#include "ui/ControlTable.h"
#include "ui/KeyboardNavigation.h"
#include "ui/OnScreen.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {

// Default leaves a label's palette alone. Make turns Green into RGB 0, 128, 0 and Maroon into 128,
// 0, 0.
enum class Tint { Default, Green, Maroon };

// The key by which BuildControls finds a row of kControls. Page and FontColourNote stand for
// several rows and are read with RowsOf; the other parts have one row each and are read with
// RowOf.
enum class Part {
  Window,
  Tabs,
  Page,  // the four tabs, left to right, each before its controls
  // "Внешний вид"
  FontButton,
  MiniModeBox,
  OpenSheetBox,
  OpenEngineeringBox,
  StayOnTopBox,
  TranslucentBox,
  TransparencyField,
  TransparencyNote,
  AutoOpacityBox,
  PlatformNote,
  FlatButtonsBox,
  // "Цветовые схемы"
  SchemeFileCaption,
  SchemeFileLabel,
  NewSchemeButton,
  ChooseSchemeButton,
  StandardSchemeButton,
  InputButtonsColorLabel,
  InputButtonsColorBox,
  MainActionsColorLabel,
  MainActionsColorBox,
  OtherActionsColorLabel,
  OtherActionsColorBox,
  WindowColorLabel,
  WindowColorBox,
  FontColourNote,  // two lines
  // "Точность"
  StandardPrecision,
  AccountingPrecision,
  SpecialPrecision,
  SpecialOptionsGroup,
  DecimalCountLabel,
  DecimalCountField,
  PadWithZerosBox,
  RoundBox,
  // " Другое  "
  AutoCopyBox,
  LoadMemoryBox,
  ShowClockBox,
  // Below the tabs
  OkButton,
  RestoreOldButton,
  CancelButton,
};

// The rows of kControls are filled by position, so a member added or moved here shifts the meaning
// of the values after it in each row that reaches that far. Members left out at the end of a row
// keep the defaults below.
struct Row {
  Part part;
  // For a check box this is also its key in SettingsControls::checked: Pull stores the tick under
  // this name and Push looks it up again. It must stay unique among the check boxes and match the
  // name used by the code that reads the map.
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  // Where it is made: on a tab page (1 to 4: Tab1 to Tab4; a page's own row: which page it is)
  // or on the dialog (0); inGroup: in "Особая"'s group on its page.
  int page = 0;
  // Takes precedence over page in Places::Of, so such a row lands in the group whatever its page
  // says.
  bool inGroup = false;
  // Relative to the parent the row is made on. The decimal count label at 8, 18 sits in a group
  // placed at 8, 66, so on its page it appears at 16, 84.
  int x = 0, y = 0, w = 0, h = 0;
  // A button: its click, bold.
  void (SettingsDialog::*click)() = nullptr;
  bool bold = false;
  // A number field: the most characters it takes.
  int limit = 0;
  // A check box whose change asks for the restart on "Ok".
  bool restart = false;
  // A label: its look.
  int pixels = 11;
  // Together with pixels and wrap this is read for labels alone; on a row of another kind these
  // values have no effect.
  Tint tint = Tint::Default;
  bool wrap = false;
};

// part, name, caption, hint, accessible name, page, inGroup, x, y, w, h; a button's click, bold; a
// number field's limit; a check box's restart; a label's pixels, tint, wrap.
const Row kControls[] = {
    {Part::Window, "NstrForm", "Настройка"},
    {Part::Tabs, "PageControl1", "", "", "Разделы настроек", 0, false, 4, 4, 292, 272},

    {Part::Page, "Tab1", "Внешний вид", "", "Внешний вид", 1},
    {Part::FontButton, "IsmFont", "Изменить шрифт поля ввода ", "Требуется перезапуск программы",
     "Изменить шрифт поля ввода", 1, false, 8, 6, 200, 23, &SettingsDialog::ChangeFontClick},
    {Part::MiniModeBox, "ShowPole", "Мини режим", "Показывать только поле ввода", "Мини режим", 1,
     false, 8, 34, 276, 18},
    {Part::OpenSheetBox, "OpenList", "Открывать лист действий при запуске программы", "",
     "Открывать лист действий при запуске программы", 1, false, 8, 52, 276, 18},
    {Part::OpenEngineeringBox, "OpenING", "Открывать инж. функции при запуске программы",
     "Открывать инженерные функции при запуске программы",
     "Открывать инженерные функции при запуске программы", 1, false, 8, 70, 276, 18},
    // Short of the percentage field, which the next row's caption leads up to.
    {Part::StayOnTopBox, "Poverx", "Всегда на поверхности экрана", "Поверх остальных окон",
     "Всегда на поверхности экрана", 1, false, 8, 88, 236, 18, nullptr, false, 0, true},
    {Part::TranslucentBox, "Przokna", "Прозрачное главное окно, % прозрачности", "",
     "Прозрачное главное окно", 1, false, 8, 106, 244, 18, nullptr, false, 0, true},
    {Part::TransparencyField, "Procent", "", "", "Процент прозрачности", 1, false, 252, 104, 32, 21,
     nullptr, false, 3},
    {Part::TransparencyNote, "Label1", "100% - максимально прозрачное, 0%- непрозрачное окно", "",
     "", 1, false, 8, 128, 276, 28, nullptr, false, 0, false, 11, Tint::Default, true},
    {Part::AutoOpacityBox, "AutUP", "Автоматическое управление прозрачностью",
     "Если включено, окно автоматически станет непрозрачным при активации",
     "Автоматическое управление прозрачностью", 1, false, 8, 158, 276, 18, nullptr, false, 0, true},
    {Part::PlatformNote, "Label2", "Прозрачность поддерживается только в Windows 2000/XP", "", "",
     1, false, 8, 178, 276, 14, nullptr, false, 0, false, 9, Tint::Green},
    {Part::FlatButtonsBox, "ProzrBut", "Прозрачные кнопки управления", "",
     "Прозрачные кнопки управления", 1, false, 8, 196, 276, 18},

    {Part::Page, "Tab2", "Цветовые схемы", "", "Цветовые схемы", 2},
    {Part::SchemeFileCaption, "Label5", "Файл цветовой схемы:", "", "", 2, false, 8, 4, 276, 14},
    {Part::SchemeFileLabel, "LCFile", "", "", "", 2, false, 8, 18, 276, 26, nullptr, false, 0,
     false, 9, Tint::Maroon, true},
    {Part::NewSchemeButton, "Button4", "новая", "", "Новая цветовая схема", 2, false, 8, 46, 60, 22,
     &SettingsDialog::NewSchemeClick},
    {Part::ChooseSchemeButton, "Button1", "выбрать", "Выбрать файл цветовой схемы",
     "Выбрать файл цветовой схемы", 2, false, 72, 46, 64, 22, &SettingsDialog::ChooseSchemeClick},
    {Part::StandardSchemeButton, "Button3", "стандартная схема",
     "Вернуть вид, заданный разработчиком (стандартный)", "Стандартная схема", 2, false, 140, 46,
     140, 22, &SettingsDialog::StandardSchemeClick},
    // Each colour box under its caption, which shows the box's hint too.
    {Part::InputButtonsColorLabel, "Label6",
     "Цвет шрифта кнопок ввода:", "Кнопки ввода: 1,2,3,4 ... pi, e", "", 2, false, 8, 72, 276, 14},
    {Part::InputButtonsColorBox, "CB1", "", "Кнопки ввода: 1,2,3,4 ... pi, e",
     "Цвет шрифта кнопок ввода", 2, false, 8, 86, 276, 20},
    {Part::MainActionsColorLabel, "Label8", "Цвет шрифта кнопок основных действий:",
     "Кнопки основных действий: C, +, -, /, * ...", "", 2, false, 8, 108, 276, 14},
    {Part::MainActionsColorBox, "CB2", "", "Кнопки основных действий: C, +, -, /, * ...",
     "Цвет шрифта кнопок основных действий", 2, false, 8, 122, 276, 20},
    {Part::OtherActionsColorLabel, "Label9", "Цвет шрифта кнопок вторичных действий:",
     "Кнопки вторичных действий: sqr, int, sin, cos, asin ...", "", 2, false, 8, 144, 276, 14},
    {Part::OtherActionsColorBox, "CB3", "",
     "Кнопки вторичных действий: sqr, int, sin, cos, asin ...",
     "Цвет шрифта кнопок вторичных действий", 2, false, 8, 158, 276, 20},
    {Part::WindowColorLabel, "Label7", "Цвет главного окна:", "", "", 2, false, 8, 180, 276, 14},
    {Part::WindowColorBox, "CBMW", "", "", "Цвет главного окна", 2, false, 8, 194, 276, 20},
    {Part::FontColourNote, "Label10", "Изменить цвет шрифта главного поля ввода можно на владке",
     "", "", 2, false, 8, 216, 276, 12, nullptr, false, 0, false, 9, Tint::Green},
    {Part::FontColourNote, "Label11", "\"Внешний вид\" -> кнопка \"Изменить шрифт поля ввода\"", "",
     "", 2, false, 8, 228, 276, 12, nullptr, false, 0, false, 9, Tint::Green},

    {Part::Page, "Tab3", "Точность", "", "Точность", 3},
    {Part::StandardPrecision, "StdT", "Стандартная (неограниченная)", "", "Стандартная точность", 3,
     false, 8, 6, 276, 18},
    {Part::AccountingPrecision, "BuxT", "Бухгалтерская (два знака после запятой)", "",
     "Бухгалтерская точность", 3, false, 8, 26, 276, 18},
    {Part::SpecialPrecision, "OsbT", "Особая", "", "Особая точность", 3, false, 8, 46, 276, 18},
    {Part::SpecialOptionsGroup, "Group", "  ", "", "", 3, false, 8, 66, 272, 92},
    {Part::DecimalCountLabel, "Label4", "Кол-во знаков после запятой:", "", "", 3, true, 8, 18, 180,
     16},
    {Part::DecimalCountField, "KolvoZT", "", "", "Количество знаков после запятой", 3, true, 192,
     16, 32, 21, nullptr, false, 2},
    {Part::PadWithZerosBox, "DostNullT", "Автоматически доставлять нули",
     "Например: число 456,6 превратится в 456,60000, а число 32 в 32,00000",
     "Автоматически доставлять нули", 3, true, 8, 42, 256, 18},
    {Part::RoundBox, "OkgT", "Округлять", "", "Округлять", 3, true, 8, 64, 256, 18},

    {Part::Page, "Tab4", " Другое  ", "", "Другое", 4},
    {Part::AutoCopyBox, "AutocopyREZ", "Автокопирование результата в буфер обмена", "",
     "Автокопирование результата в буфер обмена", 4, false, 8, 6, 276, 18},
    {Part::LoadMemoryBox, "LoadMem", "Загрузка / сохранение памяти",
     "Автоматическое сохранение памяти (слхраняются все ячейки) и загрузка её при старте",
     "Загрузка и сохранение памяти", 4, false, 8, 26, 276, 18},
    {Part::ShowClockBox, "cShowClock", "Показывать часы при неактивном режиме", "",
     "Показывать часы при неактивном режиме", 4, false, 8, 46, 276, 18},

    {Part::OkButton, "Bok", "Ok", "Применить и сохранить все изменения",
     "Применить и сохранить настройки", 0, false, 4, 282, 56, 24, &SettingsDialog::OkClick, true},
    {Part::RestoreOldButton, "Vold", "Вернуть старые настройки", "", "Вернуть старые настройки", 0,
     false, 64, 282, 160, 24, &SettingsDialog::RestoreOldClick},
    {Part::CancelButton, "Button2", "отмена", "", "Отмена", 0, false, 228, 282, 68, 24,
     &SettingsDialog::CancelClick},
};

// The palette comes in by value, so the widget's other colours are kept and the caller must set
// the result back. WindowText is the role a QLabel draws its text with.
QPalette TextColour(QPalette palette, const QColor& colour) {
  palette.setColor(QPalette::WindowText, colour);
  return palette;
}

// A field of at most limit characters. Typed or pasted, a longer text is refused whole, never
// cut (150 would read as 15). Set by the program (a stored value, a script), it stays whole for
// the field's check, which brings a number to its limit.
class LengthLimit : public QValidator {
 public:
  LengthLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
  State validate(QString& text, int& /*cursor*/) const override {
    // There is no Intermediate result: a text is within the limit, the empty one included, or the
    // edit is refused. With a limit of 3, "150" passes here although it is over 100, so its value
    // is left to the check that runs on textChanged.
    return text.size() <= limit_ ? Acceptable : Invalid;
  }

 private:
  int limit_;
};

// The dialog, its tab pages and the group a row's page column and inGroup point to.
struct Places {
  QWidget* pages[5] = {};  // [0] the dialog, [1] to [4] Tab1 to Tab4
  QGroupBox* group = nullptr;
  // Gives nullptr while the page or group is not built yet. BuildControls therefore fills pages[n]
  // before making the controls of page n, and group before the rows marked inGroup; otherwise the
  // control would be made without its parent.
  QWidget* Of(const Row& row) const { return row.inGroup ? group : pages[row.page]; }
};

// The control of a row in its place, with the row's look.
template <typename Control>
Control* Make(const Row& row, const Places& places) {
  // The control type is chosen by the caller, not by the row, and the branches below are picked
  // from it at compile time. A row's button, field or label settings take effect only when it is
  // made as that type.
  auto* control = MakeControl<Control>(row, places.Of(row));
  control->setGeometry(row.x, row.y, row.w, row.h);
  if constexpr (std::is_same_v<Control, QLabel>) {
    // The scheme file label shows text that is not fixed in the table. As plain text, a name
    // containing markup characters is shown as it is instead of being read as rich text.
    control->setTextFormat(Qt::PlainText);
    if (row.wrap) control->setWordWrap(true);
    // 11 is the size the dialog's own font already has, and children inherit that font, so only
    // other sizes need one of their own.
    if (row.pixels != 11) control->setFont(TahomaFont(row.pixels));
    if (row.tint != Tint::Default)
      control->setPalette(TextColour(
          control->palette(), row.tint == Tint::Green ? QColor(0, 128, 0) : QColor(128, 0, 0)));
  } else if constexpr (std::is_same_v<Control, QPushButton>) {
    // Push buttons in a dialog are auto-default from the start, which would let Enter in a field
    // press one of them. SetDialogButtons is given "Ok" and "отмена" at the end of BuildControls.
    control->setAutoDefault(false);
    if (row.bold) control->setFont(TahomaFont(11, true));
  } else if constexpr (std::is_same_v<Control, QLineEdit>) {
    // The line edit does not take ownership of its validator, so the field is made its parent and
    // deletes it. Each field row needs a limit above 0, since the default 0 would refuse any typed
    // character.
    control->setValidator(new LengthLimit(row.limit, control));
  }
  return control;
}

// For parts with a single row. Where a part has several rows, loop over RowsOf and pass each row
// to the overload above.
template <typename Control>
Control* Make(Part part, const Places& places) {
  return Make<Control>(RowOf(kControls, part), places);
}

}  // namespace

// The dialog stays on top of other windows whatever the user's own setting for the main window is.
// Values are not loaded here: the controls keep their starting state until Open calls
// LoadControls.
SettingsDialog::SettingsDialog(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      calc_(calc) {
  ApplyWindowRow(*this, RowOf(kControls, Part::Window));
  setFont(TahomaFont(11));
  // Fits the table's coordinates: the tabs end at 4 + 292 = 296 across and the buttons at 282 + 24
  // = 306 down, which leaves a margin of 4 on both sides. Moving the outer rows means changing
  // this size too.
  setFixedSize(300, 310);
  BuildControls();
}

// Creation order matters twice: a parent must be in places before its children are made, and the
// focus order follows the order of creation. A new control belongs at the spot where Tab should
// reach it.
void SettingsDialog::BuildControls() {
  Places places;
  places.pages[0] = this;
  const auto button = [this, &places](Part part) {
    const Row& row = RowOf(kControls, part);
    auto* b = Make<QPushButton>(row, places);
    connect(b, &QPushButton::clicked, this, row.click);
    return b;
  };
  const auto checkBox = [this, &places](Part part) {
    const Row& row = RowOf(kControls, part);
    auto* box = Make<QCheckBox>(row, places);
    // clicked comes from the user alone, while setChecked does not emit it. Push can therefore set
    // these boxes without asking for a restart, which toggled would not allow.
    if (row.restart) connect(box, &QCheckBox::clicked, this, [this] { NeedsRestart(); });
    return box;
  };

  settingsTabs = Make<QTabWidget>(Part::Tabs, places);
  // The four tabs side by side in the dialog's width, as drawn, with no scroll buttons.
  settingsTabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
  settingsTabs->tabBar()->setUsesScrollButtons(false);
  // Each page just before its controls, which keeps the focus moving in the table's order.
  const auto addPage = [this, &places](int number) {
    for (const Row& row : RowsOf(kControls, Part::Page)) {
      if (row.page != number) continue;
      // Made without a parent because addTab puts the page into the tab widget, which then owns
      // it.
      auto* page = MakeControl<QWidget>(row, nullptr);
      // Tab indexes start at 0 and page numbers at 1. As the pages are added in the order 1 to 4,
      // page 3 gets index 2, and that index is what Open expects.
      const int tab = settingsTabs->addTab(page, QText(row.caption));
      settingsTabs->tabBar()->setAccessibleTabName(tab, QText(row.accessibleName));
      places.pages[number] = page;
    }
  };

  addPage(1);
  button(Part::FontButton);
  miniModeBox = checkBox(Part::MiniModeBox);
  openSheetBox = checkBox(Part::OpenSheetBox);
  openEngineeringBox = checkBox(Part::OpenEngineeringBox);
  stayOnTopBox = checkBox(Part::StayOnTopBox);
  translucentBox = checkBox(Part::TranslucentBox);
  transparencyField = Make<QLineEdit>(Part::TransparencyField, places);
  Make<QLabel>(Part::TransparencyNote, places);
  autoOpacityBox = checkBox(Part::AutoOpacityBox);
  Make<QLabel>(Part::PlatformNote, places);
  flatButtonsBox = checkBox(Part::FlatButtonsBox);

  addPage(2);
  Make<QLabel>(Part::SchemeFileCaption, places);
  schemeFileLabel = Make<QLabel>(Part::SchemeFileLabel, places);
  button(Part::NewSchemeButton);
  button(Part::ChooseSchemeButton);
  button(Part::StandardSchemeButton);
  // On Linux a screen reader reads a box by its current entry and by the label it is the
  // buddy of, so each box is its caption's buddy.
  const auto colorBox = [&places](Part caption, Part box) {
    auto* label = Make<QLabel>(caption, places);
    auto* colors = Make<ColorBox>(box, places);
    // Needs both controls, so the buddy is set only after the box exists; the label is still made
    // first to keep the table's order.
    label->setBuddy(colors);
    return colors;
  };
  inputButtonsColorBox = colorBox(Part::InputButtonsColorLabel, Part::InputButtonsColorBox);
  mainActionsColorBox = colorBox(Part::MainActionsColorLabel, Part::MainActionsColorBox);
  otherActionsColorBox = colorBox(Part::OtherActionsColorLabel, Part::OtherActionsColorBox);
  windowColorBox = colorBox(Part::WindowColorLabel, Part::WindowColorBox);
  // A starting value, since LoadControls begins with a Pull that reads this box before anything
  // has been pushed into it.
  windowColorBox->SetColorValue(kButtonFaceColor);
  for (const Row& row : RowsOf(kControls, Part::FontColourNote)) Make<QLabel>(row, places);

  addPage(3);
  // The three buttons exclude each other because they share the page as parent. Moving one into
  // the group below would take it out of that exclusion.
  standardPrecision = Make<QRadioButton>(Part::StandardPrecision, places);
  accountingPrecision = Make<QRadioButton>(Part::AccountingPrecision, places);
  specialPrecision = Make<QRadioButton>(Part::SpecialPrecision, places);
  standardPrecision->setChecked(true);
  specialOptionsGroup = Make<QGroupBox>(Part::SpecialOptionsGroup, places);
  // Matches the standard precision checked above. The toggled connection at the end of this method
  // reports only changes, so the first state must be set by hand. Disabling the group disables the
  // controls inside it as well.
  specialOptionsGroup->setEnabled(false);
  // From here on, rows marked inGroup have a parent to go to.
  places.group = specialOptionsGroup;
  Make<QLabel>(Part::DecimalCountLabel, places);
  decimalCountField = Make<QLineEdit>(Part::DecimalCountField, places);
  padWithZerosBox = checkBox(Part::PadWithZerosBox);
  roundBox = checkBox(Part::RoundBox);

  addPage(4);
  autoCopyBox = checkBox(Part::AutoCopyBox);
  loadMemoryBox = checkBox(Part::LoadMemoryBox);
  showClockBox = checkBox(Part::ShowClockBox);

  okButton = button(Part::OkButton);
  button(Part::RestoreOldButton);
  // "отмена" is made inside this call, after the restore button, so the focus runs through the
  // bottom row from left to right.
  SetDialogButtons(*this, okButton, button(Part::CancelButton));

  // Connected once everything is built, because both slots also set okButton, which is among the
  // last controls made.
  connect(transparencyField, &QLineEdit::textChanged, this, &SettingsDialog::TransparencyChanged);
  connect(decimalCountField, &QLineEdit::textChanged, this, &SettingsDialog::DecimalCountChanged);
  // Only "Особая" opens the digit count and its options.
  connect(specialPrecision, &QRadioButton::toggled, specialOptionsGroup, &QWidget::setEnabled);
}

// Reads the controls as they stand, including edits not yet applied, and changes nothing in the
// dialog.
SettingsControls SettingsDialog::Pull() const {
  SettingsControls c;
  // The search goes through all levels, so boxes on the pages and in the group are found alike. A
  // new check box is carried by Pull and Push without a line here; a control of another kind needs
  // one in both.
  for (const QCheckBox* box : findChildren<QCheckBox*>())
    c.checked[box->objectName().toStdString()] = box->isChecked();
  c.transparencyField = transparencyField->text().toStdString();
  c.schemeFileLabel = schemeFileLabel->text().toStdString();
  c.inputButtonsColorBox = inputButtonsColorBox->ColorValue();
  c.mainActionsColorBox = mainActionsColorBox->ColorValue();
  c.otherActionsColorBox = otherActionsColorBox->ColorValue();
  c.windowColorBox = windowColorBox->ColorValue();
  // The two special cases are asked first and standard is what remains, so a choice results even
  // if no button were checked.
  c.precision = specialPrecision->isChecked()      ? PrecisionChoice::specialPrecision
                : accountingPrecision->isChecked() ? PrecisionChoice::accountingPrecision
                                                   : PrecisionChoice::standardPrecision;
  c.decimalCountField = decimalCountField->text().toStdString();
  return c;
}

// Overwrites all the controls that Pull reads, so c should start from a Pull if the user's unsaved
// edits are to survive.
void SettingsDialog::Push(const SettingsControls& c) {
  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    const auto checked = c.checked.find(box->objectName().toStdString());
    // A box whose name is not in the map is unticked rather than left as it was.
    box->setChecked(checked != c.checked.end() && checked->second);
  }
  // The slot runs inside this call and may replace the text, so the field can end up different
  // from c.
  transparencyField->setText(QText(c.transparencyField));  // the check runs when the text changes
  schemeFileLabel->setText(QText(c.schemeFileLabel));
  inputButtonsColorBox->SetColorValue(c.inputButtonsColorBox);
  mainActionsColorBox->SetColorValue(c.mainActionsColorBox);
  otherActionsColorBox->SetColorValue(c.otherActionsColorBox);
  windowColorBox->SetColorValue(c.windowColorBox);
  // Checking one button unchecks the other two, and a change of "Особая" switches its group on or
  // off through the toggled connection.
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
  // Set last and explicitly: a text equal to the one already shown emits no textChanged, so no
  // check would bring the button in line with state_.
  okButton->setEnabled(state_.okEnabled);
}

// Starting from Pull means that whatever FillControls leaves alone keeps the value on screen. The
// first Push also runs the field checks, so FinishLoadControls gets a state_ that already reflects
// the loaded texts. The second Push shows what it did to c, even after a reported failure.
void SettingsDialog::LoadControls() {
  SettingsControls c = Pull();
  FillControls(calc_, c);
  Push(c);
  CatchAndReport(calc_, [&] { FinishLoadControls(calc_, state_, c); });
  Push(c);
}

// tab counts from 0, and a negative value keeps the tab last shown. The controls are reloaded even
// when the dialog is already visible.
void SettingsDialog::Open(int tab) {
  LoadControls();
  if (tab >= 0) settingsTabs->setCurrentIndex(tab);
  // Only a hidden dialog is centred; one that is open stays where the user has put it.
  if (!isVisible()) CentreOnScreen(*this);
  ShowInFront(*this);
}

void SettingsDialog::OkClick() {
  // Without a host there is nothing to apply the settings to, so the button does nothing and the
  // dialog stays open.
  if (!host_) return;
  SettingsControls c = Pull();
  // Stays false if ApplySettings fails, so the dialog remains open with the user's values in it.
  bool done = false;
  CatchAndReport(calc_, [&] { done = ApplySettings(calc_, state_, c, *host_); });
  Push(c);
  if (done) hide();
  // Emitted whether or not the dialog closes, so listeners also repaint after an attempt that got
  // only part of the way.
  Q_EMIT Changed();
}

// The scheme goes back first because LoadControls then fills the controls from calc_. The dialog
// stays open.
void SettingsDialog::RestoreOldClick() {
  RestoreSavedScheme(calc_, state_);
  LoadControls();
}

// Edits in the controls are neither applied nor reset here; the next Open loads fresh values over
// them. The scheme is restored explicitly because it is held outside the controls.
void SettingsDialog::CancelClick() {
  RestoreSavedScheme(calc_, state_);
  hide();
  Q_EMIT Changed();
}

// There is no Pull or Push because the font is not among the values the controls carry; the choice
// is passed on through state_ and the host.
void SettingsDialog::ChangeFontClick() {
  if (!host_) return;
  ChooseInputFont(calc_, state_, *host_);
  Q_EMIT Changed();
}

void SettingsDialog::NewSchemeClick() {
  // Push rewrites the whole dialog, so the current values are pulled first; otherwise unsaved
  // edits on the other tabs would be lost.
  SettingsControls c = Pull();
  CatchAndReport(calc_, [&] { NewScheme(calc_, c); });
  Push(c);
}

void SettingsDialog::ChooseSchemeClick() {
  SettingsControls c = Pull();
  // If this fails, c is still pushed back, and the controls show whatever it holds by then.
  CatchAndReport(calc_, [&] { ChooseScheme(calc_, c); });
  Push(c);
}

void SettingsDialog::StandardSchemeClick() {
  SettingsControls c = Pull();
  // Works on the pulled values alone and is not given the calculator.
  UseStandardScheme(c);
  Push(c);
}

// Runs for typed text and for text set by Push. A correction calls setText, which enters this slot
// again before the first call returns. The nesting ends when the check has no correction to offer,
// so a corrected text must itself pass the check.
void SettingsDialog::TransparencyChanged() {
  CatchAndReport(calc_, [&] {
    if (const auto corrected =
            CheckTransparency(calc_, state_, transparencyField->text().toStdString()))
      transparencyField->setText(QText(*corrected));  // which is checked again
  });
  // Outside CatchAndReport, so the button follows state_ even when the check has failed.
  okButton->setEnabled(state_.okEnabled);
}

// Works like TransparencyChanged, with the correction entering the slot again, and reports through
// the same okEnabled flag. A change to how one check sets that flag affects the other field too.
void SettingsDialog::DecimalCountChanged() {
  CatchAndReport(calc_, [&] {
    if (const auto corrected =
            CheckDecimalCount(calc_, state_, decimalCountField->text().toStdString()))
      decimalCountField->setText(QText(*corrected));
  });
  okButton->setEnabled(state_.okEnabled);
}

// Accepting the event closes the dialog directly. QDialog's own handler, which is not called here,
// would go through reject().
void SettingsDialog::closeEvent(QCloseEvent* event) { event->accept(); }

}  // namespace veltox
