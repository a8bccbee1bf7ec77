// The version line of the splash window and the about dialog: the prefix,
// then the three numbers in plain decimal joined by points.
#include <gtest/gtest.h>

#include "shared/VersionText.h"

namespace lukora {
namespace {

TEST(VersionText, EachNumberTakesTheDigitsItNeeds) {
  const struct {
    TextView prefix;
    Integer major, minor, revision;
    Text text;
  } cases[] = {
      {kSplashVersionLabels.prefix, 1, 0, 2, u"Version 1.0.2"},
      {kAboutVersionLabels.prefix, 1, 0, 2, u"ﾊﾞｰｼﾞｮﾝ 1.0.2"},
      {kAboutVersionLabels.prefix, 2, 10, 105, u"ﾊﾞｰｼﾞｮﾝ 2.10.105"},
      {kSplashVersionLabels.prefix, 0, 0, 0, u"Version 0.0.0"},
      {kSplashVersionLabels.prefix, 32767, 9999, 10, u"Version 32767.9999.10"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ComposeVersionText(c.prefix, c.major, c.minor, c.revision), c.text) << ToUtf8(c.text);
}

TEST(VersionText, TheAboutPrefixIsSevenHalfWidthKatakanaAndOneSpace) {
  EXPECT_EQ(kAboutVersionLabels.prefix.size(), 8u);
  for (size_t i = 0; i < 7; ++i) {
    const char16_t ch = kAboutVersionLabels.prefix[i];
    EXPECT_TRUE(ch >= 0xFF61 && ch <= 0xFF9F) << "character " << i;
  }
  EXPECT_EQ(kAboutVersionLabels.prefix[7], u' ');
}

}  // namespace
}  // namespace lukora
