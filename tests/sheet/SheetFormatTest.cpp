// Reading a sheet's records in one walk through its section gives what looking up each key
// gives, whatever the file holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/IniFile.h"
#include "sheet/SheetFormat.h"

namespace veltox {
namespace {

// The records as key lookups read them.
SheetTable ByLookups(const IniFile& file) {
  SheetTable sheet;
  // A missing maxhd counts as 0, so the loop reads nothing. The count is used as an index limit
  // without a check here, so each case has to keep maxhd within the table; the highest used is
  // 399.
  sheet.recordCount = static_cast<int>(file.ReadInteger("Main", "maxhd", 0));
  for (int n = 1; n <= sheet.recordCount; ++n) {
    ExpressionRecord& r = sheet.records[n];
    const std::string suffix = std::to_string(n);
    // Each absent key falls back on its own: with h1.2=7, itg.1=9 and maxhd=3, record 1 is "0",
    // "", "0", "9", record 2 has only its first number, and record 3 is all defaults.
    r.number1 = file.ReadString("Main", "h1." + suffix, "0");
    r.action = file.ReadString("Main", "dstv." + suffix, "");
    r.number2 = file.ReadString("Main", "h2." + suffix, "0");
    r.result = file.ReadString("Main", "itg." + suffix, "0");
    // Any nonzero integer becomes 1, so -7 gives 1; an absent key takes the default 1 as well.
    r.flag = file.ReadInteger("Main", "grd." + suffix, 1) != 0 ? 1 : 0;
  }
  return sheet;
}

TEST(SheetFormatTest, RecordsReadInOneWalkEqualThoseOfLookups) {
  struct Case {
    const char* what;
    std::string main;  // the lines of [Main]
    // Appended straight after main, so it must open with its own section header or its lines would
    // still belong to [Main].
    std::string more;  // further sections
  };
  const std::vector<Case> cases = {
      {"as written", "h1.1=2\r\ndstv.1=+\r\nh2.1=3\r\nitg.1=5\r\ngrd.1=0\r\nmaxhd=1\r\ntechd=1\r\n",
       ""},
      {"keys missing", "h1.2=7\r\nitg.1=9\r\nmaxhd=3\r\ntechd=1\r\n", ""},
      {"letters in upper case",
       "H1.1=4\r\nDSTV.1=*\r\nItg.1=8\r\nGRD.1=0\r\nmaxhd=1\r\ntechd=1\r\n", ""},
      {"numbers not as written",
       "h1.1 =6\r\nh1.01=4\r\nh1.+1=5\r\nh1.1x=7\r\nh1.=8\r\nh2.01=3\r\nitg. 1=2\r\nmaxhd=1\r\n",
       ""},
      {"a key twice: the first wins", "itg.1=1\r\nITG.1=2\r\nitg.1=3\r\nmaxhd=1\r\n", ""},
      {"flags that are no integer", "grd.1=x\r\ngrd.2=+0\r\ngrd.3=-7\r\ngrd.4=\r\nmaxhd=4\r\n", ""},
      {"records past the count", "h1.1=1\r\nh1.2=2\r\nh1.399=3\r\nh1.1000=4\r\nmaxhd=1\r\n", ""},
      {"a repeated section", "h1.1=1\r\nmaxhd=2\r\n", "[MAIN]\r\nh1.1=9\r\nh1.2=2\r\n"},
      {"Cyrillic and escaped texts", "h1.1=\xEA\r\ndstv.1=&#960;\r\nmaxhd=1\r\n",
       "[Other]\r\nh1.1=5\r\n"},
      {"the largest sheet's last record", "h1.399=1\r\ngrd.399=0\r\nmaxhd=399\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const IniFile file = IniFile::FromBytes("[Main]\r\n" + c.main + c.more);
    SheetTable walked;
    ReadSheetRecords(file, walked);
    const SheetTable expected = ByLookups(file);
    // Stops the test on a mismatch, because the loop below takes its bound from the expected table
    // alone.
    ASSERT_EQ(walked.recordCount, expected.recordCount);
    // Records start at 1, and whatever the walk leaves beyond the count is not compared.
    for (int n = 1; n <= expected.recordCount; ++n) {
      const ExpressionRecord& a = walked.records[n];
      const ExpressionRecord& b = expected.records[n];
      EXPECT_EQ(a.number1, b.number1) << n;
      EXPECT_EQ(a.action, b.action) << n;
      EXPECT_EQ(a.number2, b.number2) << n;
      EXPECT_EQ(a.result, b.result) << n;
      EXPECT_EQ(a.flag, b.flag) << n;
    }
  }
}

}  // namespace
}  // namespace veltox
