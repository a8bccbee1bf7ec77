#include "runtime/qt/Fonts.h"

#include <QStringList>

#include "runtime/qt/TextConversion.h"
#include "runtime/qt/Units.h"

namespace lukora::qt {
namespace {

struct Substitution {
  const char* stored;  // UTF-8
  const char* installed;
  const char* fallback;
};

constexpr Substitution kSubstitutions[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic", "Noto Sans CJK JP"},
    {"ＭＳ ゴシック", "IPAGothic", "Noto Sans Mono CJK JP"},
    {"ＭＳ Ｐ明朝", "IPAPMincho", "Noto Serif CJK JP"},
    {"ＭＳ 明朝", "IPAMincho", "Noto Serif CJK JP"},
    {"MS PGothic", "IPAPGothic", "Noto Sans CJK JP"},
    {"MS Gothic", "IPAGothic", "Noto Sans Mono CJK JP"},
    {"MS PMincho", "IPAPMincho", "Noto Serif CJK JP"},
    {"MS Mincho", "IPAMincho", "Noto Serif CJK JP"},
    {"IPAPGothic", "Noto Sans CJK JP", "Noto Sans CJK JP"},
};

constexpr double kDefaultPoints = 9.0;

}  // namespace

void InstallFontSubstitutions() {
  for (const Substitution& s : kSubstitutions) {
    const QString stored = QString::fromUtf8(s.stored);
    QFont::removeSubstitutions(stored);
    QStringList faces{QString::fromLatin1(s.installed)};
    if (QString::fromLatin1(s.fallback) != faces.front()) faces << QString::fromLatin1(s.fallback);
    QFont::insertSubstitutions(stored, faces);
  }
}

QFont DefaultFont() {
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(PointsToPixels(kDefaultPoints));
  return font;
}

QFont ToQFont(const description::Font& stored) {
  QFont font(ToQString(stored.name));
  font.setPixelSize(PointsToPixels(stored.Points()));
  font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(stored.weight, 1, 1000)));
  font.setItalic(stored.Italic());
  font.setUnderline(stored.Underline());
  font.setStrikeOut(stored.Strikeout());
  return font;
}

}  // namespace lukora::qt
