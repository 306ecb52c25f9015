/*
 * Builds the bytes of an INI file front to back in one string: a caller opens a section, adds its
 * keys and takes the result at the end. Both Key overloads that take a number or a prefix end in
 * Line, which cleans, encodes and appends. Section and Line reserve the worst case through Room,
 * write through a raw pointer and then move used_ forward.
 */
#include "files/IniWriter.h"

#include <algorithm>
#include <charconv>

#include "files/CodePage1251.h"
#include "files/IniNames.h"

namespace veltox {

using ini::KeyName;
using ini::SectionName;
using ini::StorableKey;
using ini::ValueText;

// The pointer holds only until the next call, as growing may move the buffer; used_ + n covers an
// empty buffer, whose double is still 0.
char* IniWriter::Room(std::size_t n) {
  // Grown by doubling, so filling it with zeros costs once, not per line.
  if (bytes_.size() - used_ < n) bytes_.resize(std::max(bytes_.size() * 2, used_ + n));
  return bytes_.data() + used_;
}

void IniWriter::Section(std::string_view name) {
  const std::string_view stored = SectionName(name);
  char* out = Room(stored.size() * kCp1251BytesPerUtf8Byte + 4);
  *out++ = '[';
  out = EncodeCp1251(stored, out);
  out = std::copy_n("]\r\n", 3, out);
  used_ = static_cast<std::size_t>(out - bytes_.data());
}

void IniWriter::Line(std::string_view key, std::string_view value) {
  const std::string_view storedKey = KeyName(key);
  if (!StorableKey(storedKey)) return;
  const std::string_view storedValue = ValueText(value);
  char* out = Room((storedKey.size() + storedValue.size()) * kCp1251BytesPerUtf8Byte + 3);
  out = EncodeCp1251(storedKey, out);
  *out++ = '=';
  out = EncodeCp1251(storedValue, out);
  out = std::copy_n("\r\n", 2, out);
  used_ = static_cast<std::size_t>(out - bytes_.data());
}

std::string IniWriter::Take() {
  // Cuts off the unused room behind the text.
  bytes_.resize(used_);
  used_ = 0;
  return std::move(bytes_);
}

void IniWriter::Key(std::string_view key, std::string_view value) { Line(key, value); }

void IniWriter::Key(std::string_view key, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Line(key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void IniWriter::Key(std::string_view prefix, int number, std::string_view value) {
  char name[48];
  // An int takes up to 11 characters, as -2147483648 does, so a prefix of up to 36 fits the 48
  // bytes.
  if (prefix.size() > sizeof name - 12)
    return Line(std::string(prefix) + std::to_string(number), value);
  std::copy(prefix.begin(), prefix.end(), name);
  const auto end = std::to_chars(name + prefix.size(), name + sizeof name, number).ptr;
  Line(std::string_view(name, static_cast<std::size_t>(end - name)), value);
}

}  // namespace veltox
