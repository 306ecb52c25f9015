// The window of past sheets: its tab order, Enter and Esc, the double click, and the list read
// anew when it opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/support/WindowFixture.h"
#include "operations/EvaluationStep.h"
#include "support/PressKeys.h"
#include "support/TempFolder.h"
#include "windows/ArchiveWindow.h"

namespace veltox {
namespace {

class ArchiveWindowTest : public test::WindowTest<ArchiveWindow> {
 protected:
  ArchiveWindowTest() { calc.dataFolder = folder.Slash(); }

  // Two sheets in the archive, 1 + 1 = 2 the older; the sheet on screen is empty.
  void ArchiveTwoSheets() {
    test::PressKeys(calc, "1 + 1 =");
    ClearAll(calc);
    fake.clock.Advance(60000);
    test::PressKeys(calc, "2 + 2 =");
    ClearAll(calc);
  }
  void ShowAndActivate() {
    form.ShowArchive();
    QApplication::setActiveWindow(&form);
  }

  test::TempFolder folder;
};

TEST_F(ArchiveWindowTest, TheTabOrderFollowsTheLayout) {
  ArchiveTwoSheets();
  ShowAndActivate();
  QStringList order;
  QWidget* first = Get("ArchiveFilter");
  QWidget* next = first;
  do {
    if (next->focusPolicy() & Qt::TabFocus && next->isEnabled() && next->isVisible())
      order.append(next->objectName());
    next = next->nextInFocusChain();
  } while (next != first);
  EXPECT_EQ(order.join(QLatin1Char(' ')).toStdString(),
            "ArchiveFilter ArchiveList ArchiveOpen ArchiveDelete ArchiveClose");
}

// Enter opens the selected sheet from the list and from the filter alike, and closes the window.
TEST_F(ArchiveWindowTest, EnterOpensTheSelectedSheet) {
  for (const char* from : {"ArchiveList", "ArchiveFilter"}) {
    ArchiveTwoSheets();
    ShowAndActivate();
    auto* list = Get<QListWidget>("ArchiveList");
    list->setCurrentRow(1);
    QWidget* target = Get(from);
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_EQ(calc.entry.expressionText, "1 + 1 = 2") << from;
    EXPECT_FALSE(form.isVisible()) << from;
    ClearAll(calc);
  }
}

TEST_F(ArchiveWindowTest, EscClosesAndOpensNothing) {
  ArchiveTwoSheets();
  ShowAndActivate();
  QTest::keyClick(Get("ArchiveList"), Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(calc.sheet.recordCount, 0);
}

TEST_F(ArchiveWindowTest, ADoubleClickOpens) {
  ArchiveTwoSheets();
  ShowAndActivate();
  auto* list = Get<QListWidget>("ArchiveList");
  ASSERT_EQ(list->count(), 2);
  const QRect line = list->visualItemRect(list->item(0));
  // As from the mouse: a click, then the second press that makes it a double click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
  EXPECT_EQ(calc.entry.expressionText, "2 + 2 = 4");
}

// The list is read each time the window opens: a sheet archived while it was closed shows.
TEST_F(ArchiveWindowTest, TheListIsReadWhenTheWindowOpens) {
  ArchiveTwoSheets();
  form.ShowArchive();
  auto* list = Get<QListWidget>("ArchiveList");
  EXPECT_EQ(test::LinesOf(*list),
            (std::vector<std::string>{"01.01.2000 12:01 — 1 выр.: 2 + 2 = 4",
                                      "01.01.2000 12:00 — 1 выр.: 1 + 1 = 2"}));
  Get<QPushButton>("ArchiveClose")->click();
  EXPECT_FALSE(form.isVisible());
  test::PressKeys(calc, "3 + 3 =");
  ClearAll(calc);
  form.ShowArchive();
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentRow(), 0);
}

}  // namespace
}  // namespace veltox
