// Measures start-up to the first shown frame and peak memory of the calculator against a bare
// Qt window, both started the same way: offscreen platform, a fresh data folder each run,
// spawned directly by this program.
//
//   veltox_startup_runner [--runs N] [--warmup N] [--timeout SECONDS] [--verbose] APP BARE
//
// Each run passes "--data-dir DIR" and puts the CLOCK_MONOTONIC time of the spawn into
// VELTOX_STARTUP_PROBE; the program's probe answers "startup_ns=N" on stdout and exits. The
// peak resident memory comes from wait4's rusage. Runs of the two programs alternate, so
// machine noise falls on both alike; medians are reported.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Starts two programs in turn, times each from the moment of its spawn and prints their medians
// and ratios. main parses the options, makes a scratch folder and drives one Runner through the
// warm-up and measured rounds. Each RunOnce gives a Sample, or nothing after a failure, and the
// first failure ends the whole measurement. The Runner reuses its environment and output buffer
// from run to run, so runs have to follow one another and cannot overlap.
extern char** environ;

namespace {

// Both targets are only printed beside the measured ratios; the exit status does not depend on
// them.
constexpr double kStartupTarget = 1.25;
constexpr double kMemoryTarget = 1.15;
constexpr std::string_view kProbeVar = "VELTOX_STARTUP_PROBE";
constexpr std::string_view kAnswer = "startup_ns=";

struct Options {
  int runs = 30;
  int warmup = 3;
  int timeoutSeconds = 20;
  bool verbose = false;
  std::string app;
  std::string bare;
};

struct Sample {
  double startupMs;
  double peakMiB;
};

struct Program {
  const char* label;
  std::string path;
  std::vector<Sample> samples;
};

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

[[noreturn]] void Usage(const char* self) {
  std::fprintf(
      stderr, "usage: %s [--runs N] [--warmup N] [--timeout SECONDS] [--verbose] APP BARE\n", self);
  std::exit(2);
}

// The whole text has to be a number: "12x" leaves end at the x and ends in Usage. An overflowing
// number comes back from strtol as a huge value and fails the upper limit, which also keeps the
// sum of rounds and the time-out in nanoseconds within range.
int PositiveArg(const char* self, const char* text, bool zeroAllowed) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < (zeroAllowed ? 0 : 1) || value > 100000) {
    Usage(self);
  }
  return static_cast<int>(value);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that needs a value but comes last matches none of the value branches and falls
    // through to the "--" branch, so it ends in Usage instead of reading past argv.
    const bool hasValue = i + 1 < argc;
    if (arg == "--runs" && hasValue) {
      options.runs = PositiveArg(argv[0], argv[++i], false);
    } else if (arg == "--warmup" && hasValue) {
      options.warmup = PositiveArg(argv[0], argv[++i], true);
    } else if (arg == "--timeout" && hasValue) {
      options.timeoutSeconds = PositiveArg(argv[0], argv[++i], false);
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

// The children's environment without the two variables each run sets itself.
std::vector<std::string> BaseEnvironment() {
  // Owned copies, because Spawn hands out mutable pointers into these strings.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    if (entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with(std::string(kProbeVar) + "=")) {
      continue;
    }
    env.emplace_back(entry);
  }
  env.emplace_back("QT_QPA_PLATFORM=offscreen");
  return env;
}

// A file that cannot be opened reads as empty text, so a failure report just goes without it.
std::string ReadFile(const std::filesystem::path& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

class Runner {
 public:
  // Keeps a reference to options, which must outlive the Runner.
  Runner(const Options& options, std::filesystem::path scratch)
      : options_(options), scratch_(std::move(scratch)), env_(BaseEnvironment()) {}

  // One start of the program; on failure prints why and returns nothing.
  std::optional<Sample> RunOnce(const Program& program) {
    // mkdtemp writes the unique name over the X's in place, so the string holds the real folder
    // afterwards.
    std::string dataDir = (scratch_ / "data-XXXXXX").string();
    if (mkdtemp(dataDir.data()) == nullptr) return Fail(program, "mkdtemp", errno);
    const std::filesystem::path errPath = scratch_ / "stderr.txt";
    // The child has been reaped by the time Spawn returns, so the folder is removed only after the
    // run, and the removal is outside the measured time.
    std::optional<Sample> sample = Spawn(program, dataDir, errPath);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return sample;
  }

 private:
  std::optional<Sample> Spawn(const Program& program, const std::string& dataDir,
                              const std::filesystem::path& errPath) {
    int out[2];
    // Close-on-exec keeps the pipe's original descriptors out of the child; the dup2 actions below
    // give it plain copies as 1 and 2.
    if (pipe2(out, O_CLOEXEC) != 0) return Fail(program, "pipe", errno);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (err < 0) {
      close(out[0]);
      close(out[1]);
      return Fail(program, "open stderr file", errno);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    // A process group of its own, so a time-out takes down anything the program started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 means a new group whose number is the child's own pid, which is what kill(-pid)
    // relies on.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    // argv takes mutable char pointers, hence local copies that live until the spawn is done.
    std::string path = program.path;
    std::string dataArg = "--data-dir";
    std::string dir = dataDir;
    char* argv[] = {path.data(), dataArg.data(), dir.data(), nullptr};

    // Everything is allocated before the clock is read, so the figure starts at the spawn.
    std::vector<char*> envp;
    // Two more than the base: the probe variable and the closing null pointer.
    envp.reserve(env_.size() + 2);
    for (std::string& entry : env_) envp.push_back(entry.data());
    char probe[64];
    // Only the address is stored here; the text is written into the same buffer just before the
    // spawn. Name and "=" take 21 characters and the number at most 20, so 64 bytes are enough.
    envp.push_back(probe);
    envp.push_back(nullptr);

    std::snprintf(probe, sizeof probe, "%.*s=%lld", static_cast<int>(kProbeVar.size()),
                  kProbeVar.data(), MonotonicNs());
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so that value goes to Fail, not errno.
    const int spawnError =
        posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or the read end would never report end of file and
    // each run would last until the time-out.
    close(out[1]);
    close(err);
    if (spawnError != 0) {
      close(out[0]);
      return Fail(program, "posix_spawn", spawnError);
    }

    // The pipe is drained before the wait: a child blocked on a full pipe would never exit.
    const bool timedOut = !ReadUntilEof(out[0]);
    close(out[0]);
    // Killed before the wait, which would otherwise block on a hung program. The pid is not reaped
    // yet, so the number cannot belong to another process.
    if (timedOut) kill(-pid, SIGKILL);

    int status = 0;
    rusage usage{};
    // Also needed after a kill, to leave no zombie; a signal that interrupts the wait just repeats
    // it.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }

    if (timedOut) {
      return Fail(program,
                  "no startup_ns= line within the time-out (does the program call "
                  "InstallStartupProbe after showing its main window?)",
                  0, ReadFile(errPath));
    }
    // The answer may follow other output. The number ends at the first non-digit:
    // "startup_ns=350000000" gives 350.0 ms, and 102400 KiB of peak memory gives 100.0 MiB.
    const std::size_t at = output_.find(kAnswer);
    if (at == std::string::npos) {
      std::string why = "no \"startup_ns=\" line";
      if (WIFSIGNALED(status)) why += ", killed by signal " + std::to_string(WTERMSIG(status));
      if (WIFEXITED(status)) why += ", exit status " + std::to_string(WEXITSTATUS(status));
      return Fail(program, why.c_str(), 0, output_ + ReadFile(errPath));
    }
    const long long ns = std::strtoll(output_.c_str() + at + kAnswer.size(), nullptr, 10);
    // ru_maxrss is in KiB. The spawned child starts from this runner's own high-water mark,
    // which stays far below any Qt program's, so the figure is the program's.
    return Sample{static_cast<double>(ns) / 1e6, static_cast<double>(usage.ru_maxrss) / 1024.0};
  }

  // Collects the child's stdout until it closes; false on time-out.
  bool ReadUntilEof(int fd) {
    output_.clear();
    // One fixed deadline for the whole read, so neither a steady trickle of output nor interrupted
    // calls can extend it.
    const long long deadline = MonotonicNs() + options_.timeoutSeconds * 1'000'000'000LL;
    char buffer[1024];
    for (;;) {
      const long long left = deadline - MonotonicNs();
      if (left <= 0) return false;
      pollfd p{fd, POLLIN, 0};
      // Rounded up to a whole millisecond: with 0.4 ms left poll waits 1 ms, where 0 would make
      // the loop spin.
      const int ready = poll(&p, 1, static_cast<int>(left / 1'000'000 + 1));
      if (ready < 0 && errno == EINTR) continue;
      // A failing poll is treated like a time-out, so the caller kills the child.
      if (ready <= 0) return false;
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // A closed pipe also wakes poll, and read then returns 0. Other read errors end the
      // collection too, and the search for the answer decides.
      if (n <= 0) return true;
      // The probe's line is all that matters; a chatty program is cut off, not buffered.
      if (output_.size() < 65536) output_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  // An error of 0 leaves out the system's message. The returned nullopt converts to an empty
  // Sample, so callers can report and return in one statement.
  std::nullopt_t Fail(const Program& program, const char* what, int error,
                      const std::string& details = {}) {
    std::fprintf(stderr, "%s (%s): %s%s%s\n", program.label, program.path.c_str(), what,
                 error != 0 ? ": " : "", error != 0 ? std::strerror(error) : "");
    if (!details.empty()) std::fprintf(stderr, "--- output ---\n%s\n", details.c_str());
    return std::nullopt;
  }

  const Options& options_;
  std::filesystem::path scratch_;
  std::vector<std::string> env_;
  std::string output_;
};

// Takes a copy to sort and needs at least one value, which the minimum of one run ensures. With 30
// values it averages indexes 14 and 15; with 3 it takes index 1.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  // The order matters: the report below uses index 0 as the numerator of the ratios and index 1 as
  // the denominator.
  Program programs[] = {{"veltox", options.app, {}}, {"bare", options.bare, {}}};
  for (const Program& program : programs) {
    // Checked before the scratch folder exists, so this exit has nothing to clean up.
    if (access(program.path.c_str(), X_OK) != 0) {
      std::fprintf(stderr, "%s: %s: %s\n", argv[0], program.path.c_str(), std::strerror(errno));
      return 2;
    }
  }

  const char* tmp = std::getenv("TMPDIR");
  std::string scratch =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/veltox-startup-XXXXXX";
  if (mkdtemp(scratch.data()) == nullptr) {
    std::perror("mkdtemp");
    return 2;
  }

  Runner runner(options, scratch);
  bool ok = true;
  // With the defaults this is 33 rounds of two starts each; the first 3 rounds are run and checked
  // like the others but not kept.
  for (int round = 0; ok && round < options.warmup + options.runs; ++round) {
    for (Program& program : programs) {
      const std::optional<Sample> sample = runner.RunOnce(program);
      if (!sample) {
        ok = false;
        break;
      }
      const bool warmup = round < options.warmup;
      if (options.verbose) {
        std::printf("%-6s %s %7.2f ms %6.1f MiB\n", program.label, warmup ? "warm-up" : "run    ",
                    sample->startupMs, sample->peakMiB);
      }
      if (!warmup) program.samples.push_back(*sample);
    }
  }
  // Removed before the result is looked at, so a failed run also cleans up.
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  if (!ok) return 1;

  double startup[2];
  double memory[2];
  for (int i = 0; i < 2; ++i) {
    std::vector<double> ms;
    std::vector<double> mib;
    for (const Sample& s : programs[i].samples) {
      ms.push_back(s.startupMs);
      mib.push_back(s.peakMiB);
    }
    startup[i] = Median(ms);
    memory[i] = Median(mib);
  }
  std::printf(
      "start-up to the first frame, offscreen, fresh data folder: median of %d runs each"
      " after %d warm-up runs, interleaved\n",
      options.runs, options.warmup);
  std::printf("startup  veltox %.1f ms  bare %.1f ms  ratio %.2f (target <= %.2f)\n", startup[0],
              startup[1], startup[0] / startup[1], kStartupTarget);
  std::printf("memory   veltox %.1f MiB bare %.1f MiB ratio %.2f (target <= %.2f)\n", memory[0],
              memory[1], memory[0] / memory[1], kMemoryTarget);
  return 0;
}
