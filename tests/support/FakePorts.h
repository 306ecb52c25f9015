#pragma once
// In-memory ports for model tests: settings in a map, a plain clipboard, a fixed clock whose
// timers run only when a test moves it on, and a shell that records what it was asked to open.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ManualClock.h"
#include "core/Ports.h"
#include "support/RecordingDialogs.h"

namespace veltox::test {

class MemorySettings : public SettingsStore {
 public:
  std::optional<std::string> Read(const std::string& section, const std::string& name) override {
    auto it = values.find(section + "/" + name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void Write(const std::string& section, const std::string& name,
             const std::string& value) override {
    values[section + "/" + name] = value;
  }
  bool Flush() override {
    ++flushes;
    return flushSucceeds;
  }
  std::string Location() const override { return "/home/u/.config/Norvask/Calc1.4.conf"; }
  std::map<std::string, std::string> values;
  int flushes = 0;
  bool flushSucceeds = true;
};

class MemoryClipboard : public Clipboard {
 public:
  std::string GetText() override { return text; }
  void SetText(const std::string& t) override { text = t; }
  std::string text;
};

// Its timers run only as far as a test moves it on (Advance).
class FixedClock : public ManualClock {
 public:
  std::string ShortDate() override { return "21.12.2026"; }
  std::string LongTime() override { return longTime; }
  std::string longTime = "10:30:00";
};

class RecordingShell : public Shell {
 public:
  bool Open(const std::string& target) override {
    opened.push_back(target);
    return true;
  }
  bool Restart() override {
    ++restarts;
    return restartSucceeds;
  }
  std::vector<std::string> opened;
  int restarts = 0;
  bool restartSucceeds = true;
};

struct FakePorts {
  FakePorts() = default;
  // The settings store holding these values from the start.
  explicit FakePorts(std::map<std::string, std::string> stored) {
    settings.values = std::move(stored);
  }
  RecordingDialogs dialogs;
  MemorySettings settings;
  MemoryClipboard clipboard;
  FixedClock clock;
  RecordingShell shell;
  Ports ports() { return Ports{dialogs, settings, clipboard, clock, shell}; }
};

}  // namespace veltox::test
