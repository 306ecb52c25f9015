#include "windows/AboutDialog.h"

#include <QLabel>
#include <QPushButton>

#include "ui/PlainText.h"
#include "ui/ProgramIcon.h"
#include "ui/UiFont.h"
#include "settings/ShellOpen.h"

namespace veltox {

namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

QLabel* Text(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(x, y, w, h);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A link: blue, underlined, with the hand cursor; a flat button so that keys reach it too.
QPushButton* Link(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
  auto* link = new QPushButton(text, parent);
  link->setObjectName(QLatin1String(name));
  link->setGeometry(x, y, w, 16);
  link->setFlat(true);
  link->setCursor(Qt::PointingHandCursor);
  link->setFocusPolicy(Qt::NoFocus);
  QFont font = TahomaFont(11);
  font.setUnderline(true);
  link->setFont(font);
  link->setStyleSheet(
      QStringLiteral("color: #0000ff; text-align: left; border: none; padding: 0;"));
  return link;
}

}  // namespace

AboutDialog::AboutDialog(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), calc_(calc) {
  setObjectName(QStringLiteral("OpgForm"));
  setWindowTitle(U("О программе"));
  setFont(TahomaFont(11));
  setFixedSize(342, 206);

  auto* picture = Text(this, "Image1", QString(), 8, 8, 64, 64);
  picture->setPixmap(ProgramPicture(64));

  auto* name = Text(this, "Label1", U("Вельтокс"), 84, 4, 160, 40);
  QFont display = TahomaFont(30, true);
  display.setItalic(true);
  name->setFont(display);
  auto* version =
      Text(this, "Label2", QString::fromStdString(calc_.messages()[Msg::Version]), 248, 18, 40, 20);
  version->setFont(TahomaFont(16, true));

  Text(this, "Label3", U("Ваши сообщения об ошибках, предложения и "), 84, 54, 250, 15);
  Text(this, "Label4", U("пожелания, а также вопросы к автору "), 84, 69, 250, 15);
  Text(this, "Label5", U("присылайте по адресу: "), 84, 84, 120, 15);
  // The address is a setting, so any text.
  MailLabel =
      Link(this, "MailLabel", PlainCaption(QString::fromStdString(calc_.messages().SupportMail())),
           204, 84, 136);
  Text(this, "Label6", U("Наш сайт:"), 84, 104, 60, 15);
  SiteLabel = Link(this, "SiteLabel", QLatin1String(kWebSite), 144, 104, 190);

  auto* legal1 = Text(this, "Label7", U("© Norvask. Все права защищены."), 8, 132, 326, 14);
  auto* legal2 =
      Text(this, "Label8", U("Программа распространяется бесплатно и без каких-либо гарантий."), 8,
           146, 326, 14);
  for (QLabel* line : {legal1, legal2}) line->setFont(TahomaFont(9));

  auto* bok = new QPushButton(U("Закрыть"), this);
  bok->setObjectName(QStringLiteral("bok"));
  bok->setGeometry(134, 172, 75, 25);
  bok->setFont(TahomaFont(11, true));
  bok->setDefault(true);

  connect(MailLabel, &QPushButton::clicked, this, &AboutDialog::MailLabelClick);
  connect(SiteLabel, &QPushButton::clicked, this, &AboutDialog::SiteLabelClick);
  connect(bok, &QPushButton::clicked, this, &AboutDialog::okClick);
}

void AboutDialog::AboutClick() {
  setWindowFlag(Qt::WindowStaysOnTopHint, calc_.settings.staysOnTop);
  // Modal without a nested loop: the other windows wait, the handler does not.
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
}

void AboutDialog::MailLabelClick() { ShellOpen(calc_.ports().shell, "mailto:" + calc_.messages().SupportMail()); }

void AboutDialog::SiteLabelClick() { ShellOpen(calc_.ports().shell, SiteLabel->text().toStdString()); }

void AboutDialog::okClick() { accept(); }

}  // namespace veltox
