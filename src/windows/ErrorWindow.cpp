#include "windows/ErrorWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/CatchAndReport.h"
#include "ui/UiFont.h"
#include "settings/HelpFile.h"
#include "settings/ShellOpen.h"

namespace veltox {

ErrorWindow::ErrorWindow(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      calc_(calc) {
  setObjectName(QStringLiteral("ErrForm"));
  setWindowTitle(QStringLiteral("Ошибка"));
  setFont(TahomaFont(11));
  setFixedSize(329, 185);

  codeLabel = new QLabel(QStringLiteral("Произошла ошибка #000"), this);
  codeLabel->setObjectName(QStringLiteral("GLabel"));
  // As wide as the window allows: the code's digits differ in width from face to face.
  codeLabel->setGeometry(8, 8, 313, 16);
  codeLabel->setFont(TahomaFont(13));
  codeLabel->setTextFormat(Qt::PlainText);
  codeLabel->setToolTip(QStringLiteral("Код ошибки"));

  Memo = new QPlainTextEdit(this);
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setGeometry(0, 32, 329, 89);
  Memo->setReadOnly(true);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setFocusPolicy(Qt::ClickFocus);
  Memo->setToolTip(QStringLiteral("Описание ошибки"));
  QPalette face = Memo->palette();
  face.setColor(QPalette::Base, face.color(QPalette::Window));
  Memo->setPalette(face);

  struct ButtonSpec {
    const char* name;
    const char* caption;
    const char* hint;
    int x, y, w, h;
    void (ErrorWindow::*click)();
  };
  const ButtonSpec buttons[] = {
      {"Button1", "Загрузить автосохранение", "Загрузить автосохранение (файл Autosave.cld)", 0,
       128, 161, 25, &ErrorWindow::Button1Click},
      {"Button2", "Открыть помощь", "Открыть помощь к программе Вельтокс", 168, 128, 161, 25,
       &ErrorWindow::Button2Click},
      {"Mail", "Письмо автору", "Отправить автору письмо с сообщением об ошибке", 0, 160, 89, 25,
       &ErrorWindow::MailClick},
      {"Restart", "Перезапустить ВЛТ", "Перезапустить Вельтокс", 96, 160, 137, 25,
       &ErrorWindow::RestartClick},
      {"Propusk", "пропустить", "Пропустить ошибку", 240, 160, 89, 25, &ErrorWindow::SkipClick},
  };
  for (const ButtonSpec& row : buttons) {
    auto* b = new QPushButton(QString::fromUtf8(row.caption), this);
    b->setObjectName(QLatin1String(row.name));
    b->setToolTip(QString::fromUtf8(row.hint));
    b->setGeometry(row.x, row.y, row.w, row.h);
    connect(b, &QPushButton::clicked, this, row.click);
    skipButton = b;  // the last one
  }
  skipButton->setFont(TahomaFont(11, true));
  skipButton->setDefault(true);
}

void ErrorWindow::ShowError(const std::string& code, const std::string& message) {
  codeLabel->setText(QStringLiteral("Произошла ошибка ") + QString::fromStdString(code));
  QString text = QString::fromStdString(message);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  Memo->setPlainText(text);
  if (isVisible()) return;
  skipButton->setFocus();
  exec();
}

void ErrorWindow::Button1Click() {
  if (LoadAutosaveRequested) LoadAutosaveRequested();
  done(QDialog::Rejected);
}

void ErrorWindow::Button2Click() { ShellOpen(calc_.ports().shell, HelpFilePath(calc_.programFolder)); }

void ErrorWindow::MailClick() { calc_.ports().shell.Open("mailto:" + calc_.messages().SupportMail()); }

void ErrorWindow::RestartClick() {
  if (!calc_.ports().shell.Restart()) {
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    CatchAndReport(calc_, [&] {
      calc_.dialogs.ShowError("#005", calc_.messages()[Msg::CannotRestart] + program.toStdString());
    });
    return;
  }
  // The new instance runs; this one ends without the close query.
  done(QDialog::Accepted);
  QCoreApplication::exit(0);
}

void ErrorWindow::SkipClick() { accept(); }

void ErrorWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace veltox
