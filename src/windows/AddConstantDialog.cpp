/*
 * Lets the user type a constant's name, value and comment and passes them to the calculator's
 * constant commands. An opening method fills the fields and shows the dialog, non-modal for adding
 * and application-modal for editing. Neither one blocks, so the caller of an edit learns of its
 * end through a callback that done() runs once. Saving leaves the dialog open; closing it does not
 * save.
 */
#include "windows/AddConstantDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/CatchAndReport.h"
#include "operations/ConstantCommands.h"
#include "ui/ControlTable.h"
#include "ui/KeyboardNavigation.h"
#include "ui/OnScreen.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {

// Each part has one row in the table, so RowOf is enough to find it.
enum class Part {
  Window,
  NameLabel,
  ValueLabel,
  CommentLabel,
  NameField,
  ValueField,
  CommentField,
  SaveButton,
  CloseButton,
};

struct Row {
  Part part;
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  int x = 0, y = 0, w = 0, h = 0;
};

// part, name, caption, hint, accessible name, x, y, w, h.
const Row kControls[] = {
    {Part::Window, "AddConstForm", "Добавить/изменить константу"},
    {Part::NameLabel, "Label1", "Имя константы:", "", "", 8, 6, 133, 14},
    {Part::ValueLabel, "Label2", "Значение:", "", "", 146, 6, 133, 14},
    {Part::CommentLabel, "Label3", "Комментарий:", "", "", 8, 50, 133, 14},
    {Part::NameField, "NameConst", "", "Символы любого шрифта (имя не может быть числом)",
     "Имя константы", 8, 22, 133, 21},
    {Part::ValueField, "ZnachConst", "", "Значение константы (должно быть числом)",
     "Значение константы", 146, 22, 133, 21},
    {Part::CommentField, "Coment", "", "", "Комментарий", 8, 66, 271, 62},
    {Part::SaveButton, "SpeedButton2", "Добавить/сохранить изменения",
     "Добавить константу или сохранить изменения", "Добавить или сохранить константу", 8, 135, 190,
     25},
    {Part::CloseButton, "SpeedButton1", "Закрыть", "", "Закрыть", 204, 135, 75, 25},
};

// The control of a part in its place.
template <typename Control>
Control* Make(Part part, QWidget* parent) {
  // The table does not record a control's type; the caller picks it, so the type and the part have
  // to be matched at each call.
  return MakePlacedControl<Control>(RowOf(kControls, part), parent);
}

}  // namespace

// The fields stay empty here: OpenToAdd and OpenToEdit fill them before the dialog is shown.
AddConstantDialog::AddConstantDialog(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      calc_(calc) {
  ApplyWindowRow(*this, RowOf(kControls, Part::Window));
  setFont(TahomaFont(11));
  // The rows end at 279 on the right, as in 8 + 271 for the comment and 204 + 75 for the close
  // button; 8 pixels of margin make 287.
  setFixedSize(287, 166);

  auto* nameLabel = Make<QLabel>(Part::NameLabel, this);
  auto* valueLabel = Make<QLabel>(Part::ValueLabel, this);
  auto* commentLabel = Make<QLabel>(Part::CommentLabel, this);

  nameField = Make<QLineEdit>(Part::NameField, this);
  nameLabel->setBuddy(nameField);
  valueField = Make<QLineEdit>(Part::ValueField, this);
  valueLabel->setBuddy(valueField);
  commentField = Make<QPlainTextEdit>(Part::CommentField, this);
  // Tab moves on to the next control instead of putting a tab character into the comment.
  commentField->setTabChangesFocus(true);
  commentLabel->setBuddy(commentField);

  auto* save = Make<QPushButton>(Part::SaveButton, this);
  // Otherwise a button in a QDialog would become the default one when it gets the focus, and Enter
  // would press it.
  save->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, &AddConstantDialog::SaveConstantClick);
  auto* close = Make<QPushButton>(Part::CloseButton, this);
  close->setFont(TahomaFont(11, true));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &AddConstantDialog::CloseClick);
  SetDialogButtons(*this, save, close);
}

// Replaces all three fields, including text that was typed but not saved.
void AddConstantDialog::Fill(const Constant& fields) {
  nameField->setText(QText(fields.name));
  valueField->setText(QText(fields.value));
  commentField->setPlainText(QText(fields.comment));
}

// Example: the dialog stands open for adding, non-modal, and OpenToEdit asks for a modal one, so
// it is hidden first. A plain hide() does not go through done(), so the callback OpenToEdit has
// just stored is kept.
void AddConstantDialog::ShowCentred(Qt::WindowModality modality) {
  // A shown window takes a new modality only when it is shown again.
  if (isVisible() && windowModality() != modality) hide();
  setWindowModality(modality);
  CentreOnScreen(*this);
  ShowInFront(*this);
  nameField->setFocus();
}

// The dialog is shown outside the guarded step, so it opens even when no default fields could be
// made.
void AddConstantDialog::OpenToAdd() {
  CatchAndReport(calc_, [&] { Fill(NewConstantFields(calc_.ports().clock)); });
  ShowCentred(Qt::NonModal);
}

// The slot is used here to read the fields and then forgotten. The callback is stored before the
// dialog is shown, so it is in place however soon the user closes it.
void AddConstantDialog::OpenToEdit(int i, std::function<void()> whenClosed) {
  Fill(ConstantFieldsAt(calc_.constants, i));
  whenClosed_ = std::move(whenClosed);
  ShowCentred(Qt::ApplicationModal);
}

// Esc, the title bar and close() all end here. The base class runs first, so the dialog is already
// hidden when the callback starts. The callback is moved to a local and the member emptied before
// the call, so it runs once, and a callback that opens the dialog again can store a new one
// without losing it.
void AddConstantDialog::done(int result) {
  QDialog::done(result);
  if (std::function<void()> after = std::move(whenClosed_)) {
    whenClosed_ = nullptr;
    after();
  }
}

void AddConstantDialog::SaveConstantClick() {
  SaveConstant(calc_, nameField->text().toStdString(), valueField->text().toStdString(),
               commentField->toPlainText().toStdString());
  // Stays open, so several constants can be added in a row.
  Q_EMIT Changed();
}

// Listeners of Changed are told before close(), and so before done() runs the callback.
void AddConstantDialog::CloseClick() {
  RefreshConstList(calc_.commands);
  Q_EMIT Changed();
  close();
}

}  // namespace veltox
