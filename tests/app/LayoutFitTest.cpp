// Every window in the design face Tahoma and in the fallback face: captions and labels fit
// their controls, and nothing covers anything else except where the layout means it to.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <optional>

#include "app/TCalcForm.h"
#include "app/WindowShell.h"
#include "app/support/DesignFonts.h"
#include "app/support/LayoutCheck.h"
#include "core/TErrForm.h"
#include "engineering/ConstantSearchDialog.h"
#include "engineering/TAddConstForm.h"
#include "engineering/TIngForm.h"
#include "settings/TNstrForm.h"
#include "settings/TOpgForm.h"
#include "settings/TZplForm.h"
#include "sheet/TLForm.h"
#include "sheet/TRedForm.h"
#include "support/FakePorts.h"
#include "tools/TDrobForm.h"
#include "tools/TPropForm.h"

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
  TCalcForm form(calc);
  EXPECT_TRUE(test::LaidOutCleanly(form));
  // The widest texts it shows.
  calc.entry.calcText = "-1,23456789012346E-308";
  calc.commands.statusCount = "Всего выр.: 399";
  calc.memory.texts[0] = "-1,23456789012346E-308";
  form.Repaint();
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

// The status bar right under the input field, nothing of the keypad showing through it; also
// with a taller input field.
TEST_P(LayoutFitTest, MainWindowInMiniMode) {
  TCalcForm form(calc);
  WindowShell shell(calc, form);
  calc.settings.pole = true;
  shell.ApplyAppearance();
  EXPECT_TRUE(test::LaidOutCleanly(form));
  calc.commands.statusCount = "Всего выр.: 399";
  form.Repaint();
  StoredFont larger = calc.settings.calcFont;
  larger.SetHeight(-34);
  form.ChangeCalcFont(larger);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, SheetWindow) {
  TRedForm editor(calc);
  TLForm form(calc, editor);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, EditDialog) {
  TRedForm form(calc);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, FractionCalculator) {
  TDrobForm form(calc);
  // The signs between the columns stand on the fraction bar.
  EXPECT_TRUE(test::LaidOutCleanly(form, {{"Label6", "Shape1"}, {"Label1", "Shape1"}}));
}

TEST_P(LayoutFitTest, NumberInWords) {
  TPropForm form(calc);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, ErrorWindow) {
  TErrForm form(calc);
  EXPECT_TRUE(test::LaidOutCleanly(form));
  for (const char* code : {"#010", "#015", "#054", "#111"}) {
    SetText(form, "GLabel", (std::string("Произошла ошибка ") + code).c_str());
    EXPECT_TRUE(test::LaidOutCleanly(form)) << code;
  }
}

TEST_P(LayoutFitTest, InputDialog) {
  TZplForm form(calc);
  SetText(form, "Label1", "Введите новое имя константы");
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, EngineeringWindow) {
  TRedForm editor(calc);
  TIngForm form(calc, editor);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

TEST_P(LayoutFitTest, ConstantDialogs) {
  TAddConstForm add(calc);
  EXPECT_TRUE(test::LaidOutCleanly(add));
  TFindForm2 find(calc, add);
  EXPECT_TRUE(test::LaidOutCleanly(find));
}

// Every tab of the settings dialog in front once.
TEST_P(LayoutFitTest, SettingsDialog) {
  TNstrForm form(calc);
  form.show();  // the pages take their size from the shown tab widget
  auto* tabs = form.findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    EXPECT_TRUE(test::LaidOutCleanly(form)) << "tab " << i;
  }
}

TEST_P(LayoutFitTest, AboutWindow) {
  TOpgForm form(calc);
  EXPECT_TRUE(test::LaidOutCleanly(form));
}

INSTANTIATE_TEST_SUITE_P(Faces, LayoutFitTest, ::testing::Values(Face::Design, Face::Fallback),
                         [](const ::testing::TestParamInfo<Face>& info) {
                           return info.param == Face::Design ? "Tahoma" : "Fallback";
                         });

}  // namespace
}  // namespace veltox
