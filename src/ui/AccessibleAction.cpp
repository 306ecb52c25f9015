/*
 * Gives chosen menu items a spoken name that differs from their visible text. SetAccessibleName
 * stores the name on the action as a dynamic property and, on first use, registers a factory with
 * Qt. When Qt asks for the accessible object of such an action, the factory wraps it in a
 * NamedMenuItem; actions without the property are left to Qt. The wrapper keeps no state but the
 * action pointer and works out place, state and owner afresh at each call.
 */
#include "ui/AccessibleAction.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>
#include <QWidget>

namespace veltox {

namespace {

// Key of the dynamic property that links the parts: SetAccessibleName writes it, the factory tests
// it and text() reads it.
constexpr char kNameProperty[] = "veltoxAccessibleName";

// Qt's own menu item, but for its name: the same role, state, place, child (a submenu) and
// actions.
class NamedMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit NamedMenuItem(QAction* action) : action_(action) {}

  // An action that no menu or menu bar holds counts as invalid, since it has no place or parent to
  // report.
  bool isValid() const override { return action_ != nullptr && Owner() != nullptr; }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    QWidget* owner = Owner();
    return owner ? owner->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Owner());
  }
  // A submenu is the single possible child, so 0 is the one valid index in child() and
  // indexOfChild().
  int childCount() const override { return action_->menu() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu())
                                         : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name:
        return action_->property(kNameProperty).toString();
      case QAccessible::Accelerator:
        return action_->shortcut().toString();
      case QAccessible::Description: {
        // QAction gives its text as the tool tip when it has none of its own.
        const QString tip = action_->toolTip();
        // A tip equal to the caption would make the reader say the same thing twice. For the text
        // "&Copy" the default tip is "Copy", which equals the stripped text, so the description is
        // empty.
        return tip == StrippedText() ? QString() : tip;
      }
      default:
        return {};
    }
  }
  void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}

  QRect rect() const override {
    QWidget* owner = Owner();
    QRect place;
    if (auto* bar = qobject_cast<QMenuBar*>(owner))
      place = bar->actionGeometry(action_);
    else if (auto* menu = qobject_cast<QMenu*>(owner))
      place = menu->actionGeometry(action_);
    // Also the way out when there is no owner: place then stays empty, so owner is not null in the
    // next line.
    if (place.isEmpty()) return {};
    return {owner->mapToGlobal(place.topLeft()), place.size()};
  }
  QAccessible::Role role() const override {
    return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    QWidget* owner = Owner();
    if (!owner || !owner->isVisible() || !action_->isVisible()) state.invisible = true;
    // Menu items never take the keyboard focus themselves; the active action of the bar or menu
    // stands for it.
    if (auto* bar = qobject_cast<QMenuBar*>(owner); bar && bar->activeAction() == action_)
      state.focused = true;
    if (auto* menu = qobject_cast<QMenu*>(owner); menu && menu->activeAction() == action_)
      state.focused = true;
    // A separator is reported as disabled whatever its own flag says, as it cannot be chosen.
    if (action_->isSeparator() || !action_->isEnabled()) state.disabled = true;
    if (action_->isChecked()) state.checked = true;
    if (action_->isCheckable()) state.checkable = true;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: the class has two bases, and the void pointer must point at the action
    // interface part, not at the start of the object.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override {
    // An item offers one action: opening for a submenu, pressing for a plain item, none for a
    // separator.
    if (action_->isSeparator()) return {};
    return {action_->menu() ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    if (!action_->isEnabled()) return;
    if (name == pressAction()) {
      action_->trigger();
    } else if (name == showMenuAction()) {
      // Works as a toggle: an open submenu is closed, otherwise the item is made the active one of
      // its bar or menu, which leaves the opening to Qt.
      if (action_->menu() && action_->menu()->isVisible())
        action_->menu()->hide();
      else if (auto* bar = qobject_cast<QMenuBar*>(Owner()))
        bar->setActiveAction(action_);
      else if (auto* menu = qobject_cast<QMenu*>(Owner()))
        menu->setActiveAction(action_);
    }
  }
  QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

 private:
  // The menu or menu bar that shows the item.
  QWidget* Owner() const {
    if (!action_) return nullptr;
    // An action may also sit on other objects, such as a tool bar; those are passed over and the
    // first menu or menu bar wins. Both are widgets, so the static cast holds.
    for (QObject* object : action_->associatedObjects())
      if (qobject_cast<QMenu*>(object) || qobject_cast<QMenuBar*>(object))
        return static_cast<QWidget*>(object);
    return nullptr;
  }
  QString StrippedText() const {
    QString text = action_->text();
    text.remove(QLatin1Char('&'));
    return text;
  }

  QAction* action_;
};

QAccessibleInterface* NamedMenuItemFactory(const QString& className, QObject* object) {
  // Null tells Qt that this factory has no answer, and Qt goes on looking elsewhere.
  if (className != QLatin1String("QAction")) return nullptr;
  auto* action = qobject_cast<QAction*>(object);
  // An empty or unset name leaves the item to Qt, so naming an action "" has the same effect as
  // not naming it.
  if (!action || action->property(kNameProperty).toString().isEmpty()) return nullptr;
  return new NamedMenuItem(action);
}

}  // namespace

void SetAccessibleName(QAction& action, const QString& name) {
  if (name == action.text()) return;  // Qt's own item says it already
  // The static's initializer runs once, so the factory is registered a single time however many
  // items are named.
  static const bool installed = [] {
    QAccessible::installFactory(&NamedMenuItemFactory);
    return true;
  }();
  (void)installed;
  action.setProperty(kNameProperty, name);
}

}  // namespace veltox
