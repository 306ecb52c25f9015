/*
 * Connects the calculator's model to the desktop through Qt: questions to the user, stored
 * settings, the clipboard, time, and opening files or addresses. A dialog call repaints the
 * program first, then picks the window that asks, runs the box over it and hands that window the
 * keyboard again. Settings open on first use, either through QSettings or through the program's
 * own INI codec, and every later read, write and flush follows that choice. INI writes only change
 * memory and queue one save on the event loop; the destructor flushes what is still waiting.
 */
#include "app/QtPorts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <utility>

#include "files/AtomicFile.h"
#include "ui/PlainText.h"
#include "ui/QtColors.h"
#include "ui/QtText.h"
#include "windows/ErrorWindow.h"

namespace veltox {

namespace {

// The program's own texts, so the boxes speak Russian also where Qt's translation is missing.
// A box's text may hold a file's text (a constant's name, a path): it is never markup.
void PrepareBox(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
      {QMessageBox::Yes, "Да"},
      {QMessageBox::No, "Нет"},
      {QMessageBox::Cancel, "Отмена"},
      {QMessageBox::Ok, "ОК"},
  };
  // button() gives null for a button the box does not have, so one table serves every box. The
  // buttons must already be in the box when this runs, or they keep Qt's own texts.
  for (const auto& [which, text] : texts)
    if (QAbstractButton* button = box.button(which)) button->setText(QString::fromUtf8(text));
}

// "Settings\\Tocnost" is the group "Settings/Tocnost".
QString Key(const std::string& section, const std::string& name) {
  QString key = QText(section);
  key.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return key + QLatin1Char('/') + QText(name);
}

}  // namespace

// ---- dialogs ----

void QtDialogs::BeforeModal() {
  // Callers do this before they look up the asker and build the box, so the repaint is finished
  // before the modal loop starts. Without a callback set, nothing is repainted.
  if (repaint_) repaint_();
}

QString QtDialogs::Title() const {
  // main_ is a QPointer: it is null before SetMainWindow and again once the window is destroyed,
  // and the application's name stands in then.
  return main_ ? main_->windowTitle() : QCoreApplication::applicationName();
}

QWidget* QtDialogs::Asker() const {
  // The window the last box gave the keys back to may not be active yet on a real window
  // system, when one box follows another.
  for (QWidget* window : {QApplication::activeWindow(), QApplication::activeModalWidget(),
                          static_cast<QWidget*>(lastAsker_)})
    if (window && window->isVisible()) return window->window();
  // The result may still be null when no main window is set; the boxes then open without a parent,
  // and the helpers that take an asker all accept null.
  return main_;
}

bool QtDialogs::OnTopOver(const QWidget* asker) const {
  // onTop_ is tested before it is called, since calling an empty std::function throws. The asker's
  // own flag counts too, so a box over a single window that stays on top does not open beneath it.
  return (onTop_ && onTop_()) || (asker && asker->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void QtDialogs::Prepare(QDialog& box, QWidget* asker) const {
  // Must come before exec(): changing a window flag on a widget that is already shown hides it.
  if (OnTopOver(asker)) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void QtDialogs::LendTo(QWidget* window, QWidget* asker) {
  // A visible window is already in use and keeps its present parent, and a window can't be its own
  // transient parent.
  if (!window || window->isVisible() || !asker || asker == window) return;
  window->winId();  // the native window, which keeps the transient parent
  if (QWindow* handle = window->windowHandle()) handle->setTransientParent(asker->windowHandle());
}

int QtDialogs::Run(QDialog& box, QWidget* asker) {
  Prepare(box, asker);
  // Remembered before exec(), so that the next box finds this window through Asker() even if it
  // has not become active again by then.
  lastAsker_ = asker;
  const int result = box.exec();
  GiveKeysBack(asker);
  return result;
}

void QtDialogs::GiveKeysBack(QWidget* asker) {
  // Otherwise the window system may hand them to another of the program's windows.
  if (asker && asker->isVisible()) asker->activateWindow();
}

void QtDialogs::ShowError(const std::string& code, const std::string& message) {
  BeforeModal();
  QWidget* asker = Asker();
  // The error window runs its own way and not through Run, so the lending, the remembering of the
  // asker and the return of the keys are repeated here.
  if (errorWindow_) {
    LendTo(errorWindow_, asker);
    lastAsker_ = asker;
    errorWindow_->ShowError(code, message);
    GiveKeysBack(asker);
    return;
  }
  // Only before the error window exists, during start-up.
  QMessageBox box(QMessageBox::Critical, Title(), QText(code) + QLatin1Char('\n') + QText(message),
                  QMessageBox::Ok, asker);
  PrepareBox(box);
  Run(box, asker);
}

void QtDialogs::ShowMessage(const std::string& text) {
  BeforeModal();
  QWidget* asker = Asker();
  QMessageBox box(QMessageBox::NoIcon, Title(), QText(text), QMessageBox::Ok, asker);
  PrepareBox(box);
  Run(box, asker);
}

Answer QtDialogs::Ask(const std::string& text, Question kind, const std::string& title) {
  BeforeModal();
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (kind == Question::YesNoCancel) buttons |= QMessageBox::Cancel;
  const QMessageBox::Icon icon =
      kind == Question::WarningYesNo ? QMessageBox::Warning : QMessageBox::Question;
  QWidget* asker = Asker();
  QMessageBox box(icon, title.empty() ? Title() : PlainWindowTitle(QText(title)), QText(text),
                  buttons, asker);
  // Enter answers Yes, also for the warning kind.
  box.setDefaultButton(QMessageBox::Yes);
  PrepareBox(box);
  // Esc or the close button gives Cancel where the box has that button and No where it has only
  // Yes and No, so a dismissed question never counts as Yes.
  switch (Run(box, asker)) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    default:
      return Answer::No;
  }
}

std::optional<std::string> QtDialogs::InputText(const std::string& title, const std::string& prompt,
                                                const std::string& initial) {
  BeforeModal();
  QWidget* asker = Asker();
  if (input_) {
    LendTo(textInputDialog_, asker);
    lastAsker_ = asker;
    std::optional<std::string> typed = input_(title, prompt, initial);
    GiveKeysBack(asker);
    return typed;
  }
  // The title may name a constant (the rename question).
  QInputDialog dialog(asker);
  dialog.setWindowTitle(PlainWindowTitle(QText(title)));
  dialog.setLabelText(QText(prompt));
  // Looked up after setLabelText, when the label is sure to exist. The prompt is shown literally,
  // so a "<b>" in it stays visible as typed.
  if (auto* label = dialog.findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
  dialog.setTextValue(QText(initial));
  // Cancel gives nullopt, while OK on an empty field gives an empty string; callers can tell the
  // two apart.
  if (Run(dialog, asker) != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

namespace {

// As QFileDialog's own functions make it, as an object, so that it can stay on top.
std::optional<std::string> FileOf(QFileDialog& dialog, int result) {
  if (result != QDialog::Accepted) return std::nullopt;
  // value(0) gives an empty string for an empty list, where indexing would be out of range; the
  // next line turns that into "nothing chosen".
  const QString path = dialog.selectedFiles().value(0);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace

std::optional<std::string> QtDialogs::ChooseOpenFile(const std::string& title,
                                                     const std::string& filter) {
  // Only forwards, so the repaint and the choice of asker happen once, in ChooseOpenFileIn.
  return ChooseOpenFileIn({}, title, filter);
}

std::optional<std::string> QtDialogs::ChooseSaveFile(const std::string& title,
                                                     const std::string& filter,
                                                     const std::string& initialName) {
  BeforeModal();
  QWidget* asker = Asker();
  QFileDialog dialog(asker, QText(title), QText(initialName), QText(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The program asks its own overwrite question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  return FileOf(dialog, Run(dialog, asker));
}

std::optional<std::string> QtDialogs::ChooseOpenFileIn(const std::string& folder,
                                                       const std::string& title,
                                                       const std::string& filter) {
  BeforeModal();
  QWidget* asker = Asker();
  QFileDialog dialog(asker, QText(title), QText(folder), QText(filter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  return FileOf(dialog, Run(dialog, asker));
}

std::optional<StoredFont> QtDialogs::ChooseFont(const StoredFont& current) {
  BeforeModal();
  QWidget* asker = Asker();
  QFontDialog dialog(asker);
  dialog.setCurrentFont(ToQFont(current));
  if (Run(dialog, asker) != QDialog::Accepted) return std::nullopt;
  // The current font goes along because a StoredFont also holds a colour, which the dialog's QFont
  // does not carry.
  return StoredFontOf(dialog.selectedFont(), current);
}

std::optional<std::int32_t> QtDialogs::ChooseColor(const std::string& title, std::int32_t current) {
  BeforeModal();
  // Kept for the comparison after the dialog: an unchanged choice is recognised by the colour that
  // was shown, not by the stored number.
  const QColor shown = ToQColor(current, QGuiApplication::palette());
  QWidget* asker = Asker();
  QColorDialog dialog(shown, asker);
  dialog.setWindowTitle(QText(title));
  if (Run(dialog, asker) != QDialog::Accepted) return std::nullopt;
  const QColor chosen = dialog.selectedColor();
  if (!chosen.isValid()) return std::nullopt;
  // Confirmed unchanged: a system colour stays the system's, following the desktop.
  if (chosen == shown) return current;
  return ColorValueOf(chosen);
}

// ---- settings ----

QtSettingsStore::QtSettingsStore(QString iniPath)
    : iniPath_(iniPath.isEmpty() ? NativeIniFile() : std::move(iniPath)) {}

// A store that was never opened has nothing to flush and is not opened for it. The result is
// dropped, as a destructor has nobody to report it to.
QtSettingsStore::~QtSettingsStore() { (void)Flush(); }

QString QtSettingsStore::NativeIniFile() {
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
  return {};
#else
  // Where QSettings keeps it, without a QSettings: opening one reads the whole file at once.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Norvask/Calc1.4.conf");
#endif
}

void QtSettingsStore::Open() {
  // A failed native flush clears opened_, so the next read or write comes through here again and
  // makes a new QSettings.
  if (opened_) return;
  opened_ = true;
  if (iniPath_.isEmpty()) {
    native_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                          QStringLiteral("Norvask"), QStringLiteral("Calc1.4"));
    return;
  }
  const std::string path = iniPath_.toStdString();
  RemoveStaleLeftoversOf(path);
  // A file that cannot be read reads as empty, as QSettings reads it.
  (void)SettingsIniFile::Load(path, ini_);
}

std::optional<std::string> QtSettingsStore::Read(const std::string& section,
                                                 const std::string& name) {
  Open();
  if (!native_) return ini_.Read(Key(section, name).toStdString());
  const QVariant value = native_->value(Key(section, name));
  // An invalid QVariant means the key is missing; a key stored with an empty text is valid and
  // comes back as an empty string.
  if (!value.isValid()) return std::nullopt;
  const QString text = value.toString();
  // size() counts UTF-16 units, so the limit is compared with units and not with the bytes of the
  // UTF-8 result.
  if (static_cast<std::size_t>(text.size()) > SettingsIniFile::kMaxTextChars) return std::nullopt;
  return text.toStdString();
}

void QtSettingsStore::Write(const std::string& section, const std::string& name,
                            const std::string& value) {
  Open();
  if (native_) {
    native_->setValue(Key(section, name), QText(value));
    return;
  }
  if (!ini_.Write(Key(section, name).toStdString(), value)) return;
  unflushed_ = true;
  // Writes made in one turn of the event loop share one save: ten changed values queue a single
  // timer. Without an application object there is no loop to run it, and the values wait for an
  // explicit Flush or the destructor.
  if (flushQueued_ || !QCoreApplication::instance()) return;
  flushQueued_ = true;
  QTimer::singleShot(0, &flushContext_, [this] {
    // Cleared before the flush, so that a later write can queue a new one whether or not this one
    // succeeds.
    flushQueued_ = false;
    (void)Flush();
  });
}

bool QtSettingsStore::Flush() {
  if (native_) {
    native_->sync();
    if (native_->status() == QSettings::NoError) return true;
    // The status stays set once set: the next try starts afresh.
    native_.reset();
    opened_ = false;
    return false;
  }
  if (!unflushed_) return true;
  const QString folder = QFileInfo(iniPath_).absolutePath();
  // The folder is made first, as on a first run it may not exist; mkpath also succeeds when it is
  // already there. On failure unflushed_ stays set, so the next Flush tries again.
  if (!QDir().mkpath(folder) || !ini_.Save(iniPath_.toStdString())) return false;
  unflushed_ = false;
  return true;
}

std::string QtSettingsStore::Location() const {
  if (iniPath_.isEmpty()) return "HKEY_CURRENT_USER\\Software\\Norvask\\Calc1.4";
  return iniPath_.toStdString();
}

// ---- clipboard, clock ----

std::string QtClipboard::GetText() { return QGuiApplication::clipboard()->text().toStdString(); }

std::optional<std::string> QtClipboard::GetFirstLine(std::size_t maxBytes) {
  const QString text = QGuiApplication::clipboard()->text();
  // A UTF-16 unit is never less than one byte of UTF-8, so a line of more units than maxBytes
  // is too long and is neither scanned to its end nor converted.
  const auto size = static_cast<std::size_t>(text.size());
  // maxBytes + 1 is formed only when maxBytes is below size, so it can neither overflow nor run
  // past the text. With maxBytes 4 and "abcdefgh" the bound is 5, the scan stops at 5, and 5 > 4
  // gives nullopt; "ab\ncd" stops at 2 and gives "ab".
  const auto bound = static_cast<qsizetype>(maxBytes < size ? maxBytes + 1 : size);
  qsizetype end = 0;
  while (end < bound && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r')) ++end;
  if (static_cast<std::size_t>(end) > maxBytes) return std::nullopt;
  const QByteArray line = QStringView(text).left(end).toUtf8();
  // The check on units is not enough, since one unit can take several bytes: "Привет" is 6 units
  // but 12 bytes, so with maxBytes 10 it passes the first check and fails here.
  if (static_cast<std::size_t>(line.size()) > maxBytes) return std::nullopt;
  return line.toStdString();
}

void QtClipboard::SetText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QText(text));
}

std::string QtClock::ShortDate() {
  return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

std::string QtClock::LongTime() {
  // Qt's long format names the time zone, which the user's time format does not.
  QString format = QLocale().timeFormat(QLocale::LongFormat);
  // Takes out the run of t's together with the spaces around it: "HH:mm:ss t" becomes "HH:mm:ss".
  format.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
  return QTime::currentTime().toString(format.trimmed()).toStdString();
}

namespace {

// Puts a QTimer behind the model's Timer interface, so the model needs no Qt type to hold one.
class QtTimer : public Timer {
 public:
  QtTimer(const std::string& name, int intervalMs, bool singleShot, std::function<void()> due) {
    timer_.setObjectName(QString::fromStdString(name));
    timer_.setInterval(intervalMs);
    timer_.setSingleShot(singleShot);
    // The timer is also the context of the connection, so destroying this object ends the
    // callbacks.
    QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(due));
  }
  // Starting a timer that is already running begins its interval again.
  void Start() override { timer_.start(); }
  void Stop() override { timer_.stop(); }
  bool Running() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

LocalTime QtClock::Now() {
  // Date and time come from one reading. Two readings around midnight could pair the old date with
  // 00:00:00 of the new day.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

std::unique_ptr<Timer> QtClock::MakeTimer(const std::string& name, int intervalMs, bool singleShot,
                                          std::function<void()> due) {
  // The timer is returned stopped: the caller owns it, must call Start, and must keep it for as
  // long as the callback is wanted.
  return std::make_unique<QtTimer>(name, intervalMs, singleShot, std::move(due));
}

// ---- shell ----

bool QtShell::Open(const std::string& target) {
  const QString t = QText(target);
  // At least two characters must stand before the colon, so the drive in "C:\docs\a.txt" is not
  // taken for a scheme, while "mailto:name" is. A slash after the colon does not match either,
  // which is why the web prefixes are tested separately.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:[^\\\\/]"));
  const bool isAddress = t.contains(scheme) || t.startsWith(QLatin1String("http://")) ||
                         t.startsWith(QLatin1String("https://"));
  // True means that the desktop accepted the request, not that the other program managed to open
  // the target.
  return QDesktopServices::openUrl(isAddress ? QUrl(t) : QUrl::fromLocalFile(t));
}

// The new process is detached and outlives this one. Nothing here ends the running program; that
// is left to the caller.
bool QtShell::Restart() { return QProcess::startDetached(program_, arguments_); }

}  // namespace veltox
