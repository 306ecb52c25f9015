#include "windows/AddConstantDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/CatchAndReport.h"
#include "operations/ConstantCommands.h"
#include "ui/OnScreen.h"
#include "ui/QtText.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {


}  // namespace

AddConstantDialog::AddConstantDialog(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      calc_(calc) {
  setObjectName(QStringLiteral("AddConstForm"));
  setWindowTitle(QText("Добавить/изменить константу"));
  setFont(TahomaFont(11));
  setFixedSize(287, 166);

  struct LabelRow {
    const char* name;
    const char* caption;
    int x, y;
  };
  const LabelRow labels[] = {{"Label1", "Имя константы:", 8, 6},
                             {"Label2", "Значение:", 146, 6},
                             {"Label3", "Комментарий:", 8, 50}};
  QLabel* made[3];
  for (int k = 0; k < 3; ++k) {
    made[k] = new QLabel(QText(labels[k].caption), this);
    made[k]->setObjectName(QLatin1String(labels[k].name));
    made[k]->setGeometry(labels[k].x, labels[k].y, 133, 14);
  }

  nameField = new QLineEdit(this);
  nameField->setObjectName(QStringLiteral("NameConst"));
  nameField->setGeometry(8, 22, 133, 21);
  nameField->setToolTip(QText("Символы любого шрифта (имя не может быть числом)"));
  made[0]->setBuddy(nameField);
  valueField = new QLineEdit(this);
  valueField->setObjectName(QStringLiteral("ZnachConst"));
  valueField->setGeometry(146, 22, 133, 21);
  valueField->setToolTip(QText("Значение константы (должно быть числом)"));
  made[1]->setBuddy(valueField);
  commentField = new QPlainTextEdit(this);
  commentField->setObjectName(QStringLiteral("Coment"));
  commentField->setGeometry(8, 66, 271, 62);
  commentField->setTabChangesFocus(true);
  made[2]->setBuddy(commentField);

  auto* save = new QPushButton(QText("Добавить/сохранить изменения"), this);
  save->setObjectName(QStringLiteral("SpeedButton2"));
  save->setToolTip(QText("Добавить константу или сохранить изменения"));
  save->setGeometry(8, 135, 190, 25);
  save->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, &AddConstantDialog::SaveConstantClick);
  auto* close = new QPushButton(QText("Закрыть"), this);
  close->setObjectName(QStringLiteral("SpeedButton1"));
  close->setGeometry(204, 135, 75, 25);
  close->setFont(TahomaFont(11, true));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &AddConstantDialog::SpeedButton1Click);
}

void AddConstantDialog::Fill(const Constant& fields) {
  nameField->setText(QText(fields.name));
  valueField->setText(QText(fields.value));
  commentField->setPlainText(QText(fields.comment));
}

void AddConstantDialog::ShowCentred(Qt::WindowModality modality) {
  // A shown window takes a new modality only when it is shown again.
  if (isVisible() && windowModality() != modality) hide();
  setWindowModality(modality);
  CentreOnScreen(*this);
  show();
  raise();
  activateWindow();
  nameField->setFocus();
}

void AddConstantDialog::OpenToAdd() {
  CatchAndReport(calc_, [&] { Fill(NewConstantFields(calc_.ports().clock)); });
  ShowCentred(Qt::NonModal);
}

void AddConstantDialog::OpenToEdit(int i, std::function<void()> whenClosed) {
  Fill(ConstantFieldsAt(calc_.constants, i));
  whenClosed_ = std::move(whenClosed);
  ShowCentred(Qt::ApplicationModal);
}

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

void AddConstantDialog::SpeedButton1Click() {
  RefreshConstList(calc_.commands);
  Q_EMIT Changed();
  close();
}

}  // namespace veltox
