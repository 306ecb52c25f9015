// The Qt ports: the INI settings of --data-dir, the repaint before a modal dialog, and the
// message boxes and file dialogs in Russian.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <optional>
#include <string>

#include "app/QtPorts.h"
#include "app/QtTranslation.h"
#include "core/TErrForm.h"
#include "support/FakePorts.h"

namespace veltox {
namespace {

TEST(QtSettingsStoreTest, SectionsBecomeGroupsAndValuesStayStrings) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("settings.ini"));
  {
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

TEST(QtDialogsTest, RepaintsBeforeTheErrorWindowOpens) {
  test::FakePorts fake;
  QtDialogs dialogs;
  MessageTable messages;
  Calculator calc(Ports{dialogs, fake.settings, fake.clipboard, fake.clock, fake.shell}, messages);
  TErrForm errForm(calc);
  dialogs.SetErrorWindow(&errForm);
  QStringList seen;
  dialogs.SetRepaint([&] { seen << QStringLiteral("repaint"); });
  QTimer::singleShot(0, &errForm, [&] {
    seen << errForm.findChild<QLabel*>(QStringLiteral("GLabel"))->text();
    errForm.findChild<QAbstractButton*>(QStringLiteral("Propusk"))->click();
  });
  dialogs.ShowError("#015", "m");
  EXPECT_EQ(seen, QStringList({"repaint", "Произошла ошибка #015"}));
}

// The captions of the open message box's buttons, sorted; then clicks the one captioned press.
QStringList ButtonsOfTheOpenBox(const QString& press) {
  QStringList captions;
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) return {QStringLiteral("<no message box>")};
  QAbstractButton* pressed = nullptr;
  for (QAbstractButton* button : box->buttons()) {
    captions << button->text();
    if (button->text() == press) pressed = button;
  }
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

// The first line is measured where it lies: a line over the bound is refused, however long.
TEST(QtClipboardTest, TheFirstLineUpToItsBound) {
  const QString cyrillic(4, QChar(0x0436));  // 8 bytes of UTF-8
  struct Case {
    const char* what;
    QString clipboard;
    std::size_t maxBytes;
    std::optional<std::string> expected;
  };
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
  QFileDialog dialog(nullptr, QStringLiteral("t"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  return label ? label->text() : QStringLiteral("<no label>");
}

TEST(QtTranslationTest, TheFileDialogsSpeakRussian) {
  ASSERT_EQ(LookInCaption(), "Look in:");
  QTranslator translation;
  ASSERT_TRUE(LoadQtTranslation(translation))
      << "qtbase_ru.qm is missing (Debian package qt6-translations-l10n)";
  QCoreApplication::installTranslator(&translation);
  const QString caption = LookInCaption();
  QCoreApplication::removeTranslator(&translation);
  EXPECT_NE(caption, "Look in:");
  EXPECT_TRUE(std::any_of(caption.begin(), caption.end(), [](QChar c) {
    return c.script() == QChar::Script_Cyrillic;
  })) << caption.toStdString();
}

TEST(QtTranslationTest, APackagedProgramsOwnFolderComesFirst) {
  QTemporaryDir empty, packaged;
  QTranslator translation;
  EXPECT_FALSE(LoadQtTranslation(translation, {empty.path()}));
  const QStringList folders = QtTranslationFolders();
  ASSERT_EQ(folders.size(), 2);
  EXPECT_TRUE(folders[0].endsWith(QLatin1String("/translations")));
  const QString system = QDir(folders[1]).filePath(QStringLiteral("qtbase_ru.qm"));
  if (!QFile::exists(system)) GTEST_SKIP() << system.toStdString() << " is missing";
  ASSERT_TRUE(QFile::copy(system, packaged.filePath(QStringLiteral("qtbase_ru.qm"))));
  EXPECT_TRUE(LoadQtTranslation(translation, {empty.path(), packaged.path()}));
  EXPECT_EQ(translation.filePath(), packaged.filePath(QStringLiteral("qtbase_ru.qm")));
}

}  // namespace
}  // namespace veltox
