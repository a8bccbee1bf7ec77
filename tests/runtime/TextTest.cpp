/*
 * Checks the text helpers: UTF-8 conversion both ways, trimming, one-based cutting and searching,
 * repeated characters and 16-bit character codes. Text holds UTF-16 code units, so lengths and
 * positions count units, and a character outside the basic plane counts as two.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "runtime/Text.h"

namespace lukora {
namespace {

using test::RaisedKind;

TEST(TextTest, Utf8RoundTripsAndReplacesWhatItCannotRead) {
  const std::string japanese = "ﾊﾞｰｼﾞｮﾝ 無 抽選 \xF0\x9F\x8E\xB2";  // half-width kana, kanji, one astral character
  EXPECT_EQ(ToUtf8(FromUtf8(japanese)), japanese);
  EXPECT_EQ(FromUtf8("\xF0\x9F\x8E\xB2").size(), 2u) << "a surrogate pair";
  // The explicit length keeps the embedded NUL, where a plain C string would end.
  EXPECT_EQ(FromUtf8(std::string_view("a\0b", 3)), (Text{u'a', 0, u'b'}));

  // Each byte that cannot begin or continue a valid sequence becomes one U+FFFD, so the number of
  // replacements below follows the number of bad bytes.
  EXPECT_EQ(FromUtf8("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(FromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD") << "an overlong form";
  EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD") << "an encoded surrogate";
  EXPECT_EQ(FromUtf8("\xE3\x81"), u"\uFFFD\uFFFD") << "cut short";
  // A lone surrogate cannot be encoded, so it is written as EF BF BD, the UTF-8 of U+FFFD.
  EXPECT_EQ(ToUtf8(Text{u'a', 0xD800, u'b'}), "a\xEF\xBF\xBD" "b") << "a lone surrogate";
}

TEST(TextTest, TrimRemovesBlanksAtBothEndsOnly) {
  EXPECT_EQ(TrimText(u" 7"), u"7");
  EXPECT_EQ(TrimText(u"  a b  "), u"a b");
  EXPECT_EQ(TrimText(u"   "), u"");
  EXPECT_EQ(TrimText(u""), u"");
  // Only spaces count as blanks; tabs stay.
  EXPECT_EQ(TrimText(u"\t7\t"), u"\t7\t");
}

TEST(TextTest, MidTextCountsFromOne) {
  struct Case {
    const char16_t* text;
    int start;
    int length;
    const char16_t* expected;
  };
  // A start past the end gives an empty text, and a length past the end is cut short rather than
  // raising.
  const Case cases[] = {
      {u"0007", 2, 1, u"0"}, {u"0007", 4, 1, u"7"}, {u"0007", 5, 1, u""}, {u"abc", 1, 10, u"abc"},
      {u"abc", 2, 0, u""},   {u"", 1, 1, u""},      {u"abc", 99, 1, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MidText(c.text, c.start, c.length), c.expected) << c.start << "," << c.length;
  EXPECT_EQ(RaisedKind([] { MidText(u"abc", 0, 1); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(RaisedKind([] { MidText(u"abc", 1, -1); }), ErrorKind::InvalidArgument);
}

TEST(TextTest, LeftText) {
  EXPECT_EQ(LeftText(u"abc", 0), u"");
  EXPECT_EQ(LeftText(u"abc", 2), u"ab");
  EXPECT_EQ(LeftText(u"abc", 5), u"abc");
  EXPECT_EQ(RaisedKind([] { LeftText(u"abc", -1); }), ErrorKind::InvalidArgument);
}

TEST(TextTest, FindTextIsOneBasedAndExact) {
  const Text withZero = Text(u"ab") + Text(1, u'\0') + u"c" + Text(1, u'\0');
  struct Case {
    int start;
    Text text;
    Text what;
    int expected;
  };
  // The search is case-sensitive, and 0 means not found. An empty search text is found at the
  // start while the start lies within the text, so {4, "abc", ""} and {1, "", ""} give 0. In
  // withZero, "ab", NUL, "c", NUL, the zeros stand at 3 and 5.
  const Case cases[] = {
      {1, u"abcabc", u"c", 3},  {4, u"abcabc", u"c", 6},   {7, u"abcabc", u"c", 0}, {1, u"abc", u"x", 0},
      {1, u"abc", u"C", 0},     {1, u"abc", u"", 1},        {2, u"abc", u"", 2},     {4, u"abc", u"", 0},
      {1, u"", u"", 0},         {1, withZero, CodeChar(0), 3}, {4, withZero, CodeChar(0), 5},
      {1, u"ｼｽﾃﾑ", u"ﾃ", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(FindText(c.start, c.text, c.what), c.expected) << ToUtf8(c.what);
  EXPECT_EQ(RaisedKind([] { FindText(0, u"abc", u"a"); }), ErrorKind::InvalidArgument);
}

TEST(TextTest, RegistryBufferOfZeroCharacters) {
  const Text buffer = RepeatChar(1024, 0);
  ASSERT_EQ(TextLength(buffer), 1024);
  EXPECT_EQ(FindText(1, buffer, CodeChar(0)), 1);
  // The first zero is at 1, so the cut takes 0 characters and gives an empty text.
  EXPECT_EQ(LeftText(buffer, FindText(1, buffer, CodeChar(0)) - 1), u"");
  // A buffer with no zero at all: the cut asks for -1 characters.
  const Text full = RepeatChar(1024, 'x');
  EXPECT_EQ(RaisedKind([&] { LeftText(full, FindText(1, full, CodeChar(0)) - 1); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(RaisedKind([] { RepeatChar(-1, 0); }), ErrorKind::InvalidArgument);
}

TEST(TextTest, CharacterCodesAreSixteenBits) {
  EXPECT_EQ(CharCode(u"A").Value(), 65);
  EXPECT_EQ(CharCode(u"無").Value(), static_cast<int16_t>(0x7121));
  // 0xFFFF read as a signed 16-bit value is -1.
  EXPECT_EQ(CharCode(u"\uFFFF").Value(), -1) << "codes above 0x7FFF come back negative";
  EXPECT_EQ(CodeChar(65535), u"\uFFFF");
  // CodeChar takes both signed and unsigned 16-bit codes, -32768 to 65535, so -1 and 65535 name
  // the same character.
  EXPECT_EQ(CodeChar(-1), u"\uFFFF");
  EXPECT_EQ(RepeatChar(2, -1), u"\uFFFF\uFFFF");
  EXPECT_EQ(RaisedKind([] { CodeChar(65536); }), ErrorKind::InvalidArgument);
  EXPECT_EQ(RaisedKind([] { CodeChar(-32769); }), ErrorKind::InvalidArgument);
  // An empty text has no first character to read.
  EXPECT_EQ(RaisedKind([] { CharCode(u""); }), ErrorKind::InvalidArgument);
}

}  // namespace
}  // namespace lukora
