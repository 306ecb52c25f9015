// The Qt ports: the INI settings of --data-dir and of the native store, read and written as
// QSettings reads and writes them, their failed writes, the repaint before a modal dialog, the
// message boxes and file dialogs in Russian, and the colour dialog's values.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

#include "app/QtPorts.h"
#include "app/QtTranslation.h"
#include "files/SettingsIniFile.h"
#include "support/FakePorts.h"
#include "ui/QtColors.h"
#include "windows/ErrorWindow.h"

namespace veltox {
namespace {

TEST(QtSettingsStoreTest, SectionsBecomeGroupsAndValuesStayStrings) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("settings.ini"));
  {
    // There is no Flush() here: the end of the block destroys the store, and QSettings must find
    // the values in the file after that. Until then a read has to give back the value just
    // written.
    QtSettingsStore store(path);
    EXPECT_EQ(store.Read("Settings\\Tocnost", "TipT"), std::nullopt);
    store.Write("Settings\\Tocnost", "TipT", "1");
    store.Write("Other", "FNC", "/home/u/Схема.vxcl");
    store.Write("Pos", "Left", "-5");
    EXPECT_EQ(store.Read("Settings\\Tocnost", "TipT"), "1");
  }
  QSettings written(path, QSettings::IniFormat);
  EXPECT_EQ(written.value("Settings/Tocnost/TipT").typeId(), QMetaType::QString);
  EXPECT_EQ(written.value("Settings/Tocnost/TipT").toString(), "1");

  QtSettingsStore reopened(path);
  EXPECT_EQ(reopened.Read("Other", "FNC"), "/home/u/Схема.vxcl");
  EXPECT_EQ(reopened.Read("Pos", "Left"), "-5");
  EXPECT_EQ(reopened.Read("Pos", "Top"), std::nullopt);
}

std::string ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll().toStdString();
}

void WriteBytes(const QString& path, const std::string& bytes) {
  // A failed ASSERT in a helper leaves the helper alone: the failure is recorded and the calling
  // test goes on. The length is passed, so bytes may contain NUL.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
            static_cast<qint64>(bytes.size()));
}

// Texts of the characters QSettings' INI syntax treats specially, a few fixed, the rest random.
std::vector<std::string> NastyTexts() {
  // Several of these have a second meaning in the INI syntax: a bare "a, b" is a list, "@Rect(1 2
  // 3 4)" a typed value, a backslash with x41 the letter A, and outer spaces are dropped unless
  // quoted. The last text is cut into two literals because "\01" would be one octal escape, and
  // its length is given because a NUL would end it early: n, u, l, NUL, 1 make 5.
  std::vector<std::string> texts = {"",
                                    " ",
                                    "  both  ",
                                    "a, b",
                                    "a,b",
                                    "\"",
                                    "\\",
                                    "=",
                                    ";x",
                                    "[Pos]",
                                    "%U0041",
                                    "\\x41",
                                    "line\nend",
                                    "\r\n",
                                    "@",
                                    "@@",
                                    "@Invalid()",
                                    "@Rect(1 2 3 4)",
                                    "@String(x)",
                                    "@ByteArray(z)",
                                    "Я, ё;",
                                    "\xF0\x9F\x98\x80",
                                    "tab\t",
                                    "#comment",
                                    std::string("nul\0"
                                                "1",
                                                5)};
  // Control characters stand next to hex digits here because an INI \x escape takes in the hex
  // digits that follow it. Character 1 before a plain "F" would be read back as the single
  // character 0x1F, so a writer has to escape that "F" too.
  const std::vector<std::string> pieces = {",",
                                           "\"",
                                           " ",
                                           "\\",
                                           "Я",
                                           "ё",
                                           "@",
                                           ";",
                                           "=",
                                           "\n",
                                           "\r",
                                           "\t",
                                           "\x01",
                                           std::string(1, '\0'),
                                           "0",
                                           "a",
                                           "F",
                                           "x",
                                           "%",
                                           "[",
                                           "]",
                                           "#",
                                           "\xF0\x9F\x98\x80"};
  // With a fixed seed the standard defines the sequence of mt19937, and the remainder is used
  // instead of a distribution, whose results differ between libraries. A failing text thus comes
  // back on the next run.
  std::mt19937 random(15);
  for (int i = 0; i < 300; ++i) {
    std::string text;
    // Takes 0 to 13 pieces, so empty texts occur here as well.
    for (std::size_t n = random() % 14; n > 0; --n) text += pieces[random() % pieces.size()];
    texts.push_back(text);
  }
  return texts;
}

// Sections and names as the program stores them, with the key QSettings knows each by.
struct StoredName {
  std::string section;
  std::string name;
  QString key;
};
StoredName NameOf(std::size_t i) {
  // The index makes the name unique, so equal texts do not overwrite each other. For i = 5 the
  // section is "Pos\List", the name "t5" and the key "Pos/List/t5".
  const char* sections[] = {"Other", "Pos\\List", "Settings\\Tocnost", "Files"};
  const std::string section = sections[i % 4];
  const std::string name = "t" + std::to_string(i);
  QString key = QString::fromStdString(section + "/" + name);
  key.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return {section, name, key};
}

TEST(QtSettingsStoreTest, ReadsWhatQSettingsWritesAndWritesWhatItReads) {
  QTemporaryDir dir;
  const std::vector<std::string> texts = NastyTexts();
  const QString byQt = dir.filePath(QStringLiteral("by-qt.ini"));
  {
    // Both directions are tested over the same names. This block ends before the store opens the
    // file, because the destructor of QSettings is what writes the values out.
    QSettings qt(byQt, QSettings::IniFormat);
    for (std::size_t i = 0; i < texts.size(); ++i)
      qt.setValue(NameOf(i).key, QString::fromStdString(texts[i]));
  }
  QtSettingsStore reading(byQt);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const StoredName n = NameOf(i);
    ASSERT_EQ(reading.Read(n.section, n.name), texts[i]) << n.key.toStdString();
  }

  const QString byStore = dir.filePath(QStringLiteral("by-store.ini"));
  {
    QtSettingsStore writing(byStore);
    for (std::size_t i = 0; i < texts.size(); ++i)
      writing.Write(NameOf(i).section, NameOf(i).name, texts[i]);
    ASSERT_TRUE(writing.Flush());
  }
  QSettings qt(byStore, QSettings::IniFormat);
  EXPECT_EQ(qt.status(), QSettings::NoError);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const QVariant value = qt.value(NameOf(i).key);
    // The type is checked before the text: a comma left unquoted would come back as a string list,
    // and an unescaped leading "@" could come back as another type.
    ASSERT_EQ(value.typeId(), QMetaType::QString) << NameOf(i).key.toStdString();
    ASSERT_EQ(value.toString().toStdString(), texts[i]) << NameOf(i).key.toStdString();
  }
}

#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
// QSettings' native format is an INI file here: the store keeps that very file.
TEST(QtSettingsStoreTest, TheNativeStoreIsQSettingsOwnFile) {
  QTemporaryDir config;
  // QSettings looks up its folders once and keeps them, so the variable has to be set before the
  // first use of QSettings in the process.
  const QByteArray before = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  const QString expected = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("Norvask"), QStringLiteral("Calc1.4"))
                               .fileName();
  // Without this stop the store below would write into the real settings of whoever runs the test.
  ASSERT_TRUE(expected.startsWith(config.path())) << "QSettings took its paths before";
  EXPECT_EQ(expected, config.filePath(QStringLiteral("Norvask/Calc1.4.conf")));
  EXPECT_EQ(QtSettingsStore::NativeIniFile(), expected);
  {
    QtSettingsStore store;
    store.Write("Settings\\Tocnost", "kolvo", "5");
    ASSERT_TRUE(store.Flush());  // the folder Norvask made on the way
    EXPECT_EQ(store.Location(), expected.toStdString());
  }
  QSettings native(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Norvask"),
                   QStringLiteral("Calc1.4"));
  EXPECT_EQ(native.value(QStringLiteral("Settings/Tocnost/kolvo")).toString(), "5");
  // A null array means the variable was not set at all, which is not the same as set to nothing.
  if (before.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", before);
}
#endif

TEST(QtSettingsStoreTest, AWriteIsFlushedFromTheEventLoopAsQSettingsDoes) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("settings.ini"));
  QtSettingsStore store(path);
  store.Write("Files", "pf0", "/home/u/a.cld");
  // The write is still pending here. The store stays alive to the end of the test, so the file
  // found after processEvents() comes from the event loop and not from the destructor.
  EXPECT_FALSE(QFile::exists(path));
  QCoreApplication::processEvents();
  EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Files/pf0")).toString(),
            "/home/u/a.cld");
}

TEST(QtSettingsStoreTest, AnOverlongTextOrFileReadsAsItsDefault) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("settings.ini"));
  const std::string mail(SettingsIniFile::kMaxTextChars + 1, 'm');
  // FNC stands after the overlong address: refusing one value must not lose the line that follows
  // it.
  WriteBytes(path, "[Other]\nSupportMail=" + mail + "\nFNC=/a.vxcl\n[Font]\nName=" +
                       std::string(SettingsIniFile::kMaxTextChars + 1, 'f') + "\n");
  {
    QtSettingsStore store(path);
    // Not compared as texts: a failure would print them whole.
    EXPECT_FALSE(store.Read("Other", "SupportMail").has_value());
    EXPECT_FALSE(store.Read("Font", "Name").has_value());
    EXPECT_EQ(store.Read("Other", "FNC"), "/a.vxcl");
  }
  // A file over the limit is not read at all; the next write replaces it.
  WriteBytes(path, "[Other]\nFNC=/a.vxcl\nPadding=" +
                       std::string(SettingsIniFile::kMaxFileBytes, 'p') + "\n");
  // The padding alone is kMaxFileBytes long, so the lines before it take the file over the limit,
  // and even the short FNC reads as absent.
  QtSettingsStore store(path);
  EXPECT_EQ(store.Read("Other", "FNC"), std::nullopt);
  store.Write("Other", "FNC", "/b.vxcl");
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Other/FNC")).toString(),
            "/b.vxcl");
}

// A kill while QSettings wrote left its lock file, whose staleness it then waited out for
// half a minute at the next start, and its temporary file.
TEST(QtSettingsStoreTest, LeftoversOfKilledWritersGoWhenTheStoreOpens) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("settings.ini"));
  WriteBytes(path, "[Pos]\nLeft=5\n");
  // The lock file of QSettings and a temporary file with six random letters after the name. The
  // lock of other.ini, made below, belongs to another file and has to survive.
  const QStringList leftovers = {QStringLiteral("settings.ini.lock"),
                                 QStringLiteral("settings.ini.kJhGfD")};
  for (const QString& name : leftovers) WriteBytes(dir.filePath(name), "");
  WriteBytes(dir.filePath(QStringLiteral("other.ini.lock")), "");
  QtSettingsStore store(path);
  EXPECT_EQ(store.Read("Pos", "Left"), "5");
  for (const QString& name : leftovers)
    EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name.toStdString();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("other.ini.lock"))));
  store.Write("Pos", "Left", "6");
  ASSERT_TRUE(store.Flush());
  // The store's own write must leave neither a lock nor a temporary file behind. entryList() sorts
  // by name, which gives the order expected here.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            QStringList({QStringLiteral("other.ini.lock"), QStringLiteral("settings.ini")}));
}

TEST(QtSettingsStoreTest, AFailedWriteIsToldAndKeepsTheOldFileAndTheValues) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("settings.ini"));
  // A folder cannot be replaced by a file, and unlike missing rights this stops the superuser too.
  ASSERT_TRUE(QDir().mkpath(path));  // a folder in the file's place
  QtSettingsStore store(path);
  EXPECT_EQ(store.Location(), path.toStdString());
  store.Write("Alpha", "proc", "40");
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(QFileInfo(path).isDir());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
  // Once the place is free, the next flush writes what was kept.
  ASSERT_TRUE(QDir(path).removeRecursively());
  // No new Write() comes before this flush, so the value has to have outlived the failed one.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Alpha/proc")).toString(),
            "40");

#ifdef Q_OS_UNIX
  // The superuser may write whatever the permissions say, so the flush would not fail for that
  // user.
  if (geteuid() != 0) {
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString file = QDir(locked).filePath(QStringLiteral("settings.ini"));
    WriteBytes(file, "[Alpha]\nproc=70\n");
    // Without the folder's write right nothing can be created, renamed or removed in it, while
    // settings.ini itself stays writable. The flush is expected to fail even so: the store must
    // not fall back on writing over the old file.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    QtSettingsStore readOnly(file);
    readOnly.Write("Alpha", "proc", "40");
    EXPECT_FALSE(readOnly.Flush());
    EXPECT_EQ(ReadBytes(file), "[Alpha]\nproc=70\n");
    // Gives the right back, or QTemporaryDir could not remove the folder's content.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
#endif
}

#ifdef Q_OS_LINUX
// A small file system of its own, when this process may mount one (the superuser, mostly).
class SmallDisk {
 public:
  SmallDisk() {
    // mounted_ already holds its false here, so an early return or a failed mount leaves a disk
    // that reports itself as not mounted, and the test is skipped.
    if (geteuid() != 0) return;
    mounted_ = mount("tmpfs", dir_.path().toLocal8Bit().constData(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    // The body of the destructor runs before dir_ is destroyed, so the folder is free again when
    // QTemporaryDir removes it. MNT_DETACH takes the mount away even if a file on it is still
    // open.
    if (mounted_) umount2(dir_.path().toLocal8Bit().constData(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  QString File(const char* name) const { return dir_.filePath(QLatin1String(name)); }
  // Writes until the disk is full.
  void Fill() {
    std::ofstream filler(File("filler").toStdString(), std::ios::binary);
    const std::string block(4096, 'x');
    // The flush after each block brings the disk's refusal to the stream at once instead of
    // leaving it in the buffer, and the failed stream ends the loop. 64k holds at most 16 blocks
    // of 4096 bytes, fewer when a settings file is already there.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
           filler.flush()) {
    }
  }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
};

TEST(QtSettingsStoreTest, AFullDiskKeepsTheOldSettingsFile) {
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
  const QString path = disk.File("settings.ini");
  {
    QtSettingsStore store(path);
    store.Write("Other", "FNC", "/home/u/Схема.vxcl");
    store.Write("Files", "pf0", "/home/u/a.cld");
    ASSERT_TRUE(store.Flush());
  }
  const std::string old = ReadBytes(path);
  disk.Fill();
  {
    QtSettingsStore store(path);
    store.Write("Font", "Name", std::string(3000, 'f'));
    // Checked twice: while the store still holds the value it could not write, and after its
    // destructor, which must not harm the old file either.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadBytes(path), old);
  }
  EXPECT_EQ(ReadBytes(path), old);
  QtSettingsStore reopened(path);
  EXPECT_EQ(reopened.Read("Files", "pf0"), "/home/u/a.cld");
  EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files),
            QStringList({QStringLiteral("filler"), QStringLiteral("settings.ini")}));
}
#endif

TEST(QtDialogsTest, RepaintsBeforeTheErrorWindowOpens) {
  test::FakePorts fake;
  QtDialogs dialogs;
  MessageTable messages;
  Calculator calc(Ports{dialogs, fake.settings, fake.clipboard, fake.clock, fake.shell}, messages);
  ErrorWindow errorWindow(calc);
  dialogs.SetErrorWindow(&errorWindow);
  QStringList seen;
  dialogs.SetRepaint([&] { seen << QStringLiteral("repaint"); });
  // Queued before ShowError(), which blocks in the error window, and run from that window's event
  // loop. The click ends the window; without it the call would not return. The order in seen then
  // proves that the repaint came first.
  QTimer::singleShot(0, &errorWindow, [&] {
    seen << errorWindow.findChild<QLabel*>(QStringLiteral("GLabel"))->text();
    errorWindow.findChild<QAbstractButton*>(QStringLiteral("Propusk"))->click();
  });
  dialogs.ShowError("#015", "m");
  EXPECT_EQ(seen, QStringList({"repaint", "Произошла ошибка #015"}));
}

// The captions of the open message box's buttons, sorted; then clicks the one captioned press.
QStringList ButtonsOfTheOpenBox(const QString& press) {
  QStringList captions;
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  // A text that is no caption makes the comparison fail when some other window, or none, is open.
  if (!box) return {QStringLiteral("<no message box>")};
  QAbstractButton* pressed = nullptr;
  for (QAbstractButton* button : box->buttons()) {
    captions << button->text();
    if (button->text() == press) pressed = button;
  }
  // QMessageBox arranges its buttons by the habits of the platform, so the captions are sorted to
  // compare alike. The click waits until they are collected, as it closes the box, and press has
  // to be one of them or the box stays open.
  captions.sort();
  if (pressed) pressed->click();
  return captions;
}

TEST(QtDialogsTest, MessageBoxesSpeakRussianWithoutQtsTranslation) {
  QtDialogs dialogs;
  struct Case {
    Question kind;
    const char* press;
    Answer expected;
    QStringList buttons;
  };
  const Case cases[] = {
      {Question::YesNo, "Да", Answer::Yes, {"Да", "Нет"}},
      {Question::WarningYesNo, "Нет", Answer::No, {"Да", "Нет"}},
      {Question::YesNoCancel, "Отмена", Answer::Cancel, {"Да", "Нет", "Отмена"}},
  };
  for (const Case& c : cases) {
    QStringList seen;
    // The lambda runs inside Ask(), so its references to c and seen are still valid.
    QTimer::singleShot(0, [&] { seen = ButtonsOfTheOpenBox(QString::fromUtf8(c.press)); });
    EXPECT_EQ(dialogs.Ask("Сохранить?", c.kind), c.expected) << c.press;
    EXPECT_EQ(seen, c.buttons) << c.press;
  }
  QStringList seen;
  QTimer::singleShot(0, [&] { seen = ButtonsOfTheOpenBox(QStringLiteral("ОК")); });
  dialogs.ShowMessage("Готово");
  EXPECT_EQ(seen, QStringList({"ОК"}));
  // Before the error window exists.
  QTimer::singleShot(0, [&] { seen = ButtonsOfTheOpenBox(QStringLiteral("ОК")); });
  dialogs.ShowError("#001", "m");
  EXPECT_EQ(seen, QStringList({"ОК"}));
}

// Opened on the field's colour under the caller's title. Confirmed unchanged, a system colour
// stays the system's; a colour picked comes back as its value; Cancel as none.
TEST(QtDialogsTest, TheColourDialogAnswersInColourValues) {
  QtDialogs dialogs;
  struct Case {
    std::int32_t current;
    std::optional<QColor> pick;
    bool accept;
    std::optional<std::int32_t> expected;
  };
  // A value without a pick is confirmed as the dialog opened it: kWindowTextColor must come back
  // as itself and not as the RGB colour it stands for at the moment. Red sits in the lowest byte,
  // so QColor(255, 0, 0) gives 255. The last case picks blue as well, but cancels, and no value
  // comes back.
  const Case cases[] = {
      {kWindowTextColor, std::nullopt, true, kWindowTextColor},
      {kWindowTextColor, QColor(255, 0, 0), true, 255},
      {kMaroon, QColor(0, 0, 255), true, kBlue},
      {kMaroon, QColor(0, 0, 255), false, std::nullopt},
  };
  for (const Case& c : cases) {
    QString title;
    QColor opened;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      title = dialog->windowTitle();
      // Read before the pick below replaces it, to compare with what the palette makes of the
      // current value.
      opened = dialog->currentColor();
      if (c.pick) dialog->setCurrentColor(*c.pick);
      if (c.accept)
        dialog->accept();
      else
        dialog->reject();
    });
    EXPECT_EQ(dialogs.ChooseColor("Цвет шрифта поля ввода", c.current), c.expected);
    EXPECT_EQ(title, QStringLiteral("Цвет шрифта поля ввода"));
    EXPECT_EQ(opened, ToQColor(c.current, QGuiApplication::palette())) << c.current;
  }
}

// The first line is measured where it lies: a line over the bound is refused, however long.
TEST(QtClipboardTest, TheFirstLineUpToItsBound) {
  const QString cyrillic(4, QChar(0x0436));  // 8 bytes of UTF-8
  struct Case {
    const char* what;
    QString clipboard;
    std::size_t maxBytes;
    std::optional<std::string> expected;
  };
  // An empty clipboard gives an empty text, while a line over the bound gives no value. The bound
  // counts UTF-8 bytes: four Cyrillic letters take 8 and fit, and with "1" added they are 5
  // letters but 9 bytes and are refused. What follows the line break does not count, so "5" passes
  // with a million digits after it.
  const Case cases[] = {
      {"no text", QString(), 8, ""},
      {"a line break ends the line", QStringLiteral("12,5\r\nabc"), 8, "12,5"},
      {"a lone LF too", QStringLiteral("7\n8"), 8, "7"},
      {"exactly the bound", QString(8, QLatin1Char('1')), 8, std::string(8, '1')},
      {"one over", QString(9, QLatin1Char('1')), 8, std::nullopt},
      {"exactly the bound in bytes", cyrillic, 8, cyrillic.toStdString()},
      {"over in bytes, not in letters", cyrillic + QLatin1Char('1'), 8, std::nullopt},
      {"a long tail after the line", QStringLiteral("5\n") + QString(1 << 20, QLatin1Char('9')), 8,
       "5"},
      {"megabytes on one line", QString(10 << 20, QLatin1Char('5')), 8192, std::nullopt},
  };
  QtClipboard clipboard;
  for (const Case& c : cases) {
    QGuiApplication::clipboard()->setText(c.clipboard);
    EXPECT_EQ(clipboard.GetFirstLine(c.maxBytes), c.expected) << c.what;
  }
}

QString LookInCaption() {
  // The captions are set while the dialog is built, so each call makes a new one. A native dialog
  // would not have Qt's own label to look for.
  QFileDialog dialog(nullptr, QStringLiteral("t"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  return label ? label->text() : QStringLiteral("<no label>");
}

TEST(QtTranslationTest, TheFileDialogsSpeakRussian) {
  // Makes sure that no translation is installed yet, or the comparison after loading would prove
  // nothing.
  ASSERT_EQ(LookInCaption(), "Look in:");
  QTranslator translation;
  ASSERT_TRUE(LoadQtTranslation(translation))
      << "qtbase_ru.qm is missing (Debian package qt6-translations-l10n)";
  QCoreApplication::installTranslator(&translation);
  const QString caption = LookInCaption();
  // Removed before the checks, so that the tests that follow run without the translation even if
  // one of these fails.
  QCoreApplication::removeTranslator(&translation);
  EXPECT_NE(caption, "Look in:");
  // One Cyrillic letter is enough: the exact wording belongs to Qt's translation and may change
  // with it.
  EXPECT_TRUE(std::any_of(caption.begin(), caption.end(), [](QChar c) {
    return c.script() == QChar::Script_Cyrillic;
  })) << caption.toStdString();
}

TEST(QtTranslationTest, APackagedProgramsOwnFolderComesFirst) {
  QTemporaryDir empty, packaged;
  QTranslator translation;
  // A folder without qtbase_ru.qm is no error by itself. The result is false when none of the
  // folders has it, and below the search goes on from the empty folder to the next.
  EXPECT_FALSE(LoadQtTranslation(translation, {empty.path()}));
  const QStringList folders = QtTranslationFolders();
  ASSERT_EQ(folders.size(), 2);
  EXPECT_TRUE(folders[0].endsWith(QLatin1String("/translations")));
  const QString system = QDir(folders[1]).filePath(QStringLiteral("qtbase_ru.qm"));
  if (!QFile::exists(system)) GTEST_SKIP() << system.toStdString() << " is missing";
  ASSERT_TRUE(QFile::copy(system, packaged.filePath(QStringLiteral("qtbase_ru.qm"))));
  EXPECT_TRUE(LoadQtTranslation(translation, {empty.path(), packaged.path()}));
  // The loaded file's path tells the copy from the system's own file, which has the same content.
  EXPECT_EQ(translation.filePath(), packaged.filePath(QStringLiteral("qtbase_ru.qm")));
}

}  // namespace
}  // namespace veltox
