#include "runtime/qt/Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <cstring>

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

QStringList Substitutes(const Substitution& s) {
  QStringList faces{QString::fromLatin1(s.installed)};
  if (QString::fromLatin1(s.fallback) != faces.front()) faces << QString::fromLatin1(s.fallback);
  return faces;
}

// An entry that names an installed face of its own (IPAPGothic) gives what
// stands in when that face is missing.
bool NamesAnInstalledFace(const Substitution& entry) {
  for (const Substitution& s : kSubstitutions)
    if (std::strcmp(entry.stored, s.installed) == 0) return true;
  return false;
}

// Whether the font database has the face; read once per face.
bool Installed(const QString& face) {
  static QHash<QString, bool> known;
  auto it = known.constFind(face);
  if (it == known.cend()) it = known.insert(face, QFontDatabase::families().contains(face, Qt::CaseInsensitive));
  return *it;
}

// The one face a font asks for: the face named, if it is installed; else the
// installed face it maps to; else that face's fallback. One face, and no
// substitution registered for it: Qt looks up a font's further faces (and
// has fontconfig sort every font for their fallbacks) as soon as it loads
// the font, a millisecond or more per face, even when no glyph is missing;
// a font of one face asks for fallbacks only for a glyph it lacks.
QString FaceFor(const QString& stored) {
  if (Installed(stored)) return stored;
  for (const Substitution& s : kSubstitutions)
    if (stored == QString::fromUtf8(s.stored))
      return QString::fromLatin1(Installed(QString::fromLatin1(s.installed)) ? s.installed : s.fallback);
  return stored;
}

}  // namespace

void InstallFontSubstitutions() {
  for (const Substitution& s : kSubstitutions) {
    if (NamesAnInstalledFace(s)) continue;  // FaceFor chooses between the two
    const QString stored = QString::fromUtf8(s.stored);
    QFont::removeSubstitutions(stored);
    QFont::insertSubstitutions(stored, Substitutes(s));
  }
}

QFont DefaultFont() {
  QFont font(FaceFor(QStringLiteral("IPAPGothic")));
  font.setPixelSize(PointsToPixels(kDefaultPoints));
  return font;
}

QFont ToQFont(const description::Font& stored) {
  QFont font(FaceFor(ToQString(stored.name)));
  font.setPixelSize(PointsToPixels(stored.Points()));
  font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(stored.weight, 1, 1000)));
  font.setItalic(stored.Italic());
  font.setUnderline(stored.Underline());
  font.setStrikeOut(stored.Strikeout());
  return font;
}

}  // namespace lukora::qt
