/*
 * Builds a fixed-size window from a table of controls and shows it application-modal. The
 * constructor turns the rows into labels, links and a button, then adds what the table leaves
 * empty: the picture, the version and the support address. The two links hand their addresses to
 * the calculator's shell port. The calculator is held by reference and must outlive the window.
 */
#include "windows/AboutDialog.h"

#include <QLabel>
#include <QPushButton>

#include "settings/ShellOpen.h"
#include "ui/ControlTable.h"
#include "ui/OnScreen.h"
#include "ui/PlainText.h"
#include "ui/ProgramIcon.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {

// Line and Legal stand for several rows each and are fetched with RowsOf; the other parts have one
// row, which RowOf finds.
enum class Part {
  Window,
  Picture,
  Name,
  Version,
  Line,  // of the text over the address
  MailLink,
  SiteCaption,
  SiteLink,
  Legal,
  CloseButton,
};

// The trailing fields have defaults, so a row may stop early. The window's row gives no geometry;
// its size is set in the constructor and has to grow with the rows.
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
    {Part::Window, "OpgForm", "О программе"},
    {Part::Picture, "Image1", "", "", "", 8, 8, 64, 64},
    {Part::Name, "Label1", "Вельтокс", "", "", 84, 4, 160, 40},
    {Part::Version, "Label2", "", "", "", 248, 18, 40, 20},  // the message table's version
    {Part::Line, "Label3", "Ваши сообщения об ошибках, предложения и ", "", "", 84, 54, 250, 15},
    {Part::Line, "Label4", "пожелания, а также вопросы к автору ", "", "", 84, 69, 250, 15},
    {Part::Line, "Label5", "присылайте по адресу: ", "", "", 84, 84, 120, 15},
    {Part::MailLink, "MailLabel", "", "", "Написать письмо автору", 204, 84, 136,
     16},  // the address is a setting
    {Part::SiteCaption, "Label6", "Наш сайт:", "", "", 84, 104, 60, 15},
    {Part::SiteLink, "SiteLabel", kWebSite, "", "Открыть сайт программы", 144, 104, 190, 16},
    {Part::Legal, "Label7", "© Norvask. Все права защищены.", "", "", 8, 132, 326, 14},
    {Part::Legal, "Label8", "Программа распространяется бесплатно и без каких-либо гарантий.", "",
     "", 8, 146, 326, 14},
    {Part::CloseButton, "bok", "Закрыть", "", "Закрыть", 134, 172, 75, 25},
};

// Plain text keeps a message or caption that holds tags from being laid out as markup. The label
// is returned so that the caller can still set its text or font.
QLabel* Text(QWidget* parent, const Row& row) {
  auto* label = MakeControl<QLabel>(row, parent);
  label->setGeometry(row.x, row.y, row.w, row.h);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// For parts with a single row; Line and Legal go through the overload above, row by row.
QLabel* Text(QWidget* parent, Part part) { return Text(parent, RowOf(kControls, part)); }

// A link: blue, underlined, with the hand cursor; a flat button so that keys reach it too.
QPushButton* Link(QWidget* parent, Part part) {
  const Row& row = RowOf(kControls, part);
  auto* link = MakeControl<QPushButton>(row, parent);
  link->setGeometry(row.x, row.y, row.w, row.h);
  link->setFlat(true);
  link->setCursor(Qt::PointingHandCursor);
  // Tab reaches the link, while a mouse click follows it without moving the focus there.
  link->setFocusPolicy(Qt::TabFocus);
  QFont font = TahomaFont(11);
  font.setUnderline(true);
  link->setFont(font);
  // The style removes the button's frame, and with it the usual sign of focus, so the second rule
  // draws a dotted border for keyboard users.
  link->setStyleSheet(
      QStringLiteral("QPushButton { color: #0000ff; text-align: left; border: none; padding: 0; }"
                     "QPushButton:focus { border: 1px dotted #0000ff; }"));
  return link;
}

}  // namespace

// The window hints ask for a title bar without a close button, which leaves Esc and the button bok
// as the ways out.
AboutDialog::AboutDialog(Calculator& calc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), calc_(calc) {
  ApplyWindowRow(*this, RowOf(kControls, Part::Window));
  setFont(TahomaFont(11));
  // The widest rows start at 8 and are 326 wide, so they end at 334, and 8 more pixels of margin
  // give 342.
  setFixedSize(342, 206);

  auto* picture = Text(this, Part::Picture);
  // In the screen's own pixels: a 64-pixel picture would be blown up on a scaled screen.
  picture->setPixmap(ProgramIcon().pixmap(QSize(64, 64), devicePixelRatioF()));

  auto* name = Text(this, Part::Name);
  QFont display = TahomaFont(30, true);
  display.setItalic(true);
  name->setFont(display);
  auto* version = Text(this, Part::Version);
  // The label's row has an empty caption because the version comes from the message table when the
  // window is built.
  version->setText(QString::fromStdString(calc_.messages()[Msg::Version]));
  version->setFont(TahomaFont(16, true));

  for (const Row& row : RowsOf(kControls, Part::Line)) Text(this, row);
  MailLabel = Link(this, Part::MailLink);
  // A push button reads & in its text as a shortcut mark, and this address is a setting that may
  // hold any character, so it passes through PlainCaption first.
  MailLabel->setText(PlainCaption(QString::fromStdString(calc_.messages().SupportMail())));
  Text(this, Part::SiteCaption);
  SiteLabel = Link(this, Part::SiteLink);

  // The font is set on each label because the legal text is smaller than the 11 pixels of the
  // dialog.
  for (const Row& row : RowsOf(kControls, Part::Legal)) Text(this, row)->setFont(TahomaFont(9));

  const Row& close = RowOf(kControls, Part::CloseButton);
  auto* bok = MakeControl<QPushButton>(close, this);
  bok->setGeometry(close.x, close.y, close.w, close.h);
  bok->setFont(TahomaFont(11, true));
  bok->setDefault(true);

  connect(MailLabel, &QPushButton::clicked, this, &AboutDialog::MailLabelClick);
  connect(SiteLabel, &QPushButton::clicked, this, &AboutDialog::SiteLabelClick);
  connect(bok, &QPushButton::clicked, this, &AboutDialog::okClick);
}

// The stay-on-top setting is read again at each opening. Changing a window flag hides a visible
// window, and a new modality takes effect when the window is next shown, so both are set before
// ShowInFront.
void AboutDialog::AboutClick() {
  setWindowFlag(Qt::WindowStaysOnTopHint, calc_.settings.staysOnTop);
  // Modal without a nested loop: the other windows wait, the handler does not.
  setWindowModality(Qt::ApplicationModal);
  ShowInFront(*this);
}

void AboutDialog::MailLabelClick() {
  // The address is taken from the messages and not from the link's text, which has been through
  // PlainCaption.
  ShellOpen(calc_.ports().shell, "mailto:" + calc_.messages().SupportMail());
}

void AboutDialog::SiteLabelClick() {
  // The caption of this link is also its target: an edit to the text in the table changes what is
  // opened.
  ShellOpen(calc_.ports().shell, SiteLabel->text().toStdString());
}

void AboutDialog::okClick() { accept(); }

}  // namespace veltox
