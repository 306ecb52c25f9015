/*
 * A small fixed-size dialog that adds or edits one constant. Either opening call fills the three
 * fields and shows the window centred: adding leaves the other windows usable, editing blocks them
 * and takes a callback to run once the form closes. Saving hands the field texts to SaveConstant
 * and emits Changed while the form stays open. Closing passes through done, which runs the
 * callback.
 */
#include "engineering/TAddConstForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "app/UiFont.h"
#include "core/CatchAndReport.h"
#include "engineering/ConstantCommands.h"

namespace veltox {

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TAddConstForm::TAddConstForm(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      calc_(calc) {
  setObjectName(QStringLiteral("AddConstForm"));
  setWindowTitle(U("Добавить/изменить константу"));
  setFont(TahomaFont(11));
  setFixedSize(287, 166);

  struct LabelRow {
    const char* name;
    const char* caption;
    int x, y;
  };
  // The order matters: made[0] to made[2] are paired below with the name, value and comment
  // fields.
  const LabelRow labels[] = {{"Label1", "Имя константы:", 8, 6},
                             {"Label2", "Значение:", 146, 6},
                             {"Label3", "Комментарий:", 8, 50}};
  QLabel* made[3];
  for (int k = 0; k < 3; ++k) {
    made[k] = new QLabel(U(labels[k].caption), this);
    made[k]->setObjectName(QLatin1String(labels[k].name));
    made[k]->setGeometry(labels[k].x, labels[k].y, 133, 14);
  }

  NameConst = new QLineEdit(this);
  NameConst->setObjectName(QStringLiteral("NameConst"));
  NameConst->setGeometry(8, 22, 133, 21);
  NameConst->setToolTip(U("Символы любого шрифта (имя не может быть числом)"));
  made[0]->setBuddy(NameConst);
  ZnachConst = new QLineEdit(this);
  ZnachConst->setObjectName(QStringLiteral("ZnachConst"));
  ZnachConst->setGeometry(146, 22, 133, 21);
  ZnachConst->setToolTip(U("Значение константы (должно быть числом)"));
  made[1]->setBuddy(ZnachConst);
  Coment = new QPlainTextEdit(this);
  Coment->setObjectName(QStringLiteral("Coment"));
  Coment->setGeometry(8, 66, 271, 62);
  // Tab moves on to the next control instead of typing a tab character into the comment.
  Coment->setTabChangesFocus(true);
  made[2]->setBuddy(Coment);

  auto* save = new QPushButton(U("Добавить/сохранить изменения"), this);
  save->setObjectName(QStringLiteral("SpeedButton2"));
  save->setToolTip(U("Добавить константу или сохранить изменения"));
  save->setGeometry(8, 135, 190, 25);
  // Push buttons in a dialog are auto-default unless told otherwise, so Enter in a line edit could
  // press one; both buttons switch this off.
  save->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, &TAddConstForm::SpeedButton2Click);
  auto* close = new QPushButton(U("Закрыть"), this);
  close->setObjectName(QStringLiteral("SpeedButton1"));
  close->setGeometry(204, 135, 75, 25);
  close->setFont(TahomaFont(11, true));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &TAddConstForm::SpeedButton1Click);
}

void TAddConstForm::Fill(const Tmyconst& fields) {
  NameConst->setText(Q(fields.name));
  ZnachConst->setText(Q(fields.value));
  Coment->setPlainText(Q(fields.comment));
}

void TAddConstForm::ShowCentred(Qt::WindowModality modality) {
  // A shown window takes a new modality only when it is shown again.
  if (isVisible() && windowModality() != modality) hide();
  setWindowModality(modality);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  show();
  raise();
  activateWindow();
  NameConst->setFocus();
}

void TAddConstForm::OpenToAdd() {
  // Fill runs only after NewConstantFields has returned, so a throw there leaves the previous
  // field texts in place.
  CatchAndReport(calc_, [&] { Fill(NewConstantFields(calc_)); });
  ShowCentred(Qt::NonModal);
}

void TAddConstForm::OpenToEdit(int i, std::function<void()> whenClosed) {
  // The fields are read before the callback is stored, so a throw here neither replaces the
  // callback nor opens the window.
  Fill(ConstantFieldsAt(calc_, i));
  whenClosed_ = std::move(whenClosed);
  ShowCentred(Qt::ApplicationModal);
}

// The close button, the title bar and Esc all end up here through reject. A plain hide, as in
// ShowCentred, does not, so changing the modality leaves the callback waiting.
void TAddConstForm::done(int result) {
  QDialog::done(result);
  // The callback is moved out and the member cleared before the call, so it runs once and may
  // itself open the form again with a new callback. The explicit reset is needed because a
  // moved-from std::function has an unspecified state.
  if (std::function<void()> after = std::move(whenClosed_)) {
    whenClosed_ = nullptr;
    after();
  }
}

void TAddConstForm::SpeedButton2Click() {
  // The texts go over as typed; nothing is trimmed or checked in the form.
  SaveConstant(calc_, NameConst->text().toStdString(), ZnachConst->text().toStdString(),
               Coment->toPlainText().toStdString());
  // Stays open, so several constants can be added in a row.
  Q_EMIT Changed();
}

void TAddConstForm::SpeedButton1Click() {
  // Refreshed before Changed is emitted, so directly connected slots run after the refresh.
  RefreshConstList(calc_);
  Q_EMIT Changed();
  close();
}

}  // namespace veltox
