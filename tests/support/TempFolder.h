#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace veltox::test {

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("veltox-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // UTF-8 with "/" and the trailing separator, as the calculator keeps its folders and joins
  // names to them (on Windows too).
  std::string Slash() const {
    const std::u8string text = path_.generic_u8string();
    return std::string(text.begin(), text.end()) + "/";
  }
  std::string File(const std::string& name) const { return Slash() + name; }

  // A UTF-8 path as the file system takes it (on Windows a narrow path is in the ANSI code page).
  static std::filesystem::path Fs(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(Fs(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(Fs(path), std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace veltox::test
