// Every window in the design face Tahoma and in the fallback face: captions and labels fit
// their controls, and nothing covers anything else except where the layout means it to.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <optional>

#include "app/MainWindow.h"
#include "app/WindowShell.h"
#include "app/support/DesignFonts.h"
#include "app/support/LayoutCheck.h"
#include "support/FakePorts.h"
#include "windows/AboutDialog.h"
#include "windows/AddConstantDialog.h"
#include "windows/ArchiveWindow.h"
#include "windows/ConstantSearchDialog.h"
#include "windows/EditDialog.h"
#include "windows/EngineeringWindow.h"
#include "windows/ErrorWindow.h"
#include "windows/FractionWindow.h"
#include "windows/NumberInWordsWindow.h"
#include "windows/SettingsDialog.h"
#include "windows/SheetWindow.h"
#include "windows/TextInputDialog.h"

namespace veltox {
namespace {

enum class Face { Design, Fallback };

class LayoutFitTest : public ::testing::TestWithParam<Face> {
 protected:
  void SetUp() override {
    FontChoice choice;
    if (GetParam() == Face::Design) {
      if (!test::DesignFontLoaded()) GTEST_SKIP() << "no Tahoma files (Debian package fonts-wine)";
      choice = {QLatin1String(kDesignFamily), 0};
    } else {
      choice = FallbackFont();
      if (choice.family.isEmpty()) GTEST_SKIP() << "no fallback face on this system";
    }
    font_.emplace(choice);
  }
  void SetText(QWidget& window, const char* name, const char* text) {
    auto* label = window.findChild<QLabel*>(QLatin1String(name));
    ASSERT_NE(label, nullptr) << name;
    label->setText(QString::fromUtf8(text));
  }

  std::optional<test::ScopedProgramFont> font_;
  test::FakePorts fake;
  MessageTable messages;
  Calculator calc{fake.ports(), messages};
};

TEST_P(LayoutFitTest, MainWindow) {
  MainWindow form(calc);
  EXPECT_TRUE(test::LaidOutCleanly(form));
  // The widest texts it shows.
  calc.entry.inputText = "-1,23456789012346E-308";
  calc.commands.statusCount = "Всего выр.: 399";
  calc.memory.texts[0] = "-1,23456789012346E-308";
  form.Repaint();
  EXPECT_TRUE(test::LaidOutCleanly(form));
  // The note of an archive that could not be written, in the first panel.
  calc.commands.statusNote = messages[Msg::ArchiveNotWritten];
  ++calc.commands.statusNoteRevision;
  form.Repaint();
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

// The status bar right under the input field, nothing of the keypad showing through it; also
// with a taller input field.
TEST_P(LayoutFitTest, MainWindowInMiniMode) {
  MainWindow form(calc);
  WindowShell shell(calc, form);
  calc.settings.showInputField = true;
  shell.ApplyAppearance();
  EXPECT_TRUE(test::LaidOutCleanly(form));
  calc.commands.statusCount = "Всего выр.: 399";
  form.Repaint();
  StoredFont larger = calc.settings.inputFieldFont;
  larger.SetHeight(-34);
  form.ChangeInputFont(larger);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, SheetWindow) {
  EditDialog editor(calc);
  SheetWindow form(calc, editor);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, EditDialog) {
  EditDialog form(calc);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, FractionCalculator) {
  FractionWindow form(calc);
  // The signs between the columns stand on the fraction bar.
  EXPECT_TRUE(test::LaidOutCleanly(form, {{"Label6", "Shape1"}, {"Label1", "Shape1"}}));
}

TEST_P(LayoutFitTest, NumberInWords) {
  NumberInWordsWindow form(calc);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, ErrorWindow) {
  ErrorWindow form(calc);
  EXPECT_TRUE(test::LaidOutCleanly(form));
  for (const char* code : {"#010", "#015", "#054", "#111"}) {
    SetText(form, "GLabel", (std::string("Произошла ошибка ") + code).c_str());
    EXPECT_TRUE(test::LaidOutCleanly(form)) << code;
  }
}

TEST_P(LayoutFitTest, InputDialog) {
  TextInputDialog form(calc);
  SetText(form, "Label1", "Введите новое имя константы");
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, EngineeringWindow) {
  EditDialog editor(calc);
  EngineeringWindow form(calc, editor);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, ConstantDialogs) {
  AddConstantDialog add(calc);
  EXPECT_TRUE(test::LaidOutCleanly(add));
  ConstantSearchDialog find(calc, add);
  EXPECT_TRUE(test::LaidOutCleanly(find));
}

// Every tab of the settings dialog in front once.
TEST_P(LayoutFitTest, SettingsDialog) {
  SettingsDialog form(calc);
  form.show();  // the pages take their size from the shown tab widget
  auto* tabs = form.findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    EXPECT_TRUE(test::LaidOutCleanly(form)) << "tab " << i;
  }
}

TEST_P(LayoutFitTest, ArchiveWindow) {
  ArchiveWindow form(calc);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, AboutWindow) {
  AboutDialog form(calc);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

INSTANTIATE_TEST_SUITE_P(Faces, LayoutFitTest, ::testing::Values(Face::Design, Face::Fallback),
                         [](const ::testing::TestParamInfo<Face>& test) {
                           return test.param == Face::Design ? "Tahoma" : "Fallback";
                         });

}  // namespace
}  // namespace veltox
