#pragma once
// The about window "О программе": the program's picture, name and version, where to write and
// the web site, the legal notice, and "Закрыть". Shown modally.
// Its controls by object name: kControls at the top of AboutDialog.cpp.

#include <QDialog>

#include "core/Calculator.h"

class QPushButton;

namespace veltox {

inline constexpr const char* kWebSite = "http://www.veltox.example";

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(Calculator& calc, QWidget* parent = nullptr);

  // The window holds no calculator state.
  void Repaint() {}

 public Q_SLOTS:
  void AboutClick();  // shows the window, modal
  void MailLabelClick();
  void SiteLabelClick();
  void okClick();

 Q_SIGNALS:
  void Changed();

 private:
  Calculator& calc_;
  QPushButton* MailLabel = nullptr;
  QPushButton* SiteLabel = nullptr;
};

}  // namespace veltox
