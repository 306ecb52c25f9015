#pragma once
// A window built on its first use rather than at start-up: most of the program's windows are
// never opened in a session, and building them all would keep the start busy for nothing.

#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace veltox {

// What the windows' users see of any lazy window, for lists of windows of several kinds.
class LazyWidget {
 public:
  // The window, built now when make is true; nullptr while it is not built and make is false.
  virtual QWidget* Widget(bool make) = 0;

 protected:
  LazyWidget() = default;
  ~LazyWidget() = default;
};

// Windows in the order they are declared, which stands for the order of their creation.
using WindowOrder = std::vector<LazyWidget*>;

template <typename Window>
class LazyWindow final : public LazyWidget {
 public:
  using Factory = std::function<std::unique_ptr<Window>()>;

  explicit LazyWindow(Factory make) : make_(std::move(make)) {}
  LazyWindow(WindowOrder& order, Factory make) : make_(std::move(make)) { order.push_back(this); }
  LazyWindow(const LazyWindow&) = delete;
  LazyWindow& operator=(const LazyWindow&) = delete;

  // The window, built and wired on the first call; building it changes nothing the caller sees.
  Window& operator()() const {
    if (!window_) {
      window_ = make_();
      // The wiring may ask for the window again; it exists by then.
      for (const auto& wire : wiring_) wire(*window_);
      wiring_.clear();
    }
    return *window_;
  }
  Window* IfMade() const { return window_.get(); }
  QWidget* Widget(bool make) override { return make ? &(*this)() : IfMade(); }

  // Runs now for a window already built, else right after it is built.
  void WhenMade(std::function<void(Window&)> wire) {
    if (window_)
      wire(*window_);
    else
      wiring_.push_back(std::move(wire));
  }

 private:
  Factory make_;
  mutable std::vector<std::function<void(Window&)>> wiring_;
  mutable std::unique_ptr<Window> window_;
};

}  // namespace veltox
