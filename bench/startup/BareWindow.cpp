// The yardstick for the calculator's start-up: a bare Qt Widgets window of the same size with
// the same number of buttons, a menu bar, a status bar and nothing else. It takes the same
// start-up probe as the calculator (VELTOX_STARTUP_PROBE) and ignores its arguments
// (the runners pass --data-dir DIR to both programs). A key press shows the next number in
// its status bar: one repaint, the floor of the calculator's key to repaint.

#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// The calculator's main window holds 39 buttons:
//   keypad          28  (26 keys: Backspace, C, the digits, 00, the comma, the operators and
//                        functions; then "Число прописью" and "Открыть лист действий")
//   memory panel     9  (Mrc, m+, m-, clear and the five slot radio buttons)
//   bottom row       2  (the fraction calculator and the engineering functions)
struct Key {
  int x, y, w, h;
};
constexpr Key kKeypad[] = {
    {0, 0, 69, 33},     {72, 0, 33, 33},    {110, 0, 78, 33},   {193, 0, 33, 33},
    {0, 36, 33, 33},    {36, 36, 33, 33},   {72, 36, 33, 33},   {110, 36, 78, 33},
    {193, 36, 33, 33},  {0, 72, 33, 33},    {36, 72, 33, 33},   {72, 72, 33, 33},
    {110, 72, 41, 33},  {155, 72, 33, 33},  {193, 72, 33, 33},  {0, 108, 33, 33},
    {36, 108, 33, 33},  {72, 108, 33, 33},  {110, 108, 41, 33}, {155, 108, 33, 33},
    {193, 108, 33, 33}, {0, 144, 33, 33},   {36, 144, 33, 33},  {72, 144, 33, 33},
    {110, 144, 78, 33}, {193, 144, 33, 33}, {0, 183, 89, 22},   {96, 183, 130, 22},
};
constexpr Key kMemoryButtons[] = {
    {176, 12, 49, 25}, {176, 40, 23, 30}, {202, 40, 23, 30}, {176, 72, 49, 25}};
constexpr int kSlots = 5;
constexpr Key kBottomRow[] = {{5, 376, 124, 25}, {136, 376, 97, 25}};
constexpr int kButtonCount =
    std::size(kKeypad) + std::size(kMemoryButtons) + kSlots + std::size(kBottomRow);
static_assert(kButtonCount == 39);

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// The same probe as the calculator's: report once the first exposed frame has been painted.
class FirstFrameProbe : public QObject {
 public:
  FirstFrameProbe(QWindow* window, long long spawnedNs) : QObject(window), spawnedNs_(spawnedNs) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && window->isExposed()) {
      window->removeEventFilter(this);
      const long long spawnedNs = spawnedNs_;
      QMetaObject::invokeMethod(
          this,
          [spawnedNs] {
            std::printf("startup_ns=%lld\n", MonotonicNs() - spawnedNs);
            std::fflush(stdout);
            _exit(0);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  long long spawnedNs_;
};

class KeyCounter : public QObject {
 public:
  explicit KeyCounter(QStatusBar* bar) : QObject(bar), bar_(bar) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) bar_->showMessage(QString::number(++presses_));
    return false;
  }

 private:
  QStatusBar* bar_;
  int presses_ = 0;
};

void AddButtons(QWidget* parent, int dx, int dy, const Key* keys, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    auto* button = new QPushButton(QString::number(i), parent);
    button->setGeometry(dx + keys[i].x, dy + keys[i].y, keys[i].w, keys[i].h);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The calculator's text size: at the default size the five menus overflow 238 px and the
  // menu bar adds an extension button.
  QFont font = QApplication::font();
  font.setPixelSize(11);
  QApplication::setFont(font);

  QMainWindow window;
  window.setWindowTitle("Bare window");
  for (const char* title : {"Файл", "Правка", "Вид", "Настройка", "?"}) {
    window.menuBar()->addMenu(QString::fromUtf8(title));
  }

  // A client area of 238x419 under the menu bar, as the calculator's, so every button is on
  // screen and painted.
  auto* client = new QWidget(&window);
  client->setFixedSize(238, 419);
  window.setCentralWidget(client);
  AddButtons(client, 7, 56, kKeypad, std::size(kKeypad));
  auto* memory = new QGroupBox("Память ", client);
  memory->setGeometry(8, 264, 225, 105);
  AddButtons(memory, 0, 0, kMemoryButtons, std::size(kMemoryButtons));
  for (int i = 0; i < kSlots; ++i) {
    auto* slot = new QRadioButton(QString("Слот #%1").arg(i + 1), memory);
    slot->setGeometry(8, 20 + 16 * i, 161, 16);
    slot->setChecked(i == 0);
  }
  AddButtons(client, 0, 0, kBottomRow, std::size(kBottomRow));
  auto* statusBar = new QStatusBar(client);
  statusBar->setGeometry(0, 400, 238, 19);
  statusBar->showMessage("0");
  app.installEventFilter(new KeyCounter(statusBar));
  window.adjustSize();
  window.show();

  if (const char* value = std::getenv("VELTOX_STARTUP_PROBE")) {
    const long long spawnedNs = std::atoll(value);
    if (spawnedNs > 0) new FirstFrameProbe(window.windowHandle(), spawnedNs);
  }
  return app.exec();
}
