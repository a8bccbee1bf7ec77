/*
 * Checks the code page 932 conversions. A text of half-width katakana and kanji must encode to
 * fixed bytes and decode back. A failing conversion must return nullopt and report where it
 * stopped: as a UTF-16 index, a byte offset, or a Character holding a position and a code point.
 */
#include "codepage/Cp932.h"

#include <gtest/gtest.h>

namespace lukora::codepage {
namespace {

TEST(Cp932, HalfWidthKatakanaAndKanjiRoundTrip) {
  // Seven half-width characters take one byte each, the voiced marks counted apart, and the two
  // kanji take two bytes each: 7 + 4 = 11 bytes.
  const std::u16string text = u"ﾊﾞｰｼﾞｮﾝ情報";
  const std::string bytes = "\xCA\xDE\xB0\xBC\xDE\xAE\xDD\x8F\xEE\x95\xF1";
  EXPECT_EQ(EncodeCp932(text), bytes);
  EXPECT_EQ(DecodeCp932(bytes), text);
}

TEST(Cp932, ReportsWhereConversionFails) {
  size_t index = 99;
  EXPECT_EQ(EncodeCp932(u"ab\u00E9c", &index), std::nullopt) << "never a silent '?'";
  EXPECT_EQ(index, 2u);

  size_t offset = 99;
  // The kanji pair at offsets 2 and 3 decodes, so the first byte that cannot decode is 0xA0 at
  // offset 4.
  EXPECT_EQ(DecodeCp932("ok\x8F\xEE\xA0z", &offset), std::nullopt);
  EXPECT_EQ(offset, 4u);
  EXPECT_EQ(DecodeCp932Lossy("ok\xA0z"), u"ok\uFFFDz");
}

TEST(Cp932, NamesTheCharacterItCannotHoldByCodePointAndPosition) {
  struct Case {
    const char* name;
    std::u16string text;
    Character bad;
    const char* described;
  };
  const Case cases[] = {
      {"beyond the BMP, whole", u"a\U0001F600", {1, 0x1F600}, "character 1 (U+1F600)"},
      {"after Japanese text", u"ロト６\U0001F600b", {3, 0x1F600}, "character 3 (U+1F600)"},
      {"in the BMP", u"ab\u00E9c", {2, 0xE9}, "character 2 (U+00E9)"},
      {"a lone high surrogate", u"a\xD83D" u"b", {1, 0xD83D}, "character 1 (U+D83D)"},
      {"a lone low surrogate", u"\xDE00", {0, 0xDE00}, "character 0 (U+DE00)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Character bad;
    EXPECT_EQ(EncodeCp932(c.text, &bad), std::nullopt);
    EXPECT_EQ(bad, c.bad);
    EXPECT_EQ(bad.Describe(), c.described);
  }
  // Positions count characters: a pair before the character is one.
  EXPECT_EQ(CharacterAt(u"\U0001F600\U0001F601x", 2), (Character{1, 0x1F601}));
  EXPECT_EQ(CharacterAt(u"\U0001F600\U0001F601x", 4), (Character{2, u'x'}));
  EXPECT_EQ(CharacterAt(u"\xD83D" u"a\U0001F601", 2), (Character{2, 0x1F601})) << "a lone surrogate is one";
}

}  // namespace
}  // namespace lukora::codepage
