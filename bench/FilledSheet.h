#pragma once
// What the sheet benchmarks share: a fresh folder of their own, and a full sheet to work on.

#include <filesystem>
#include <random>
#include <string>

#include "core/Calculator.h"

namespace veltox::bench {

// A folder under the system's temporary one, removed with everything in it.
class Folder {
 public:
  Folder() {
    std::random_device random;
    path_ = (std::filesystem::temp_directory_path() / ("veltox-bench-" + std::to_string(random())))
                .string();
    std::filesystem::create_directories(path_);
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  std::string Slash() const { return path_ + "/"; }

 private:
  std::string path_;
};

// A linked chain n + 1: record k is k + 1 = k+1, as a long evening of sums leaves it, and
// constants with a Russian comment each.
inline void FillSheet(Calculator& calc, int records, int constants) {
  for (int k = 1; k <= records; ++k) {
    ExpressionRecord& r = calc.sheet.records[k];
    r.number1 = std::to_string(k);
    r.action = "+";
    r.number2 = "1";
    r.result = std::to_string(k + 1);
    r.flag = 1;
  }
  calc.sheet.recordCount = calc.sheet.currentIndex = records;
  calc.constants.Clear();
  for (int i = 0; i < constants; ++i)
    calc.constants.PutAt(i, "const" + std::to_string(i), "6,67E-11",
                         "12.05.2004 || 14:30:00 постоянная");
}

}  // namespace veltox::bench
