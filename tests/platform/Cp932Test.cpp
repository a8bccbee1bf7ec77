/*
 * Checks the code page 932 conversions: a round trip of half-width katakana and kanji, a failed
 * encode or decode that returns nullopt and reports the failing index or byte offset, and a lossy
 * decode that puts U+FFFD in place.
 */
#include "platform/Cp932.h"

#include <gtest/gtest.h>

namespace lukora::codepage {
namespace {

TEST(Cp932, HalfWidthKatakanaAndKanjiRoundTrip) {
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
  EXPECT_EQ(DecodeCp932("ok\x8F\xEE\xA0z", &offset), std::nullopt);
  EXPECT_EQ(offset, 4u);
  EXPECT_EQ(DecodeCp932Lossy("ok\xA0z"), u"ok\uFFFDz");
}

}  // namespace
}  // namespace lukora::codepage
