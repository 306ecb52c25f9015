#pragma once
// An item view repaints its whole viewport each time its window comes to the front or goes
// behind, for selection colours that may differ between the two; and with a viewport that is
// not opaque the window under it is painted again too. Where the view's palette is the same in
// both, that repaint shows nothing new, and the sheet's long list paid it at every switch.

class QAbstractItemView;

namespace veltox {

// Skips those repaints for as long as the view's palette is the same in both.
void SkipActivationRepaints(QAbstractItemView& view);

}  // namespace veltox
