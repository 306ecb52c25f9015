/*
 * Reads back what a control shows and gives a calculator a ready history. The readers take a plain
 * QObject and try the Qt types they know one after another, so a test asks a button and a menu
 * action the same way.
 */
#include "app/support/WindowFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "operations/EvaluationStep.h"

namespace veltox::test {

QString CaptionOf(const QObject* control) {
  // A failed cast gives null, and so does a cast of null, so a null control ends at "<no
  // caption>".
  if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text();
  if (auto* a = qobject_cast<const QAction*>(control)) return a->text();
  if (auto* m = qobject_cast<const QMenu*>(control)) return m->title();
  if (auto* l = qobject_cast<const QLabel*>(control)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
  if (auto* g = qobject_cast<const QGroupBox*>(control)) return g->title();
  return QStringLiteral("<no caption>");
}

QString HintOf(const QObject* control) {
  if (auto* w = qobject_cast<const QWidget*>(control)) return w->toolTip();
  if (auto* a = qobject_cast<const QAction*>(control)) return a->toolTip();
  return {};
}

void ExpectHints(const QObject& window, std::span<const ControlHint> controls) {
  for (const ControlHint& c : controls) {
    const QWidget* widget = window.findChild<QWidget*>(QLatin1String(c.name));
    // Leaves the function at the first missing control; a wrong hint lets the loop go on.
    ASSERT_NE(widget, nullptr) << c.name;
    EXPECT_EQ(widget->toolTip(), QString::fromUtf8(c.hint)) << c.name;
  }
}

std::vector<std::string> LinesOf(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
  return lines;
}

// One Equals is enough: Multiply and Minus each complete the expression pending before them.
void MakeThreeRecords(Calculator& calc) {
  TypeDigit(calc, 2);
  PressOperator(calc, Operator::Plus);
  TypeDigit(calc, 3);
  PressOperator(calc, Operator::Multiply);
  TypeDigit(calc, 2);
  PressOperator(calc, Operator::Minus);
  TypeDigit(calc, 1);
  Equals(calc);
}

}  // namespace veltox::test
