/*
 * Chooses a font for a caption that must fit a fixed width. WidestLine lays the text out as the
 * control would, wrapped or not, and measures its widest line. FittedFont then narrows the font's
 * horizontal stretch by the ratio of the width to that line.
 */
#include "runtime/qt/TextFit.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace lukora::qt {
namespace {

constexpr int kNarrowestStretch = 50;  // percent

// The widest line of the text, ink included (an italic's overhang).
qreal WidestLine(const QFont& font, QString text, int width, bool wordWrap) {
  // A text layout breaks lines at QChar::LineSeparator, so each stored newline is turned into one
  // to start a new line.
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(option);
  const QFontMetricsF metrics(font);
  qreal widest = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    const QRectF ink = metrics.boundingRect(text.mid(line.textStart(), line.textLength()));
    // Ink left of the origin (a negative left) is added to the right edge, so an overhang on
    // either side widens the line.
    widest = std::max({widest, line.naturalTextWidth(), ink.right() - std::min<qreal>(0, ink.left())});
  }
  layout.endLayout();
  return widest;
}

}  // namespace

QFont FittedFont(const QFont& design, const QString& text, int width, bool wordWrap) {
  if (width <= 0 || text.isEmpty()) return design;
  const qreal widest = WidestLine(design, text, width, wordWrap);
  if (widest <= width) return design;
  QFont condensed = design;
  condensed.setStretch(std::max(kNarrowestStretch, static_cast<int>(std::floor(100.0 * width / widest))));
  return condensed;
}

}  // namespace lukora::qt
