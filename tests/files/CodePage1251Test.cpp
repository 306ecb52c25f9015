/*
 * Checks the conversion between UTF-8 and Windows-1251 bytes with tables of literal pairs. A
 * character without a byte in the code page is written as a decimal reference such as &#20013; and
 * the reader turns back only references the writer could have produced. Together these rules let
 * typed text that merely looks like a reference pass through unchanged. The last tests cover each
 * single byte and malformed UTF-8, which is replaced rather than refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "files/CodePage1251.h"

namespace veltox {
namespace {

// One pair that must hold in both directions; a conversion that loses something belongs in a
// one-way table instead.
struct EncodingCase {
  const char* what;
  std::string utf8;
  std::string cp1251;
};

TEST(CodePage1251Test, ConvertsBothWaysWithoutLoss) {
  // The literal &#65; survives because "A" has a byte of its own: the writer never makes that
  // reference, so the reader leaves it alone. "²" has no byte and becomes &#178;.
  const EncodingCase cases[] = {
      {"plain ASCII", "maxhd=2 [x];", "maxhd=2 [x];"},
      {"Cyrillic", "Привет, Мир", "\xCF\xF0\xE8\xE2\xE5\xF2, \xCC\xE8\xF0"},
      {"whole alphabet edges", "АЯая", "\xC0\xDF\xE0\xFF"},
      {"Ё and ё", "Ёё", "\xA8\xB8"},
      {"numero sign", "№", "\xB9"},
      {"euro sign", "€", "\x88"},
      {"Ukrainian letters", "ҐґЇїЄє", "\xA5\xB4\xAF\xBF\xAA\xBA"},
      {"unassigned 0x98 as U+0098", "\xC2\x98", "\x98"},
      {"CJK outside the code page", "中", "&#20013;"},
      {"emoji outside the BMP", "😀", "&#128512;"},
      {"Latin letter outside the code page", "é", "&#233;"},
      {"mixed", "g=9,8 м/с² 中", "g=9,8 \xEC/\xF1&#178; &#20013;"},
      {"literal &#65; stays as typed", "&#65;", "&#65;"},
      {"literal escape of a code page letter stays", "&#1040;", "&#1040;"},
      {"ampersand alone", "a & b", "a & b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.what;
    EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8) << c.what;
  }
}

// In "&&#20013;;" the first "&" starts no reference and stays, the reference after it is decoded,
// and the second ";" is left over as text.
TEST(CodePage1251Test, DecodesOnlyWhatTheWriterProduces) {
  const std::pair<const char*, const char*> cases[] = {
      {"&#20013;", "中"},
      {"&#020013;", "&#020013;"},      // leading zero: never written, so typed by a user
      {"&#55296;", "&#55296;"},        // a surrogate is no character
      {"&#1114112;", "&#1114112;"},    // past U+10FFFF
      {"&#99999999;", "&#99999999;"},  // too many digits
      {"&#20013", "&#20013"},          // no ";"
      {"&#;", "&#;"},
      {"&#x4E2D;", "&#x4E2D;"},  // hex is not written
      {"&&#20013;;", "&中;"},
      {"&#", "&#"},
      {"&", "&"},
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(Cp1251ToUtf8(bytes), utf8) << bytes;
}

TEST(CodePage1251Test, EveryByteSurvivesAReadAndAWrite) {
  // An int counter, because a char could never reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(byte)), byte) << "byte " << b;
  }
}

TEST(CodePage1251Test, MalformedUtf8BecomesQuestionMarks) {
  // Each bad byte gives one "?", so a three-byte surrogate gives three. The first literal is split
  // because "b" is a hex digit and would otherwise join the \xFF escape. The NUL case passes a
  // length, since a plain literal would end at the NUL.
  const std::pair<std::string, std::string> cases[] = {
      {"a\xFF"
       "b",
       "a?b"},
      {"\xE4\xB8", "??"},                                // truncated sequence
      {"\xC0\xAF", "??"},                                // overlong "/"
      {"\xED\xA0\x80", "???"},                           // encoded surrogate
      {"\xF4\x90\x80\x80", "????"},                      // past U+10FFFF
      {"\x80\xD0\x9F", "?\xCF"},                         // stray continuation, then "П"
      {std::string("a\0b", 3), std::string("a\0b", 3)},  // NUL is plain ASCII
  };
  for (const auto& [utf8, bytes] : cases) EXPECT_EQ(Utf8ToCp1251(utf8), bytes);
}

}  // namespace
}  // namespace veltox
