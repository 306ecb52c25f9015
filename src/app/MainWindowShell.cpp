// The main window's own part of the settings and the window shell: its position and the input
// field's font in the settings, the layout offset, the design height, and the menu commands
// that open the settings dialog, switch mini mode and show the about and thanks boxes.

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <algorithm>

#include "app/MainWindow.h"
#include "core/CatchAndReport.h"
#include "settings/SettingsStorage.h"
#include "settings/WindowLayout.h"
#include "ui/OnScreen.h"
#include "ui/QtColors.h"
#include "ui/ReadableLabel.h"
#include "ui/UiFont.h"

namespace veltox {

namespace {

// Where the window opens before any position is stored, when nothing placed it yet.
constexpr int kDefaultLeft = kDefaultMainWindowLeft;
constexpr int kDesignTop = 150;

constexpr const char* kThanks =
    "Большое спасибо за тестирование программы Алексею Ветрову, Марине Климовой и Игорю Сенину!";

// As every handler of the window: one call, its failures reported, then the windows repaint.
template <typename Op>
void Handle(MainWindow& form, Calculator& calc, Op op) {
  CatchAndReport(calc, op);
  form.Repaint();
  Q_EMIT form.Changed();
}

}  // namespace

void MainWindow::ReadSettings() {
  // Before the window shows, its width is the client area's: the frame is not known yet.
  MainWindowPlace place{x(), testAttribute(Qt::WA_Moved) ? y() : kDesignTop,
                        isVisible() ? frameGeometry().width() : centralWidget()->width()};
  const int shownTop = place.top;
  veltox::ReadSettings(calc_, place);
  move(OnScreenPlace({place.left, place.top}, place.width, {kDefaultLeft, shownTop}));
  ApplyInputFont();
}

bool MainWindow::WriteSettings() {
  return veltox::WriteSettings(
      calc_, {x(), y(), isVisible() ? frameGeometry().width() : centralWidget()->width()});
}

void MainWindow::ApplyInputFont() {
  const StoredFont& stored = calc_.settings.inputFieldFont;
  inputField->setFont(ToQFont(stored));
  QPalette palette = inputField->palette();
  palette.setColor(QPalette::WindowText, ToQColor(stored.color, QGuiApplication::palette()));
  inputField->setPalette(palette);
}

void MainWindow::ArrangeLayout() {
  const bool onTop = calc_.settings.staysOnTop;
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) show();
  }
  const ArrangedLayout arranged = ArrangeFor(calc_.settings.inputFieldGrowth);
  for (const char* name : {"sbDC", "Bingf"})
    if (auto* w = findChild<QWidget*>(QLatin1String(name))) w->move(w->x(), arranged.bottomRowTop);
  if (auto* memoryBox = findChild<QWidget*>(QStringLiteral("GB")))
    memoryBox->move(memoryBox->x(), arranged.memoryTop);
  if (auto* panel = findChild<QWidget*>(QStringLiteral("Panel")))
    panel->move(panel->x(), arranged.panelTop);
  inputField->resize(inputField->width(), arranged.inputHeight);
  // The window grows with the layout at once, so nothing below is cut off until the
  // appearance is applied.
  SetDesignHeight(MainWindowHeight(false, calc_.settings.inputFieldGrowth, inputField->y(),
                                   inputField->height()));
  RepaintMain();
}

void MainWindow::SetDesignHeight(int height) {
  designHeight_ = height;
  setProperty("veltoxHeight", height);
  const int client = std::max(ClientHeight(height), kStatusBarHeight);
  centralWidget()->setFixedHeight(client);
  if (auto* statusBarWidget = findChild<QWidget*>(QStringLiteral("SB1"))) {
    const StatusBarBand band = StatusBarFor(client, inputField->y() + inputField->height());
    statusBarWidget->setGeometry(0, band.top, statusBarWidget->width(), band.height);
  }
  layout()->activate();
}

void MainWindow::ShowMiniMode(bool mini) {
  // Hidden, not just cut off by the window's edge: the status bar would show them through.
  for (const char* name : {"Panel", "GB", "sbDC", "Bingf"})
    if (auto* w = findChild<QWidget*>(QLatin1String(name))) w->setVisible(!mini);
  SetDesignHeight(MainWindowHeight(mini, calc_.settings.inputFieldGrowth, inputField->y(),
                                   inputField->height()));
}

void MainWindow::RepaintMain() {
  inputField->update();
  for (const char* name : {"Panel", "GB", "SB1", "sbDC", "Bingf"})
    if (auto* w = findChild<QWidget*>(QLatin1String(name))) w->update();
  for (QRadioButton* slot : slotButtons_) slot->update();
  update();
}

void MainWindow::ChangeInputFont(const StoredFont& font) {
  SettingsFields& s = calc_.settings;
  if (s.showInputField) SetDesignHeight(s.inputFieldGrowth + kFullHeight);
  // The field sizes itself to the font: as much taller than the design's height as the font's
  // line is taller than the design font's.
  const int lineGrowth =
      QFontMetrics(ToQFont(font)).height() - QFontMetrics(TahomaFont(17)).height();
  s.inputFieldFont = font;
  ApplyInputFont();
  // Within what the settings read back, so the layout after a restart is this one.
  const int height =
      std::clamp(kDesignInputHeight + lineGrowth, kDesignInputHeight + kMinInputFieldGrowth,
                 kDesignInputHeight + kMaxInputFieldGrowth);
  inputField->resize(inputField->width(), height);
  s.inputFieldGrowth = height - kDesignInputHeight;
  if (s.showInputField) ShowMiniMode(true);
}

void MainWindow::SettingsClick() {
  Handle(*this, calc_, [&] { Q_EMIT SettingsRequested(-1); });
}
void MainWindow::AppearanceTabClick() {
  Handle(*this, calc_, [&] { Q_EMIT SettingsRequested(0); });
}
void MainWindow::ColorSchemesTabClick() {
  Handle(*this, calc_, [&] { Q_EMIT SettingsRequested(1); });
}
void MainWindow::PrecisionTabClick() {
  Handle(*this, calc_, [&] { Q_EMIT SettingsRequested(2); });
}
void MainWindow::OtherTabClick() {
  Handle(*this, calc_, [&] { Q_EMIT SettingsRequested(3); });
}

void MainWindow::MiniModeClick() {
  Handle(*this, calc_, [&] {
    calc_.settings.showInputField = !calc_.settings.showInputField;
    Q_EMIT AppearanceRequested();
  });
}

void MainWindow::ThanksClick() {
  Handle(*this, calc_, [&] { calc_.dialogs.ShowMessage(kThanks); });
}

void MainWindow::AboutClick() {
  Handle(*this, calc_, [&] { Q_EMIT AboutRequested(); });
}

}  // namespace veltox
