/*
 * Walks the visible widgets of a window and collects a line of text for each control that sticks
 * out of its parent, each unintended overlap of siblings and each caption without enough room.
 * LaidOutCleanly turns the list from LayoutProblems into a test result, and an empty list is a
 * pass. The work is done by Checker: Run settles fonts and geometry first, then Container goes
 * down the tree, narrowing the shown rectangle at each level and passing each child to Fits, which
 * picks the text check by widget kind.
 */
#include "app/support/LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <vector>

namespace veltox::test {

namespace {

// A widget without an object name is reported by its class and caption, such as QLabel «Итог». For
// kinds other than labels and buttons the quotes stay empty.
QString Named(const QWidget* w) {
  if (!w->objectName().isEmpty()) return w->objectName();
  QString text;
  if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
  return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" «") + text +
         QStringLiteral("»");
}

QString Size(int w, int h) { return QStringLiteral("%1×%2").arg(w).arg(h); }

// What a caption takes on screen: the mnemonic marker is not drawn.
QString Drawn(QString text) { return text.remove(QLatin1Char('&')); }

// Controls the user works with; they must lie wholly inside the widget that holds them.
// Labels, frames and plain panels may reach past it as long as what they show fits.
bool IsControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QGroupBox*>(w) ||
         qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QProgressBar*>(w);
}

// Widgets whose children are their own business (scroll bars, viewports, line edits inside).
bool IsLeaf(const QWidget* w) { return IsControl(w) && !qobject_cast<const QGroupBox*>(w); }

// Serves one check of one window. It refers to the window and to the caller's list of pairs
// without owning either, so both must outlive it.
class Checker {
 public:
  Checker(QWidget& window, std::initializer_list<IntendedOverlap> intended)
      : window_(window), intended_(intended) {}

  // Call it once per Checker, since problems_ keeps what an earlier call found.
  QStringList Run() {
    // A window that has not been shown may still lack its style's font and its layout's geometry.
    // Both are forced here, because the walk reads them as they stand.
    window_.ensurePolished();
    if (window_.layout()) window_.layout()->activate();
    Container(window_, window_.rect());
    return problems_;
  }

 private:
  void Problem(const QWidget* w, const QString& what) {
    problems_ << Named(w) + QStringLiteral(": ") + what;
  }

  // A pair that may overlap; the one named upper must then be stacked above the other.
  bool Intended(const QWidget* a, const QWidget* b) {
    // A listed pair counts as intended even when it is stacked the wrong way round. It is then
    // reported as lying under the other, not as an overlap, so one mistake gives one line.
    for (const IntendedOverlap& pair : intended_) {
      const QString upper = QLatin1String(pair.upper), lower = QLatin1String(pair.lower);
      const QWidget* top = nullptr;
      const QWidget* bottom = nullptr;
      // Container passes the two widgets in child order, which says nothing about which is named
      // upper, so both assignments are tried.
      if (a->objectName() == upper && b->objectName() == lower) {
        top = a;
        bottom = b;
      } else if (a->objectName() == lower && b->objectName() == upper) {
        top = b;
        bottom = a;
      } else {
        continue;
      }
      // Siblings paint in the order of the parent's children: the last one on top.
      const QObjectList& stack = top->parentWidget()->children();
      if (stack.indexOf(top) < stack.indexOf(bottom))
        Problem(top, QStringLiteral("lies under %1").arg(Named(bottom)));
      return true;
    }
    return false;
  }

  // shown: the part of the container the window shows, in the window's coordinates.
  void Container(QWidget& container, const QRect& shown) {
    std::vector<QWidget*> children;
    for (QObject* o : container.children()) {
      auto* w = qobject_cast<QWidget*>(o);
      // isVisibleTo asks whether the widget would show if the window did, so the check also works
      // on a window that is not on screen. Children that are windows themselves, such as owned
      // dialogs, have their own coordinates and are left out.
      if (!w || w->isWindow() || !w->isVisibleTo(&window_)) continue;
      children.push_back(w);
    }
    // The container's rect and its children's geometry share one coordinate system, so they can be
    // compared without mapping.
    const QRect inside = container.rect();
    for (size_t i = 0; i < children.size(); ++i) {
      QWidget* w = children[i];
      if (IsControl(w) && !inside.contains(w->geometry()))
        Problem(w, QStringLiteral("sticks out of %1 (%2 at %3,%4 in %5)")
                       .arg(Named(&container), Size(w->width(), w->height()))
                       .arg(w->x())
                       .arg(w->y())
                       .arg(Size(inside.width(), inside.height())));
      // Starting after i visits each pair once, so an overlap is not reported a second time from
      // the other side.
      for (size_t k = i + 1; k < children.size(); ++k) {
        QWidget* other = children[k];
        // Only the part of an overlap inside the container counts, as the rest is clipped and
        // cannot be seen.
        const QRect both = w->geometry() & other->geometry() & inside;
        if (!both.isEmpty() && !Intended(w, other))
          Problem(w, QStringLiteral("overlaps %1 by %2 at %3,%4")
                         .arg(Named(other), Size(both.width(), both.height()))
                         .arg(both.x())
                         .arg(both.y()));
      }
      // Intersecting with shown carries the clipping of all ancestors down the tree. If the
      // container shows 100×50 from the window's origin and a 30×20 child lies at 90,10, then
      // childShown is 10×20 at 90,10 and visible becomes 10×20 at 0,0.
      const QRect childShown = shown & QRect(w->mapTo(&window_, QPoint(0, 0)), w->size());
      // In the child's own coordinates.
      const QRect visible = childShown.translated(-w->mapTo(&window_, QPoint(0, 0)));
      Fits(*w, visible);
      // Labels and menu bars are not leaves by IsLeaf, but their text is already measured as a
      // whole in Fits, so the walk stops there too.
      if (!IsLeaf(w) && !qobject_cast<QLabel*>(w) && !qobject_cast<QMenuBar*>(w))
        Container(*w, childShown);
    }
    // The title is painted by the group box itself and is no child, so the pairwise overlap test
    // cannot notice a child lying over it.
    if (auto* group = qobject_cast<QGroupBox*>(&container)) TitleClear(*group, children);
  }

  // The text must fit into room, a part of the widget the window shows.
  void Text(const QWidget& w, const QString& what, const QSize& needed, const QRect& room) {
    // A widget clipped away entirely has an empty room, so its text is reported as well.
    if (needed.width() <= room.width() && needed.height() <= room.height()) return;
    Problem(&w, QStringLiteral("%1 needs %2, has %3")
                    .arg(what, Size(needed.width(), needed.height()),
                         Size(room.width(), room.height())));
  }

  // The first matching kind wins and returns. A widget of any other kind, such as a combo box,
  // gets no text check, though Container still tests its place and overlaps.
  void Fits(QWidget& w, const QRect& visible) {
    // Each widget is polished before its metrics are taken, because the style may still change its
    // font.
    w.ensurePolished();
    const QFontMetrics fm(w.font());
    if (auto* label = qobject_cast<QLabel*>(&w)) return Label(*label, fm, visible);
    if (auto* button = qobject_cast<QPushButton*>(&w)) return PushButton(*button, fm, visible);
    if (auto* tool = qobject_cast<QToolButton*>(&w)) return ToolButton(*tool, fm, visible);
    if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w))
      return CheckOrRadio(static_cast<QAbstractButton&>(w), fm, visible);
    if (auto* edit = qobject_cast<QLineEdit*>(&w)) return LineEdit(*edit, fm, visible);
    if (auto* group = qobject_cast<QGroupBox*>(&w)) return GroupTitle(*group, fm, visible);
    if (auto* bar = qobject_cast<QMenuBar*>(&w)) return MenuBar(*bar, visible);
  }

  void Label(QLabel& label, const QFontMetrics& fm, const QRect& visible) {
    // A label with a picture shows no text, and an empty one has nothing to cut off.
    if (label.text().isEmpty() || !label.pixmap().isNull()) return;
    QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                               -label.margin());
    int indent = label.indent();
    // This follows QLabel's own rule for a negative indent: half the width of an x when the label
    // has a frame, otherwise nothing. With an x 6 pixels wide, a framed label loses 3.
    if (indent < 0)
      indent = label.frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const Qt::Alignment align = label.alignment();
    // The indent takes room only at the edge the text is aligned to; centred text has none.
    if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
    if (align & Qt::AlignRight) room.setRight(room.right() - indent);
    room &= visible;
    // Blanks on the far side of the text show nothing when they are cut off.
    QString text = Drawn(label.text());
    // Left-aligned text loses its trailing blanks and right-aligned text its leading ones. Centred
    // text keeps both, since blanks there shift the visible part.
    if (align & Qt::AlignRight) {
      while (text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
    } else if (!(align & Qt::AlignHCenter)) {
      while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    }
    QSize needed;
    // Wrapped text adapts to the label's width, so only its height can be too large, and a needed
    // width of 0 passes that half of the test.
    if (label.wordWrap()) {
      needed = QSize(0, label.heightForWidth(label.width()));
    } else {
      // Without the single-line flag the metrics honour line breaks, so a caption of several lines
      // is measured in its full height.
      needed = fm.size(0, text);
    }
    Text(label, QStringLiteral("text «%1»").arg(text), needed, room);
  }

  void PushButton(QPushButton& button, const QFontMetrics& fm, const QRect& visible) {
    // The option is filled by hand because QPushButton's own initStyleOption is protected. The
    // flat and default flags matter, as a style may give such buttons a different contents
    // rectangle.
    QStyleOptionButton opt;
    opt.initFrom(&button);
    opt.text = button.text();
    opt.icon = button.icon();
    opt.iconSize = button.iconSize();
    if (button.isFlat()) opt.features |= QStyleOptionButton::Flat;
    if (button.isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    if (button.autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &button) & visible;
    const QString text = Drawn(button.text());
    // The flag keeps the ampersand of a mnemonic from adding to the width.
    QSize needed = fm.size(Qt::TextShowMnemonic, button.text());
    if (!button.icon().isNull()) {
      // The picture stands beside the caption: a 16 pixel icon and a 30 pixel caption need 50 with
      // the gap, before the clearance on both sides is added. In height the taller of the two
      // decides.
      needed.rwidth() += opt.iconSize.width() + 4;
      needed.setHeight(qMax(needed.height(), opt.iconSize.height()));
    }
    if (!text.isEmpty()) needed.rwidth() += 2 * kCaptionClearance;
    Text(button, QStringLiteral("caption «%1»").arg(text), needed, room);
  }

  // A picture over or beside the caption, inside the frame the mouse brings up.
  void ToolButton(QToolButton& button, const QFontMetrics& fm, const QRect& visible) {
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    const QRect room = button.rect().adjusted(frame, frame, -frame, -frame) & visible;
    const QString text = Drawn(button.text());
    QSize caption = fm.size(Qt::TextShowMnemonic, button.text());
    if (!text.isEmpty()) caption.rwidth() += 2 * kCaptionClearance;
    // A default QSize is empty, so a button without an icon takes the caption-only path below.
    const QSize icon = button.icon().isNull() ? QSize() : button.iconSize();
    QSize needed;
    // With a 16×16 icon and a caption of 40×13 including its clearance, the text under the icon
    // needs 40×33 and the text beside it 60×16.
    if (icon.isEmpty() || text.isEmpty()) {
      needed = icon.isEmpty() ? caption : icon;
    } else if (button.toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
      // The style keeps 4 pixels between the picture and the caption.
      needed = QSize(qMax(icon.width(), caption.width()), icon.height() + 4 + caption.height());
    } else if (button.toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
      needed = QSize(icon.width() + 4 + caption.width(), qMax(icon.height(), caption.height()));
    } else {
      // In the remaining styles just one of the two is counted: the caption for text only,
      // otherwise the icon.
      needed = button.toolButtonStyle() == Qt::ToolButtonTextOnly ? caption : icon;
    }
    Text(button, QStringLiteral("caption «%1»").arg(text), needed, room);
  }

  void CheckOrRadio(QAbstractButton& button, const QFontMetrics& fm, const QRect& visible) {
    QStyleOptionButton opt;
    opt.initFrom(&button);
    opt.text = button.text();
    // Fits sends only check boxes and radio buttons here, so whatever is not the first is the
    // second. The style has a separate contents rectangle for each.
    const bool check = qobject_cast<QCheckBox*>(&button) != nullptr;
    const QRect room =
        button.style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, &button) &
        visible;
    const QString text = Drawn(button.text());
    Text(button, QStringLiteral("caption «%1»").arg(text),
         fm.size(Qt::TextShowMnemonic, button.text()), room);
  }

  void LineEdit(QLineEdit& edit, const QFontMetrics& fm, const QRect& visible) {
    QStyleOptionFrame opt;
    opt.initFrom(&edit);
    // An edit without a frame passes 0, so that no frame is deducted from its room.
    opt.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &edit) : 0;
    const QRect room =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &edit) & visible;
    // The text scrolls sideways; it only has to show its full height.
    Text(edit, QStringLiteral("a line of text"), QSize(1, fm.height()), room);
  }

  static QStyleOptionGroupBox GroupOption(const QGroupBox& group) {
    // GroupTitle and TitleClear both build their option here, so they ask the style about the same
    // title rectangle.
    QStyleOptionGroupBox opt;
    opt.initFrom(&group);
    opt.text = group.title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = group.alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!group.title().isEmpty()) opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (group.isFlat()) opt.features |= QStyleOptionFrame::Flat;
    if (group.isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    return opt;
  }

  void GroupTitle(QGroupBox& group, const QFontMetrics& fm, const QRect& visible) {
    if (group.title().isEmpty()) return;
    const QStyleOptionGroupBox opt = GroupOption(group);
    const QRect title =
        group.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &group);
    const QString text = Drawn(group.title());
    // A trailing blank has no ink to lose; the design's titles are framed by blanks.
    QString inked = group.title();
    while (inked.endsWith(QLatin1Char(' '))) inked.chop(1);
    const QSize needed = fm.size(Qt::TextShowMnemonic, inked);
    // The title must lie wholly in the part shown, and the style must have given it at least the
    // width of its ink. The height is printed in the message but not compared.
    if (!(visible & group.rect()).contains(title) || title.width() < needed.width())
      Problem(&group, QStringLiteral("title «%1» needs %2, has %3 at %4,%5")
                          .arg(text, Size(needed.width(), needed.height()),
                               Size(title.width(), title.height()))
                          .arg(title.x())
                          .arg(title.y()));
  }

  // Nothing inside a group box covers its title.
  void TitleClear(QGroupBox& group, const std::vector<QWidget*>& children) {
    if (group.title().isEmpty()) return;
    const QStyleOptionGroupBox opt = GroupOption(group);
    const QRect title =
        group.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &group);
    // The list holds only the visible children Container gathered, so a hidden control over the
    // title is not reported.
    for (QWidget* w : children) {
      const QRect both = w->geometry() & title;
      if (!both.isEmpty())
        Problem(w, QStringLiteral("covers the title of %1 by %2")
                       .arg(Named(&group), Size(both.width(), both.height())));
    }
  }

  // Every menu has its title in the bar, none pushed into the overflow button.
  void MenuBar(QMenuBar& bar, const QRect& visible) {
    for (QAction* action : bar.actions()) {
      if (!action->isVisible()) continue;
      const QRect r = bar.actionGeometry(action);
      // Qt gives an empty rectangle for a menu it has moved into the overflow button, so the first
      // test finds those and the second finds titles that are cut off.
      if (r.isEmpty() || !visible.contains(r))
        problems_ << bar.objectName() + QStringLiteral(": menu «%1» does not fit the bar")
                                            .arg(Drawn(action->text()));
    }
  }

  QWidget& window_;
  // An initializer_list does not own its elements; they live until the end of the caller's full
  // expression. That is long enough because LayoutProblems finishes the whole check within its own
  // call.
  std::initializer_list<IntendedOverlap> intended_;
  QStringList problems_;
};

}  // namespace

QStringList LayoutProblems(QWidget& window, std::initializer_list<IntendedOverlap> intended) {
  return Checker(window, intended).Run();
}

::testing::AssertionResult LaidOutCleanly(QWidget& window,
                                          std::initializer_list<IntendedOverlap> intended) {
  const QStringList problems = LayoutProblems(window, intended);
  if (problems.isEmpty()) return ::testing::AssertionSuccess();
  // The font family is named because the same window can pass in one face and fail in another.
  return ::testing::AssertionFailure()
         << Named(&window).toStdString() << " in " << window.font().family().toStdString()
         << ":\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
}

}  // namespace veltox::test
