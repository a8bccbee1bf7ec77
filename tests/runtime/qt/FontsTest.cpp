// The stored face names map to the installed Japanese faces, and the
// default font shows Japanese, half-width katakana included.
#include <QFontInfo>
#include <QFontMetrics>

#include "TestWindows.h"
#include "runtime/qt/Fonts.h"

namespace lukora::test {
namespace {

TEST(FontsTest, StoredFaceNamesMapToInstalledJapaneseFaces) {
  const std::pair<const char*, const char*> cases[] = {
      {"ＭＳ Ｐゴシック", "IPAPGothic"},
      {"ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},
      {"ＭＳ 明朝", "IPAMincho"},
  };
  for (const auto& [stored, installed] : cases) {
    const QFont font = qt::ToQFont(MakeFont(stored, 9));
    EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(installed)) << stored;
    EXPECT_EQ(font.pixelSize(), 12) << "9 pt at 96 dpi";
  }
}

TEST(FontsTest, DefaultFontShowsJapaneseAndHalfWidthKatakana) {
  const QFont font = qt::DefaultFont();
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAPGothic"));
  const QFontMetrics metrics(font);
  for (const char32_t c : {U'ﾊ', U'ﾞ', U'ｼ', U'ル', U'情', U'報', U'A'})
    EXPECT_TRUE(metrics.inFontUcs4(c)) << static_cast<uint32_t>(c);
}

}  // namespace
}  // namespace lukora::test
