// The Qt ports: the INI settings of --data-dir, and the repaint before a modal dialog.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "app/QtPorts.h"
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

}  // namespace
}  // namespace veltox
