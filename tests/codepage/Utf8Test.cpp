// The strict UTF-8 and UTF-16 conversions name where a text stops being
// well formed; the lossy ones (runtime/TextTest.cpp) go on past it.
#include "codepage/Utf8.h"

#include <gtest/gtest.h>

namespace lukora::codepage {
namespace {

TEST(Utf8, WellFormedTextsRoundTrip) {
  const std::string text = "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x8E\xB2";  // a é あ 🎲
  const auto utf16 = Utf8ToUtf16(text);
  ASSERT_TRUE(utf16);
  EXPECT_EQ(*utf16, u"a\u00E9\u3042\U0001F3B2");
  EXPECT_EQ(Utf16ToUtf8(*utf16), text);
}

TEST(Utf8, RefusesWhatIsNotWellFormedAndSaysWhere) {
  struct Case {
    const char* what;
    std::string bytes;
    size_t bad;
  };
  const Case cases[] = {
      {"a byte that starts nothing", "ab\xFF", 2},
      {"a stray continuation byte", "a\x80", 1},
      {"an overlong form", "a\xC0\xAF", 1},
      {"an encoded surrogate", "\xE3\x81\x82\xED\xA0\x80", 3},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"cut short at the end", "ab\xE3\x81", 2},
      {"cut short by the next character", "\xE3\x81" "a", 0},
  };
  for (const Case& c : cases) {
    size_t bad = 99;
    EXPECT_FALSE(Utf8ToUtf16(c.bytes, &bad)) << c.what;
    EXPECT_EQ(bad, c.bad) << c.what;
  }
}

TEST(Utf8, RefusesALoneSurrogateAndSaysWhere) {
  const std::u16string cases[] = {u"ab\xD800", std::u16string(u"a\xDC00" "b"), u"\xD83C\xDFB2\xDFB2"};
  const size_t bad[] = {2, 1, 2};
  for (size_t i = 0; i < 3; ++i) {
    size_t at = 99;
    EXPECT_FALSE(Utf16ToUtf8(cases[i], &at)) << i;
    EXPECT_EQ(at, bad[i]) << i;
  }
}

}  // namespace
}  // namespace lukora::codepage
