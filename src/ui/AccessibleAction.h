#pragma once
// A menu item's accessible name. Qt reads a menu item by its text, which for some items is a
// sign ("?") or says the same as a key of the window; an item given a name of its own is read
// by that name instead.

#include <QString>

class QAction;

namespace veltox {

// Where name is not the text the item shows, a screen reader reads name instead.
void SetAccessibleName(QAction& action, const QString& name);

}  // namespace veltox
