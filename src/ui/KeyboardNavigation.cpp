#include "ui/KeyboardNavigation.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace veltox {

namespace {

bool StopsAtTab(const QWidget* widget) {
  // A tab widget hands its focus to its tab bar, which is taken on its own.
  return (widget->focusPolicy() & Qt::TabFocus) && !qobject_cast<const QTabWidget*>(widget);
}

bool HoldsTabStop(const QWidget* widget) {
  for (const QWidget* child : widget->findChildren<QWidget*>())
    if (StopsAtTab(child) && !child->isWindow()) return true;
  return false;
}

// The controls under container in the order of their places. A control that takes the focus
// is one stop even when it is made of parts (a spin box's field, a list's viewport).
void AppendInPlaceOrder(QWidget* container, QList<QWidget*>& order) {
  QList<QWidget*> items;
  for (QObject* child : container->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow()) continue;
    if (StopsAtTab(widget) || HoldsTabStop(widget)) items.append(widget);
  }
  std::stable_sort(items.begin(), items.end(), [](const QWidget* a, const QWidget* b) {
    return a->geometry().top() < b->geometry().top();
  });
  // Rows: a control whose middle is level with the first of a row stands in that row.
  for (qsizetype start = 0; start < items.size();) {
    const QRect first = items[start]->geometry();
    qsizetype end = start + 1;
    while (end < items.size() && items[end]->geometry().center().y() <= first.bottom()) ++end;
    std::stable_sort(items.begin() + start, items.begin() + end,
                     [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    for (qsizetype i = start; i < end; ++i) {
      if (StopsAtTab(items[i]))
        order.append(items[i]);
      else
        AppendInPlaceOrder(items[i], order);
    }
    start = end;
  }
}

// A flat button draws no frame, and the style's focus frame goes with it: the focused one gets
// the style's focus frame drawn over it.
class FlatButtonFocusFrame : public QObject {
 public:
  explicit FlatButtonFocusFrame(QObject* parent) : QObject(parent) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (event->type() != QEvent::Paint || !button || !button->isFlat() || !button->hasFocus())
      return false;
    static_cast<QObject*>(button)->event(event);  // the button itself first
    QPainter painter(button);
    QStyleOptionFocusRect frame;
    frame.initFrom(button);
    frame.rect = button->rect().adjusted(1, 1, -1, -1);
    frame.backgroundColor = button->palette().color(QPalette::Button);
    button->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, button);
    return true;
  }
};

class TabOrderByPlace : public QObject {
 public:
  explicit TabOrderByPlace(QWidget& window)
      : QObject(&window), window_(window), focusFrame_(new FlatButtonFocusFrame(this)) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Before the first paint: a shown window's layouts have placed its controls by now.
    if (watched == &window_ && event->type() == QEvent::Show) {
      QList<QWidget*> order;
      AppendInPlaceOrder(&window_, order);
      for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
      for (QWidget* stop : order)
        if (qobject_cast<QPushButton*>(stop)) {
          stop->removeEventFilter(focusFrame_);  // once, however often the window is shown
          stop->installEventFilter(focusFrame_);
        }
    }
    return false;
  }

 private:
  QWidget& window_;
  FlatButtonFocusFrame* focusFrame_;
};

class DialogButtons : public QObject {
 public:
  DialogButtons(QWidget& dialog, QAbstractButton* cancelButton)
      : QObject(&dialog), cancel_(cancelButton) {
    dialog.installEventFilter(this);
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // Keys the focused control leaves alone come up to the dialog.
    if (event->type() != QEvent::KeyPress || !cancel_) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier) return false;
    if (cancel_->isEnabled() && cancel_->isVisible()) cancel_->click();
    return true;
  }

 private:
  QPointer<QAbstractButton> cancel_;
};

}  // namespace

void FollowPlacesInTabOrder(QWidget& window) { new TabOrderByPlace(window); }

void SetDialogButtons(QWidget& dialog, QPushButton* defaultButton, QAbstractButton* cancelButton) {
  if (defaultButton) defaultButton->setDefault(true);
  if (cancelButton) new DialogButtons(dialog, cancelButton);
}

}  // namespace veltox
