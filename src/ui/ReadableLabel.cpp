/*
 * Lets a screen reader read a label's text apart from its name and hear of changes. The
 * constructor registers a factory once, and Qt calls it to wrap a ReadableLabel in the accessible
 * class below. That class reads the text from the label at each request, so it holds no copy to go
 * stale. SetText is the path that also announces a change; QLabel's own setText, called directly,
 * skips the announcement.
 */
#include "ui/ReadableLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace veltox {

namespace {

// The label's text for a screen reader, read only: no caret to move, nothing to select.
class AccessibleReadableLabel : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleReadableLabel(QLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The text interface is a second base, so it needs its own cast; other types are left to the
    // base class.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text which) const override {
    // The shown text is offered as the value, which leaves the name free for the label's
    // accessible name.
    if (which == QAccessible::Value) return Shown();
    return QAccessibleWidget::text(which);
  }

  void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
  void removeSelection(int /*selectionIndex*/) override {}
  void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int /*position*/) override {}
  QString text(int startOffset, int endOffset) const override {
    // The end offset is exclusive: offsets 1 and 3 of "12,5" give "2,".
    return Shown().mid(startOffset, endOffset - startOffset);
  }
  // Counts UTF-16 units, the same units that the offsets of text() use.
  int characterCount() const override { return static_cast<int>(Shown().size()); }
  QRect characterRect(int /*offset*/) const override { return {}; }
  int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
  void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = offset;
    *endOffset = offset;
    return {};
  }

 private:
  // The cast holds because the factory makes this class for ReadableLabel objects alone.
  QString Shown() const { return static_cast<const QLabel*>(object())->text(); }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
  // The name is taken from the meta-object, so it includes the namespace and follows a renaming of
  // the class.
  if (className == QLatin1String(ReadableLabel::staticMetaObject.className()) && object)
    return new AccessibleReadableLabel(static_cast<QLabel*>(object));
  return nullptr;
}

}  // namespace

ReadableLabel::ReadableLabel(QWidget* parent) : QLabel(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(MakeAccessible);
    return true;
  }();
  (void)installed;
}

void ReadableLabel::SetText(const QString& text) {
  // Kept before the label changes, because the event reports both the text removed and the text
  // put in.
  const QString old = this->text();
  if (text == old) return;
  setText(text);
  // Sent after setText, so a reader that asks back gets the new text. Position 0 with both full
  // texts reports the whole as replaced.
  QAccessibleTextUpdateEvent event(this, 0, old, text);
  QAccessible::updateAccessibility(&event);
}

}  // namespace veltox
