#pragma once
// A scroll bar that is repainted for a new range or position only where it then looks
// different. A long list that grows by a line moves the slider by less than a pixel, and
// painting the bar's gradients again cost most of that line's repaint.

#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <optional>

namespace veltox {

class SteadyScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  explicit SteadyScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void sliderChange(SliderChange change) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // What the style draws the bar from, but the numbers behind the slider's place.
  struct Look {
    QRect rect;
    QRect slider;
    int state = 0;
    qint64 palette = 0;
    int subControls = 0;
    int activeSubControls = 0;
    bool atMinimum = false;
    bool atMaximum = false;
    bool operator==(const Look&) const = default;
  };
  Look Now() const;

  std::optional<Look> painted_;
  bool lookPending_ = false;
};

}  // namespace veltox
