#pragma once
// The installed faces are wider than the ones the windows were designed
// with (IPAPGothic's digits are 0.625 em, the P Mincho titles run wider): a
// caption that would overflow its fixed rectangle on a line is condensed
// horizontally just enough to show whole.
#include <QFont>
#include <QString>

namespace lukora::qt {

// The design font when the text fits the width as laid out (wrapped or
// not); otherwise the font condensed to fit, down to half its width.
QFont FittedFont(const QFont& design, const QString& text, int width, bool wordWrap);

}  // namespace lukora::qt
