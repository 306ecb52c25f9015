/*
 * Shows an error's code and description in a modal window that stays on top, and offers the ways
 * on from there. ShowError fills in the texts and, if the window is not yet visible, runs exec, so
 * its caller waits until the dialog ends. Loading the autosave, skipping and a successful restart
 * end it; help and mail leave it open for another choice.
 */
#include "windows/ErrorWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/CatchAndReport.h"
#include "settings/HelpFile.h"
#include "settings/ShellOpen.h"
#include "ui/ControlTable.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {

enum class Part { Window, CodeLabel, Description, Button };

// Filled by position from kControls, so the field order must match the rows there.
struct Row {
  Part part;
  const char* objectName;
  const char* caption = "";
  const char* hint = "";
  const char* accessibleName = "";
  int x = 0, y = 0, w = 0, h = 0;
  void (ErrorWindow::*click)() = nullptr;
};

// part, name, caption, hint, accessible name, x, y, w, h; a button's click.
const Row kControls[] = {
    {Part::Window, "ErrForm", "Ошибка"},
    // As wide as the window allows: the code's digits differ in width from face to face.
    {Part::CodeLabel, "GLabel", "Произошла ошибка #000", "Код ошибки", "", 8, 8, 313, 16},
    {Part::Description, "Memo", "", "Описание ошибки", "Описание ошибки", 0, 32, 329, 89},
    {Part::Button, "Button1", "Загрузить автосохранение",
     "Загрузить автосохранение (файл Autosave.cld)", "Загрузить автосохранение", 0, 128, 161, 25,
     &ErrorWindow::LoadAutosaveClick},
    {Part::Button, "Button2", "Открыть помощь", "Открыть помощь к программе Вельтокс",
     "Открыть помощь", 168, 128, 161, 25, &ErrorWindow::HelpClick},
    {Part::Button, "Mail", "Письмо автору", "Отправить автору письмо с сообщением об ошибке",
     "Письмо автору", 0, 160, 89, 25, &ErrorWindow::MailClick},
    {Part::Button, "Restart", "Перезапустить ВЛТ", "Перезапустить Вельтокс",
     "Перезапустить Вельтокс", 96, 160, 137, 25, &ErrorWindow::RestartClick},
    {Part::Button, "Propusk", "пропустить", "Пропустить ошибку", "Пропустить ошибку", 240, 160, 89,
     25, &ErrorWindow::SkipClick},
};

// The control of a row in its place.
template <typename Control>
Control* Make(const Row& row, QWidget* parent) {
  auto* control = MakeControl<Control>(row, parent);
  control->setGeometry(row.x, row.y, row.w, row.h);
  return control;
}

}  // namespace

// The hints leave out the close button, so the user answers through the buttons below; closeEvent
// turns down other close requests.
ErrorWindow::ErrorWindow(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      calc_(calc) {
  ApplyWindowRow(*this, RowOf(kControls, Part::Window));
  setFont(TahomaFont(11));
  setFixedSize(329, 185);

  codeLabel = Make<QLabel>(RowOf(kControls, Part::CodeLabel), this);
  codeLabel->setFont(TahomaFont(13));
  codeLabel->setTextFormat(Qt::PlainText);

  descriptionField = Make<QPlainTextEdit>(RowOf(kControls, Part::Description), this);
  descriptionField->setReadOnly(true);
  descriptionField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  descriptionField->setFocusPolicy(Qt::ClickFocus);
  QPalette face = descriptionField->palette();
  // Takes the window's colour as background, so the read-only text does not look like an input
  // field.
  face.setColor(QPalette::Base, face.color(QPalette::Window));
  descriptionField->setPalette(face);

  // Leaves skipButton on the last button row. The skip row must therefore stay last in the table,
  // or another button would get the bold font, the focus and the default role.
  for (const Row& row : RowsOf(kControls, Part::Button)) {
    auto* b = Make<QPushButton>(row, this);
    connect(b, &QPushButton::clicked, this, row.click);
    skipButton = b;  // the last one
  }
  skipButton->setFont(TahomaFont(11, true));
  // Enter then skips the error.
  skipButton->setDefault(true);
}

// An error raised while the window is up replaces the texts and returns at once, since a second
// exec would nest another event loop in the first. Otherwise the call blocks until a button ends
// the dialog.
void ErrorWindow::ShowError(const std::string& code, const std::string& message) {
  codeLabel->setText(QStringLiteral("Произошла ошибка ") + QString::fromStdString(code));
  QString text = QString::fromStdString(message);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  descriptionField->setPlainText(text);
  if (isVisible()) return;
  skipButton->setFocus();
  exec();
}

void ErrorWindow::LoadAutosaveClick() {
  // The callback may be unset, and calling an empty one would throw. It runs before the dialog
  // closes, so the caller of ShowError resumes after the loading.
  if (LoadAutosaveRequested) LoadAutosaveRequested();
  done(QDialog::Rejected);
}

void ErrorWindow::HelpClick() { ShellOpen(calc_.ports().shell, HelpFilePath(calc_.programFolder)); }

void ErrorWindow::MailClick() {
  calc_.ports().shell.Open("mailto:" + calc_.messages().SupportMail());
}

void ErrorWindow::RestartClick() {
  // When no new instance could be started, the user gets a message with the program's path in
  // native form, and the early return keeps this window open and the program running.
  if (!calc_.ports().shell.Restart()) {
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    CatchAndReport(calc_, [&] {
      calc_.dialogs.ShowError("#005", calc_.messages()[Msg::CannotRestart] + program.toStdString());
    });
    return;
  }
  // The new instance runs; this one ends without the close query.
  done(QDialog::Accepted);
  // Exit just tells the event loops to end; control still returns from here, and the dialog has
  // already been finished above.
  QCoreApplication::exit(0);
}

void ErrorWindow::SkipClick() { accept(); }

// Refuses requests such as Alt+F4. The buttons are not affected, since done and accept hide the
// dialog without sending a close event.
void ErrorWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace veltox
