#include "ui/SteadyScrollBar.h"

#include <QStyleOptionSlider>

namespace veltox {

SteadyScrollBar::SteadyScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

SteadyScrollBar::Look SteadyScrollBar::Now() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  Look look;
  look.rect = option.rect;
  look.slider =
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  look.state = static_cast<int>(option.state);
  look.palette = option.palette.cacheKey();
  look.subControls = static_cast<int>(option.subControls);
  look.activeSubControls = static_cast<int>(option.activeSubControls);
  look.atMinimum = option.sliderValue == option.minimum;
  look.atMaximum = option.sliderValue == option.maximum;
  return look;
}

void SteadyScrollBar::sliderChange(SliderChange change) {
  if ((change != SliderRangeChange && change != SliderValueChange) || !painted_) {
    QScrollBar::sliderChange(change);
    return;
  }
  // A list that grows sets the new range first and the new position after it: the bar is
  // looked at once both are set. The window's repaint is posted behind this, at a lower
  // priority.
  if (lookPending_) return;
  lookPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        lookPending_ = false;
        if (!painted_ || *painted_ != Now()) update();
      },
      Qt::QueuedConnection);
}

void SteadyScrollBar::paintEvent(QPaintEvent* event) {
  painted_ = Now();
  QScrollBar::paintEvent(event);
}

}  // namespace veltox
