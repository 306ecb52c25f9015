/*
 * Drives an IniFile and an IniWriter in step through a table of plain and awkward section names,
 * keys and values, then compares the two outputs as whole byte strings. Rows of one section must
 * stand together in the table, because the writer is told of a section just when the name changes.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "files/IniFile.h"
#include "files/IniWriter.h"

namespace veltox {
namespace {

// The one-pass writer gives the very bytes IniFile writes for the same keys.
TEST(IniWriterTest, WritesWhatIniFileWrites) {
  struct Line {
    const char* section;
    const char* key;
    const char* value;
  };
  const Line lines[] = {
      {"Parameters", "version", "1.4"},
      {"Parameters", "Date", "21.12.2026"},
      {"Main", "h1.1", "  2,5  "},
      {"Main", "dstv.1", ""},
      {"Main", "koment", "первая строка\r\nвторая строка"},
      {"Main", " spaced key ", "a=b=c"},
      {"Main", "bad=key", "x"},
      {"Main", "", "dropped"},
      {"Main", "[not a key", "dropped"},
      {"Константы", "имя", "中文 😀 € №"},
      {"Sec]tion", "k", "\tv\t"},
  };
  IniFile file;
  IniWriter writer(8);  // too small on purpose: it grows
  const char* open = nullptr;
  for (const Line& line : lines) {
    file.WriteString(line.section, line.key, line.value);
    // The view compares characters; == on two const char pointers would compare addresses.
    if (!open || std::string_view(open) != line.section) writer.Section(line.section);
    open = line.section;
    writer.Key(line.key, line.value);
  }
  file.WriteInteger("Last", "count", -12);
  writer.Section("Last");
  writer.Key("count", -12LL);
  file.WriteString("Last", "slot#3", "x");
  writer.Key("slot#", 3, "x");
  EXPECT_EQ(writer.Take(), file.ToBytes());
}

}  // namespace
}  // namespace veltox
