#pragma once
// The stored fonts and the installed Japanese fonts. The descriptions name
// the platform's fonts ("ＭＳ Ｐゴシック"); each is mapped to an installed face
// of the same kind (proportional or fixed, Gothic or Mincho), with Noto CJK
// as a further fallback.
#include <QFont>

#include "description/Model.h"

namespace lukora::qt {

// Registers the face substitutions; harmless to call again.
void InstallFontSubstitutions();

// The font of windows and controls that store none: IPAPGothic 9 pt.
QFont DefaultFont();

// A stored font, its size as the pixel size that 96 dpi gives.
QFont ToQFont(const description::Font& font);

}  // namespace lukora::qt
