// Times the calculator's windows on a real X server (Xvfb) against the bare Qt window, both
// started the same way: xcb platform, a fresh HOME and data folder each launch, spawned
// directly by this program, launches of the two alternating.
//
//   veltox_window_runner [--batches N] [--runs N] [--quiet MS] [--verbose] APP BARE
//
// Start-up: from the spawn to the main window mapped, to every start-up window mapped (the
// calculator's three: the main window, the sheet and the engineering window; the bare one's
// single window), and to the last paint of those windows before the program falls quiet.
// Key to repaint: the calculator opens a sheet of 397 records and 699 constants with its three
// windows; XTEST types "+1" in the main window, and once it is quiet presses Return, which adds
// the 398th record. The figure is the time from Return to the last paint that follows in any of
// the three, each of which must repaint. The bare
// window's floor is one repaint of its status bar. Paints are seen through XDamage, windows
// through the root window's SubstructureNotify.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Runs two programs in turn and follows their top-level windows over one X connection that stays
// open across the launches. main writes a sheet file, then for each run asks the Runner for a
// start-up sample and a key sample of both programs; each sample is one Launch, which clears the
// session, spawns the program, waits for its windows and calls a measuring callback while the
// program is still alive. The session stamps window events with the same monotonic clock that
// stamps the spawn and the key press, so the callbacks need only subtract. Samples become one
// median per batch, and the batches become ratios to the bare window. A single missing sample ends
// the whole run with status 1.
extern char** environ;

namespace {

// The first three targets are ratios to the bare window, the fourth is in milliseconds. They are
// only printed beside the results: exceeding one does not change the exit status.
constexpr double kMainMappedTarget = 1.10;
constexpr double kAllMappedTarget = 1.30;
constexpr double kLastPaintTarget = 1.35;
constexpr double kKeyRepaintTargetMs = 2.0;
constexpr int kRecords = 397;  // Return adds the 398th, one short of a full sheet
constexpr int kConstants = 699;
// MainWindow compares these byte for byte with the UTF-8 window titles, so they have to change
// together with the titles the calculator sets.
const char* const kSheetTitle = "Лист действий";
const char* const kEngineeringTitle = "Инженерные функции";

// quietMs is how long no paint may be seen before a program counts as quiet; timeoutSeconds bounds
// the wait for a launch and, separately, the wait after Return.
struct Options {
  int batches = 3;
  int runs = 10;
  int quietMs = 400;
  int timeoutSeconds = 20;
  bool verbose = false;
  std::string app;
  std::string bare;
};

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

double Ms(long long ns) { return static_cast<double>(ns) / 1e6; }

[[noreturn]] void Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--batches N] [--runs N] [--quiet MS] [--timeout S] [--verbose] APP "
               "BARE\n",
               self);
  // Status 2 stands for a wrong command line or a failed set-up, status 1 for a measurement that
  // failed.
  std::exit(2);
}

int PositiveArg(const char* self, const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // An empty text, trailing characters ("10x" stops at the x) and values outside 1 to 100000 all
  // end in Usage. An overflowing number comes back from strtol as its largest or smallest long and
  // fails the same range test, so the cast to int loses nothing.
  if (*text == '\0' || *end != '\0' || value < 1 || value > 100000) Usage(self);
  return static_cast<int>(value);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that needs a value but stands last fails its own test, falls through to the "--"
    // branch and ends in Usage.
    const bool hasValue = i + 1 < argc;
    if (arg == "--batches" && hasValue) {
      options.batches = PositiveArg(argv[0], argv[++i]);
    } else if (arg == "--runs" && hasValue) {
      options.runs = PositiveArg(argv[0], argv[++i]);
    } else if (arg == "--quiet" && hasValue) {
      options.quietMs = PositiveArg(argv[0], argv[++i]);
    } else if (arg == "--timeout" && hasValue) {
      options.timeoutSeconds = PositiveArg(argv[0], argv[++i]);
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg.starts_with("--")) {
      Usage(argv[0]);
    } else {
      positional.emplace_back(arg);
    }
  }
  if (positional.size() != 2) Usage(argv[0]);
  options.app = positional[0];
  options.bare = positional[1];
  return options;
}

// Windows vanish under the runner's requests (Qt destroys some it made); that is no failure.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// A sheet file the calculator opens from its command line, with records and constants.
void WriteSheetFile(const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "[Parameters]\r\nversion=1.4\r\nDate=01.01.2027\r\ntype=SLD+M\r\ntype_const=constsT1\r\n"
      << "[Main]\r\n";
  // Records count from 1 and carry a running total: record 1 is 1 + 1 with itg.1=2, and record 397
  // has itg.397=398. The constants below count from 0, up to Const_698.
  for (int n = 1; n <= kRecords; ++n) {
    out << "h1." << n << '=' << n << "\r\ndstv." << n << "=+\r\nh2." << n << "=1\r\nitg." << n
        << '=' << n + 1 << "\r\ngrd." << n << "=1\r\n";
  }
  out << "maxhd=" << kRecords << "\r\ntechd=" << kRecords << "\r\nmaxnumber=" << kConstants
      << "\r\n[MSlots]\r\n";
  for (int i = 1; i <= 5; ++i) out << "slot#" << i << "=0\r\n";
  for (int i = 0; i < kConstants; ++i) {
    out << "[Const_" << i << "]\r\nname=const" << i << "\r\nznach=6,67E-11\r\nkoment=c" << i
        << "\r\n";
  }
}

// An entry starts at the window's creation and gets its title and map time at its first mapping.
// paints and lastPaintNs cover the time since the last ClearPaints.
struct TopWindow {
  Window id = 0;
  Damage damage = 0;
  long long mappedNs = 0;  // 0: not mapped yet
  long long lastPaintNs = 0;
  int paints = 0;
  std::string title;
};

class X11Session {
 public:
  X11Session() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
      // printf must not get a null pointer for %s, so an unset DISPLAY is shown as an empty
      // string.
      std::fprintf(stderr, "cannot open display \"%s\"\n", std::getenv("DISPLAY") ?: "");
      std::exit(2);
    }
    int error = 0;
    int major = 0;
    int minor = 0;
    int opcode = 0;
    // damageEvent_ receives the extension's first event number, which the server assigns; Handle
    // adds XDamageNotify to it to recognise paints.
    if (!XDamageQueryExtension(display_, &damageEvent_, &error) ||
        !XTestQueryExtension(display_, &opcode, &error, &major, &minor)) {
      std::fprintf(stderr, "the X server lacks XDamage or XTEST\n");
      std::exit(2);
    }
    // Xlib's default handler ends the process at the first protocol error, so one request for a
    // window that has just gone would stop the run.
    XSetErrorHandler(IgnoreXErrors);
    root_ = DefaultRootWindow(display_);
    // Selected before any program is spawned, so that no window's creation is missed; the XSync
    // below makes sure the server has processed it.
    XSelectInput(display_, root_, SubstructureNotifyMask);
    netWmName_ = XInternAtom(display_, "_NET_WM_NAME", False);
    utf8_ = XInternAtom(display_, "UTF8_STRING", False);
    XSync(display_, False);
  }
  ~X11Session() { XCloseDisplay(display_); }

  void Reset() {
    // Takes in the events still waiting from the previous launch first, so that windows already
    // reported destroyed leave the map before the rest are cleared. totalPaints_ keeps its value,
    // because WaitQuiet only looks for a change in it.
    Drain(0);
    for (auto& [id, window] : windows_) {
      if (window.damage) XDamageDestroy(display_, window.damage);
    }
    windows_.clear();
    XSync(display_, False);
  }

  // Handles what arrives within timeoutMs; false when nothing did.
  bool Drain(int timeoutMs) {
    XFlush(display_);
    // poll sees only the socket. An event Xlib has already read into its own queue would not wake
    // it, so the queue is checked first.
    if (XPending(display_) == 0) {
      pollfd p{ConnectionNumber(display_), POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) return false;
    }
    // One stamp, taken before any handling, serves every event of this call; the round trip that
    // Title makes for a mapped window therefore does not push back the times of the events after
    // it.
    const long long now = MonotonicNs();
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      Handle(event, now);
    }
    return true;
  }

  // Handles events until nothing was painted for quietMs, or deadlineNs passed; the time of
  // the last paint.
  void WaitQuiet(int quietMs, long long deadlineNs) {
    // Counting starts at the call, so even a program that paints nothing is watched for quietMs.
    // Other events wake Drain without restarting the count: with 400 ms, a paint at 100 ms and a
    // property-free event such as a window creation at 300 ms, the check at 300 finds only 200 ms
    // of quiet, waits again and returns at about 700 ms. The deadline is tested between waits, so
    // the return can come up to one quietMs after it.
    long long last = MonotonicNs();
    while (MonotonicNs() < deadlineNs) {
      const long long paintsBefore = totalPaints_;
      Drain(quietMs);
      if (totalPaints_ != paintsBefore) {
        last = MonotonicNs();
      } else if (MonotonicNs() - last >= quietMs * 1'000'000LL) {
        return;
      }
    }
  }

  // The pointers lead into windows_ and stay good only until the window is destroyed or Reset
  // runs. Any Drain can handle a DestroyNotify, so call this again after waiting. The order is
  // that of the first mapping, and a window that is later hidden stays in the list.
  std::vector<const TopWindow*> Mapped() const {
    std::vector<const TopWindow*> mapped;
    for (const auto& [id, window] : windows_)
      if (window.mappedNs) mapped.push_back(&window);
    std::sort(mapped.begin(), mapped.end(),
              [](const TopWindow* a, const TopWindow* b) { return a->mappedNs < b->mappedNs; });
    return mapped;
  }

  void ClearPaints() {
    for (auto& [id, window] : windows_) {
      window.paints = 0;
      window.lastPaintNs = 0;
    }
  }

  // The time the press was sent.
  long long PressKey(Window focus, KeySym key) {
    // XTEST keys go to whichever window has the focus. The sync puts the focus in place before the
    // key, and the short Drain followed by ClearPaints keeps repaints caused by the focus change
    // out of the key's count.
    XSetInputFocus(display_, focus, RevertToParent, CurrentTime);
    XSync(display_, False);
    Drain(50);
    ClearPaints();
    // Looked up before the clock is read, since Xlib may have to fetch the keyboard map from the
    // server first.
    const KeyCode code = XKeysymToKeycode(display_, key);
    const long long start = MonotonicNs();
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
    return start;
  }

 private:
  void Handle(const XEvent& event, long long now) {
    // Override-redirect windows, such as menus and tooltips, are left out so they do not count as
    // start-up windows. Later events for them find no entry in windows_ and are ignored.
    if (event.type == CreateNotify && event.xcreatewindow.parent == root_ &&
        !event.xcreatewindow.override_redirect) {
      TopWindow& window = windows_[event.xcreatewindow.window];
      window.id = event.xcreatewindow.window;
      // This level reports only the change from undamaged to damaged, so drawing that follows
      // before the damage is cleared adds no event. paints therefore counts bursts of drawing, not
      // single operations.
      window.damage = XDamageCreate(display_, window.id, XDamageReportNonEmpty);
    } else if (event.type == MapNotify && event.xmap.event == root_) {
      auto found = windows_.find(event.xmap.window);
      // Only the first mapping counts; a window hidden and shown again keeps its original time and
      // title.
      if (found != windows_.end() && !found->second.mappedNs) {
        found->second.mappedNs = now;
        found->second.title = Title(found->second.id);
      }
    } else if (event.type == DestroyNotify) {
      windows_.erase(event.xdestroywindow.window);
    } else if (event.type == damageEvent_ + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      auto found = windows_.find(damage.drawable);
      if (found != windows_.end()) {
        // Clears the whole damaged area; without this the window would stay damaged and no later
        // paint would be reported. It is done for unmapped windows too, though their paints are
        // not counted.
        XDamageSubtract(display_, damage.damage, None, None);
        if (found->second.mappedNs) {
          found->second.lastPaintNs = now;
          ++found->second.paints;
          ++totalPaints_;
        }
      }
    }
  }

  std::string Title(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length is in units of four bytes, so up to 1024 bytes of title are read. A window
    // without this property gives an empty title, which MainWindow does not take for the sheet or
    // the engineering window.
    if (XGetWindowProperty(display_, window, netWmName_, 0, 256, False, utf8_, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
      title.assign(reinterpret_cast<char*>(data), count);
      XFree(data);
    }
    return title;
  }

  Display* display_ = nullptr;
  Window root_ = 0;
  int damageEvent_ = 0;
  Atom netWmName_ = 0;
  Atom utf8_ = 0;
  long long totalPaints_ = 0;
  std::map<Window, TopWindow> windows_;
};

struct StartupSample {
  double mainMappedMs;
  double allMappedMs;
  double lastPaintMs;
};

struct Program {
  const char* label;
  std::string path;
  int startupWindows;
  std::vector<std::string> extraArgs;
};

class Runner {
 public:
  Runner(const Options& options, std::filesystem::path scratch)
      : options_(options), scratch_(std::move(scratch)) {
    // Drops inherited settings that would bend the measurement: XDG_ folders could lead a program
    // out of its fresh HOME, and VELTOX_STARTUP_PROBE would make the bare window exit after its
    // first frame. HOME is added anew for each launch.
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string_view entry = *e;
      if (entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with("HOME=") ||
          entry.starts_with("XDG_") || entry.starts_with("VELTOX_STARTUP_PROBE="))
        continue;
      env_.emplace_back(entry);
    }
    env_.emplace_back("QT_QPA_PLATFORM=xcb");
  }

  std::optional<StartupSample> Startup(const Program& program) {
    std::optional<StartupSample> sample;
    Launch(program, {}, [&](long long spawnedNs) {
      const std::vector<const TopWindow*> mapped = x_.Mapped();
      if (static_cast<int>(mapped.size()) < program.startupWindows) {
        std::fprintf(stderr, "%s: %zu of %d windows mapped\n", program.label, mapped.size(),
                     program.startupWindows);
        return;
      }
      long long allMapped = 0;
      long long lastPaint = 0;
      // Mapped is sorted by time, so this takes the first startupWindows windows and leaves out
      // any that were mapped later.
      for (int i = 0; i < program.startupWindows; ++i) {
        allMapped = std::max(allMapped, mapped[i]->mappedNs);
        lastPaint = std::max(lastPaint, mapped[i]->lastPaintNs);
      }
      sample = StartupSample{Ms(MainWindow(mapped)->mappedNs - spawnedNs),
                             Ms(allMapped - spawnedNs), Ms(lastPaint - spawnedNs)};
    });
    return sample;
  }

  std::optional<double> KeyRepaint(const Program& program, const std::vector<std::string>& args) {
    std::optional<double> sample;
    Launch(program, args, [&](long long) {
      const std::vector<const TopWindow*> mapped = x_.Mapped();
      if (static_cast<int>(mapped.size()) < program.startupWindows) {
        std::fprintf(stderr, "%s: %zu of %d windows mapped\n", program.label, mapped.size(),
                     program.startupWindows);
        return;
      }
      // The id is copied because the waits below handle events, after which the pointers in mapped
      // may no longer be good.
      const Window main = MainWindow(mapped)->id;
      const long long quietNs = options_.quietMs * 1'000'000LL;
      // PressKey sends a bare key code with no Shift, hence the keypad's plus. Each key gets at
      // most ten quiet spans to settle, 4 s at the default 400 ms, so that its repaints are over
      // before Return is timed.
      for (const KeySym key : {XK_KP_Add, XK_1}) {
        x_.WaitQuiet(options_.quietMs, x_.PressKey(main, key) + 10 * quietNs);
      }
      const long long start = x_.PressKey(main, XK_Return);
      x_.WaitQuiet(options_.quietMs, start + options_.timeoutSeconds * 1'000'000'000LL);
      long long last = 0;
      for (const TopWindow* window : x_.Mapped()) {
        if (options_.verbose)
          std::printf("  \"%s\": %d paints\n", window->title.c_str(), window->paints);
        // PressKey cleared the counts just before Return, so zero means this window showed no
        // reaction. The sample is then dropped, as a time that leaves out one window's work would
        // look too good.
        if (window->paints == 0) {
          std::fprintf(stderr, "%s: window \"%s\" was not repainted\n", program.label,
                       window->title.c_str());
          return;
        }
        last = std::max(last, window->lastPaintNs);
      }
      // Ends at the last paint itself; the quiet time spent waiting after it is not part of the
      // figure.
      sample = Ms(last - start);
    });
    return sample;
  }

 private:
  // The calculator's main window is the one that is neither the sheet nor the engineering
  // window; the bare program has one.
  static const TopWindow* MainWindow(const std::vector<const TopWindow*>& mapped) {
    // The list must not be empty; both callers first check that at least startupWindows windows
    // are mapped.
    for (const TopWindow* window : mapped)
      if (window->title != kSheetTitle && window->title != kEngineeringTitle) return window;
    return mapped.front();
  }

  // Starts the program, waits until its windows are mapped and it is quiet, calls measure with
  // the spawn time, then kills it.
  template <typename Measure>
  void Launch(const Program& program, const std::vector<std::string>& args, Measure measure) {
    x_.Reset();
    std::string home = (scratch_ / "home-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place. On failure measure is never called, so
    // the caller's sample stays empty and the run ends.
    if (mkdtemp(home.data()) == nullptr) {
      std::perror("mkdtemp");
      return;
    }
    const std::string data = home + "/data";
    std::filesystem::create_directory(data);
    std::vector<std::string> argStrings{program.path, "--data-dir", data};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv and envp point into argStrings and envStrings, so neither vector nor its strings may
    // change from here until the spawn.
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = env_;
    envStrings.push_back("HOME=" + home);
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input and output go to /dev/null so the program cannot mix its text into the report; its
    // error output stays connected to the runner's.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group id of 0 gives the child a group of its own, numbered like its pid, so the kill of
    // -pid below also reaches processes it started in that group.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    // Taken after all the preparation, so that creating folders and building the arguments is not
    // charged to the program.
    const long long spawnedNs = MonotonicNs();
    const int spawnError =
        posix_spawn(&pid, program.path.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError == 0) {
      const long long deadline = spawnedNs + options_.timeoutSeconds * 1'000'000'000LL;
      // Waits in steps of at most 100 ms so that the deadline is checked even when no event
      // arrives. If it passes, measure still runs and reports how many windows were mapped.
      while (static_cast<int>(x_.Mapped().size()) < program.startupWindows &&
             MonotonicNs() < deadline)
        x_.Drain(100);
      x_.WaitQuiet(options_.quietMs, deadline);
      measure(spawnedNs);
      kill(-pid, SIGKILL);
      int status = 0;
      // Waits until the program is really gone, trying again when a signal interrupts, so that it
      // neither overlaps the next launch nor uses its home folder while that is removed.
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    } else {
      // posix_spawn returns the error number instead of setting errno, which is why perror is not
      // used here.
      std::fprintf(stderr, "%s: posix_spawn: %s\n", program.path.c_str(),
                   std::strerror(spawnError));
    }
    std::error_code ignored;
    // A folder that cannot be removed does not stop the run; it lies inside the scratch folder,
    // which main tries to remove at the end.
    std::filesystem::remove_all(home, ignored);
  }

  // Only a reference, so the options must outlive the Runner.
  const Options& options_;
  std::filesystem::path scratch_;
  std::vector<std::string> env_;
  X11Session x_;
};

// Takes a copy because it sorts. An even count gives the mean of the middle two: 9, 1, 5, 3 sorts
// to 1, 3, 5, 9 and gives 4. An empty list gives 0.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n == 0) return 0;
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// app and floor are filled in step: the same index has to mean the same batch, as PrintFigure
// divides them pairwise.
struct Figure {
  const char* name;
  double target;
  bool targetIsMs;
  std::vector<double> app;    // one median per batch
  std::vector<double> floor;  // the bare window's, per batch
};

void PrintFigure(const Figure& f) {
  std::vector<double> ratios;
  // Each batch is compared with its own floor, and the printed ratio is the median of these, not
  // the quotient of the two medians shown. With app 110, 120, 130 and floor 100, 125, 104 the
  // ratios are 1.10, 0.96 and 1.25, so 1.10 is printed, although 120 / 104 is 1.15.
  for (std::size_t i = 0; i < f.app.size(); ++i) ratios.push_back(f.app[i] / f.floor[i]);
  // Needs at least one batch, since both results are dereferenced; PositiveArg accepts no count
  // below 1.
  const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
  std::printf("%-37s veltox %7.2f ms  bare %7.2f ms  ratio %.2f (%.2f-%.2f)", f.name, Median(f.app),
              Median(f.floor), Median(ratios), *low, *high);
  if (f.targetIsMs) {
    const auto [fast, slow] = std::minmax_element(f.app.begin(), f.app.end());
    std::printf("  veltox %.2f-%.2f ms (target <= %.1f ms)\n", *fast, *slow, f.target);
  } else {
    std::printf("  (target <= %.2f)\n", f.target);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  const char* tmp = std::getenv("TMPDIR");
  std::string scratch =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/veltox-windows-XXXXXX";
  if (mkdtemp(scratch.data()) == nullptr) {
    std::perror("mkdtemp");
    return 2;
  }
  const std::string sheet = scratch + "/filled.cld";
  WriteSheetFile(sheet);

  const Program app{"veltox", options.app, 3, {}};
  const Program bare{"bare", options.bare, 1, {}};
  Figure mainMapped{"main window mapped", kMainMappedTarget, false, {}, {}};
  Figure allMapped{"all start-up windows mapped", kAllMappedTarget, false, {}, {}};
  Figure lastPaint{"last paint of the start-up windows", kLastPaintTarget, false, {}, {}};
  Figure keyRepaint{"key Return to every window repainted", kKeyRepaintTargetMs, true, {}, {}};

  bool ok = true;
  {
    // The Runner lives in a block of its own, so its X connection is closed before the scratch
    // folder is removed.
    Runner runner(options, scratch);
    for (int batch = 0; ok && batch < options.batches; ++batch) {
      // The first index is the figure, in the order of the figures array below; the second is 0
      // for the calculator and 1 for the bare window.
      std::vector<double> samples[4][2];
      for (int run = 0; ok && run < options.runs; ++run) {
        // The two programs are launched right after each other within a run, so a slow change in
        // the machine's load affects both sides of the ratio.
        const std::optional<StartupSample> a = runner.Startup(app);
        const std::optional<StartupSample> b = runner.Startup(bare);
        const std::optional<double> ka = runner.KeyRepaint(app, {sheet});
        const std::optional<double> kb = runner.KeyRepaint(bare, {});
        if (!a || !b || !ka || !kb) {
          ok = false;
          break;
        }
        samples[0][0].push_back(a->mainMappedMs);
        samples[0][1].push_back(b->mainMappedMs);
        samples[1][0].push_back(a->allMappedMs);
        samples[1][1].push_back(b->allMappedMs);
        samples[2][0].push_back(a->lastPaintMs);
        samples[2][1].push_back(b->lastPaintMs);
        samples[3][0].push_back(*ka);
        samples[3][1].push_back(*kb);
        if (options.verbose) {
          std::printf(
              "batch %d run %d: veltox %.1f / %.1f / %.1f ms, key %.2f ms; bare %.1f / %.1f ms, "
              "key %.2f ms\n",
              batch + 1, run + 1, a->mainMappedMs, a->allMappedMs, a->lastPaintMs, *ka,
              b->mainMappedMs, b->lastPaintMs, *kb);
          std::fflush(stdout);
        }
      }
      // Leaves before the medians are taken, so an incomplete batch never enters a figure.
      if (!ok) break;
      Figure* figures[] = {&mainMapped, &allMapped, &lastPaint, &keyRepaint};
      for (int i = 0; i < 4; ++i) {
        figures[i]->app.push_back(Median(samples[i][0]));
        figures[i]->floor.push_back(Median(samples[i][1]));
      }
    }
  }
  std::error_code ignored;
  // Comes before the check of ok so that a failed run removes its files too.
  std::filesystem::remove_all(scratch, ignored);
  if (!ok) return 1;

  std::printf(
      "windows on Xvfb, fresh HOME each launch: %d batches of %d launches, medians per batch, "
      "ratio to the bare window (range over batches)\n",
      options.batches, options.runs);
  for (const Figure* f : {&mainMapped, &allMapped, &lastPaint, &keyRepaint}) PrintFigure(*f);
  return 0;
}
