#pragma once
// Keyboard use of a window without a mouse: the Tab key goes through the controls as they are
// placed, and a dialog's Enter and Esc press its default and cancel buttons.

class QAbstractButton;
class QPushButton;
class QWidget;

namespace veltox {

// Each time window is shown, its Tab order follows the places of its controls: row by row from
// the top, left to right within a row, a group of controls (a group box, a tab's page) taken
// whole where it stands. Controls the Tab key does not stop at are left out. A flat button the
// Tab key stops at shows the style's focus frame, which a flat button would not draw.
void FollowPlacesInTabOrder(QWidget& window);

// Enter presses defaultButton (nullptr: none), the dialog's default button, from any field;
// Esc presses cancelButton, so that it does all a click does (not only close the dialog).
void SetDialogButtons(QWidget& dialog, QPushButton* defaultButton, QAbstractButton* cancelButton);

}  // namespace veltox
