#pragma once
// A window's control table: one row per control and one for the window itself, pairing the
// object name that tests, scripts and the script mode know it by with the part of the window
// that makes it and what it shows. Each window keeps its table, kControls, at the top of its
// .cpp: a control made on its own takes the one row of its part, a group made in a loop takes
// every row of its part, in the table's order.

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QWidget>
#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "ui/AccessibleAction.h"
#include "ui/KeyboardNavigation.h"
#include "ui/QtText.h"

namespace veltox {

// Every row starts with the same five columns, then the window's own (geometry, command,
// handler, ...):
//   struct Row { Part part; const char* objectName; const char* caption; const char* hint;
//                const char* accessibleName; ... };
// caption is the text or title, or a field's label ("" for none), hint the tool tip ("" for
// none), accessibleName what a screen reader calls the control ("" for none: a label, a timer).
template <typename Row>
concept ControlTableRow = std::is_enum_v<decltype(Row::part)> && requires(const Row& row) {
  { row.objectName } -> std::convertible_to<const char*>;
  { row.caption } -> std::convertible_to<const char*>;
  { row.hint } -> std::convertible_to<const char*>;
  { row.accessibleName } -> std::convertible_to<const char*>;
};

// The row of a control made on its own.
template <ControlTableRow Row, std::size_t N>
const Row& RowOf(const Row (&table)[N], decltype(Row::part) part) {
  for (const Row& row : table)
    if (row.part == part) return row;
  throw std::logic_error("a part without a row in its window's control table");
}

// The rows of a group, in the table's order.
template <ControlTableRow Row, std::size_t N>
std::vector<std::reference_wrapper<const Row>> RowsOf(const Row (&table)[N],
                                                      decltype(Row::part) part) {
  std::vector<std::reference_wrapper<const Row>> rows;
  for (const Row& row : table)
    if (row.part == part) rows.emplace_back(row);
  return rows;
}

// The row's object name on any object (a timer, a menu).
template <ControlTableRow Row>
void ApplyRow(QObject& object, const Row& row) {
  object.setObjectName(QLatin1String(row.objectName));
}

// A window's own row: its object name and its title; its Tab order follows its controls' places.
template <ControlTableRow Row>
void ApplyWindowRow(QWidget& window, const Row& row) {
  window.setObjectName(QLatin1String(row.objectName));
  window.setWindowTitle(QText(row.caption));
  FollowPlacesInTabOrder(window);
}

// A control's object name, hint and accessible name; the hint describes it to a screen reader
// too.
template <ControlTableRow Row>
void ApplyRow(QWidget& widget, const Row& row) {
  widget.setObjectName(QLatin1String(row.objectName));
  if (*row.hint) {
    widget.setToolTip(QText(row.hint));
    widget.setAccessibleDescription(QText(row.hint));
  }
  if (*row.accessibleName) widget.setAccessibleName(QText(row.accessibleName));
}

template <ControlTableRow Row>
void ApplyRow(QAction& action, const Row& row) {
  action.setObjectName(QLatin1String(row.objectName));
  if (*row.hint) action.setToolTip(QText(row.hint));
  if (*row.accessibleName) SetAccessibleName(action, QText(row.accessibleName));
}

// Makes the control of a row under parent: its object name, its hint and, on a label, a button
// or a group box, its caption. (A field's caption is the label its window puts beside it.)
template <typename Control, ControlTableRow Row>
Control* MakeControl(const Row& row, QWidget* parent) {
  auto* control = new Control(parent);
  ApplyRow(*control, row);
  if (*row.caption) {
    if constexpr (std::is_base_of_v<QLabel, Control> || std::is_base_of_v<QAbstractButton, Control>)
      control->setText(QText(row.caption));
    else if constexpr (std::is_base_of_v<QGroupBox, Control>)
      control->setTitle(QText(row.caption));
  }
  return control;
}

// Makes the control of a row that says where it goes (x, y, w, h) and puts it there.
template <typename Control, ControlTableRow Row>
Control* MakePlacedControl(const Row& row, QWidget* parent) {
  auto* control = MakeControl<Control>(row, parent);
  control->setGeometry(row.x, row.y, row.w, row.h);
  return control;
}

}  // namespace veltox
