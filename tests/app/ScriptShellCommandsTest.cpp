// The script commands for the settings and the window shell: stored values, window geometry,
// colours, tabs, colour boxes, waiting, activation and the font dialog's answer.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>

#include "app/ScriptMode.h"
#include "support/FakePorts.h"
#include "ui/ColorBox.h"

namespace veltox {
namespace {

// Sets up one shown window with the names the shell commands look for: a tab control with two
// pages, a colour box and a coloured button. Play() runs script lines and returns their output,
// while stored values, window properties, timers and dialog answers are set or read directly on
// the members.
class ScriptShellCommandsTest : public ::testing::Test {
 protected:
  ScriptShellCommandsTest()
      : out(&output),
        ports(out),
        calc(Ports{ports, settings, ports, ports, ports}, messages),
        runner(calc, {&window}, ports, out) {
    window.setObjectName("NstrForm");
    // Read back as ontop=1 by "geometry". It is set before show(), because Qt hides a visible
    // window when its flags change.
    window.setWindowFlag(Qt::WindowStaysOnTopHint);
    window.resize(300, 310);
    window.move(50, 60);
    auto* tabs = new QTabWidget(&window);
    tabs->setObjectName("PageControl1");
    for (const char* name : {"Tab1", "Tab2"}) {
      auto* page = new QWidget;
      page->setObjectName(name);
      // The tab control takes ownership of the page. The std::string makes the comparison one of
      // characters; two plain char pointers would be compared by address. The blanks around the
      // second caption are printed as they are.
      tabs->addTab(page, name == std::string("Tab1") ? "Внешний вид" : " Другое  ");
    }
    // Sits on the page that is not in front, yet is expected to print without [hidden].
    auto* button = new QPushButton("Ok", tabs->widget(1));
    button->setObjectName("OnSecond");
    box = new ColorBox(&window);
    box->setObjectName("CB1");
    auto* painted = new QPushButton("7", &window);
    painted->setObjectName("b7");
    // The "colors" command reads the font colour from this property. No background is set, so its
    // line shows the default one.
    painted->setProperty("veltoxFontColor", 255);
    window.show();
    // The runner calls this with false for "deactivate" and true for "activate".
    runner.SetActivation([this](bool active) { activations << active; });
  }
  QString Play(std::initializer_list<const char*> lines) {
    output.clear();
    for (const char* line : lines) runner.Execute(QString::fromUtf8(line));
    out.flush();
    return output;
  }

  // Declared in the order of need, since construction follows it: the runner refers to the
  // calculator, window, ports and stream and so comes after them.
  QString output;
  QTextStream out;
  ScriptPorts ports;
  test::MemorySettings settings;
  MessageTable messages;
  Calculator calc;
  QWidget window;
  ColorBox* box = nullptr;
  ScriptRunner runner;
  QList<bool> activations;
};

TEST_F(ScriptShellCommandsTest, StoredValuesByTheirPath) {
  // Stored under the section, a slash and the value's name. The script writes backslashes
  // throughout, so the last one divides the two: Settings\Tocnost\kolvo is kolvo in
  // Settings\Tocnost.
  settings.values["Settings\\Tocnost/kolvo"] = "-1";
  settings.values["Alpha/proc"] = "70";
  // A value that was never stored prints as "missing" and is not an error; the status stays 0.
  EXPECT_EQ(Play({"stored Settings\\Tocnost\\kolvo", "stored Alpha\\proc", "stored Pos\\Left"}),
            "Settings\\Tocnost\\kolvo=-1\nAlpha\\proc=70\nPos\\Left missing\n");
  EXPECT_EQ(runner.ExitStatus(), 0);
}

TEST_F(ScriptShellCommandsTest, TabsPrintCheckedInFrontAndComeForwardWhenClicked) {
  EXPECT_EQ(Play({"print Tab1", "print Tab2", "print OnSecond"}),
            "Tab1=Внешний вид [checked]\nTab2= Другое  \nOnSecond=Ok\n");
  // The caption ends in two blanks and the mark adds one before its bracket, which gives the three
  // blanks here.
  EXPECT_EQ(Play({"click Tab2", "print Tab1", "print Tab2"}),
            "Tab1=Внешний вид\nTab2= Другое   [checked]\n");
}

TEST_F(ScriptShellCommandsTest, ColourBoxesTakeAndPrintColourValues) {
  EXPECT_EQ(Play({"set CB1 255", "print CB1"}), "CB1=255\n");
  EXPECT_EQ(box->currentText(), "Красный");
  // Negative values are taken as well, and both numbers come back unchanged.
  EXPECT_EQ(Play({"set CB1 -2147483633", "print CB1", "set CB1 1193046", "print CB1"}),
            "CB1=-2147483633\nCB1=1193046\n");
  // The value must be a number; a colour's name is refused.
  EXPECT_EQ(Play({"set CB1 red"}), "! bad colour red\n");
}

TEST_F(ScriptShellCommandsTest, GeometryAndColoursOfWindowsAndButtons) {
  // The printed height and opacity come from these properties. The window itself was resized to a
  // height of 310, but the line says 118.
  window.setProperty("veltoxHeight", 118);
  window.setProperty("veltoxOpacity", 178);
  EXPECT_EQ(Play({"geometry NstrForm"}).toStdString(),
            "NstrForm height=118 opacity=178 ontop=1 left=50 top=60\n");
  EXPECT_EQ(Play({"colors b7"}).toStdString(), "b7 font=255 back=-2147483633\n");
  // The button exists, but geometry is given for windows only.
  EXPECT_EQ(Play({"geometry b7"}), "! no window b7\n");
}

TEST_F(ScriptShellCommandsTest, WaitActivateAndTheFontAnswer) {
  // Waiting moves the script's clock on and fires what falls due, without real time passing.
  int fired = 0;
  // Due after 5 ms. At 4 nothing has happened, one more makes it fire, and the long wait after
  // that does not fire it again.
  const auto timer = ports.MakeTimer("T", 5, true, [&fired] { ++fired; });
  timer->Start();
  EXPECT_EQ(Play({"wait 4"}), "");
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(Play({"wait 1", "wait 100000"}), "");
  EXPECT_EQ(fired, 1);
  // The sum of the accepted waits: 4 + 1 + 100000.
  EXPECT_EQ(ports.NowMs(), 100005);
  // A negative time and one that is no number are refused as bad commands.
  EXPECT_EQ(Play({"wait -1", "wait soon"}), "! bad command wait -1\n! bad command wait soon\n");
  EXPECT_EQ(Play({"wait 5", "deactivate", "activate"}), "");
  EXPECT_EQ(activations, QList<bool>({false, true}));
  // The last word is the height and the words before it are the name, so a name may contain
  // blanks.
  Play({"answer font DejaVu Sans Mono 24"});
  StoredFont current;
  current.color = 255;
  const auto chosen = ports.ChooseFont(current);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->name, "DejaVu Sans Mono");
  // The height is stored as a negative number, and the size follows from it: 24 * 72 / 96 = 18.
  EXPECT_EQ(chosen->height, -24);
  EXPECT_EQ(chosen->size, 18);
  // The answer gives no colour, so the one passed in is kept.
  EXPECT_EQ(chosen->color, 255);
  EXPECT_EQ(ports.ChooseFont(current), std::nullopt);  // nothing queued: cancelled
  EXPECT_EQ(output, "dialog font\ndialog font\n");
}

TEST_F(ScriptShellCommandsTest, TheColourAnswerIsAColourValue) {
  Play({"answer color -2147483640", "answer color 255", "answer color red", "answer font A 9"});
  EXPECT_EQ(ports.ChooseColor("Цвет", 0), -2147483640);  // a system colour
  EXPECT_EQ(ports.ChooseColor("Цвет", 0), 255);
  EXPECT_EQ(ports.ChooseColor("Цвет", 0), std::nullopt);  // no number: cancelled
  EXPECT_EQ(ports.ChooseColor("Цвет", 0), std::nullopt);  // a font's answer is used up
  EXPECT_EQ(ports.ChooseColor("Цвет", 0), std::nullopt);  // nothing queued
  // Five dialogs and five lines: a cancelled one is printed too.
  EXPECT_EQ(output.count(QStringLiteral("dialog color Цвет\n")), 5);
  EXPECT_EQ(ports.QueuedAnswers(), 0);
}

}  // namespace
}  // namespace veltox
