// Line: drawn by hand between two points, in its colour, width (pixels) and
// style. Its widget covers the line's bounding box and lets the mouse
// through.
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "runtime/qt/BuiltWindow.h"
#include "runtime/qt/Colours.h"
#include "runtime/qt/controls/ControlClasses.h"

namespace lukora::qt {
namespace {

using description::Property;

// Its public fields are set by LineControl and only read by paintEvent; a change shows after
// update().
class LineWidget final : public QWidget {
public:
  explicit LineWidget(QWidget* parent) : QWidget(parent) {
    // Clicks pass through to whatever lies beneath the line's bounding box.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

  // Ends in pixels, relative to the widget; the pen covers width pixels
  // right of and below the points.
  QPoint from, to;
  int width = 1;
  Qt::PenStyle style = Qt::SolidLine;
  QColor colour;

protected:
  void paintEvent(QPaintEvent*) override {
    // Style 0 (transparent) draws nothing at all.
    if (style == Qt::NoPen) return;
    QPainter painter(this);
    // Solid horizontal and vertical lines are filled as rectangles rather than stroked, so no
    // antialiasing or pen rounding shifts them.
    if (style == Qt::SolidLine && (from.x() == to.x() || from.y() == to.y())) {
      // A straight line, pixel-exact; the end point itself is not drawn.
      const int left = std::min(from.x(), to.x()), top = std::min(from.y(), to.y());
      // Only one axis differs, so the larger difference is the length; from (0,0) to (10,0) with
      // width 2 fills x 0 to 9 and y 0 to 1, and equal ends still fill one pixel.
      const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
      if (from.y() == to.y())
        painter.fillRect(left, top, std::max(length, 1), width, colour);
      else
        painter.fillRect(left, top, width, std::max(length, 1), colour);
      return;
    }
    // A flat cap keeps the stroke from reaching past either end.
    QPen pen(colour, width, style, Qt::FlatCap);
    painter.setPen(pen);
    // Shifting by half the width centres the pen so it covers width pixels right of and below the
    // points, inside the widget's box; width 4 gives an offset of 2.0.
    const QPointF offset(width / 2.0, width / 2.0);
    painter.drawLine(QPointF(from) + offset, QPointF(to) + offset);
  }
};

class LineControl final : public ControlBase<lukora::Line> {
public:
  LineControl(BuiltWindow& window, const description::Record& record, QWidget* container)
      : ControlBase(window, record, new LineWidget(container)), line_(static_cast<LineWidget*>(widget_.data())) {
    line_->setAccessibleName(QString::fromStdString(DisplayName()));
    line_->setAccessibleDescription(QStringLiteral("line"));
    // The default colour until a stored BorderColor replaces it.
    line_->colour = ToQColor(kWindowText);
  }

  void ApplyStored(const description::Record& record) override {
    ApplyProperties<LineControl>(*this, record, kSetters);
  }
  // Any end beyond ten million twips either way fails the build before it is turned into pixels.
  void Finish() override {
    constexpr int32_t kFar = 10'000'000;  // twips; beyond any window
    for (int32_t v : {x1_, y1_, x2_, y2_})
      if (v < -kFar || v > kFar) throw BuildProblem("line end " + std::to_string(v) + " lies outside any window");
    Place();
  }
  // Shifts only horizontally: both x ends move by the same twips and the widget is placed again.
  void MoveBy(int32_t dxTwips) override {
    x1_ += dxTwips;
    x2_ += dxTwips;
    Place();
  }

private:
  // The widget covers both ends and the pen's width.
  void Place() {
    // Example: ends at pixels (10,20) and (30,20) with width 1 give origin (10,20), from (0,0), to
    // (20,0), and geometry 21 by 1 at (10,20).
    const QPoint a(TwipsToPixels(x1_), TwipsToPixels(y1_)), b(TwipsToPixels(x2_), TwipsToPixels(y2_));
    const QPoint origin(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    line_->from = a - origin;
    line_->to = b - origin;
    const int w = std::abs(a.x() - b.x()) + line_->width, h = std::abs(a.y() - b.y()) + line_->width;
    // The stored place is in twips and spans only the ends, without the pen's width.
    place_ = {std::min(x1_, x2_), std::min(y1_, y2_), std::abs(x1_ - x2_), std::abs(y1_ - y2_)};
    line_->setGeometry(origin.x(), origin.y(), w, h);
    line_->update();
  }

  static void BorderColor(LineControl& c, const Property& p) { c.line_->colour = ToQColor(ValueAs<description::Colour>(p)); }
  static void X1(LineControl& c, const Property& p) { c.x1_ = ValueAs<int32_t>(p); }
  static void Y1(LineControl& c, const Property& p) { c.y1_ = ValueAs<int32_t>(p); }
  static void X2(LineControl& c, const Property& p) { c.x2_ = ValueAs<int32_t>(p); }
  static void Y2(LineControl& c, const Property& p) { c.y2_ = ValueAs<int32_t>(p); }
  // Style 6, inside solid, is drawn as a plain solid line.
  static void BorderStyle(LineControl& c, const Property& p) {
    // transparent, solid, dash, dot, dash-dot, dash-dot-dot, inside solid
    static constexpr Qt::PenStyle kStyles[] = {Qt::NoPen,          Qt::SolidLine,         Qt::DashLine, Qt::DotLine,
                                               Qt::DashDotLine,    Qt::DashDotDotLine,    Qt::SolidLine};
    const uint8_t style = ValueAs<uint8_t>(p);
    if (style >= std::size(kStyles)) throw BuildProblem("line style " + std::to_string(style) + " is not 0 to 6");
    c.line_->style = kStyles[style];
  }
  static void BorderWidth(LineControl& c, const Property& p) {
    const uint16_t width = ValueAs<uint16_t>(p);
    // A width of 0 or above 8192 pixels fails the build.
    if (width < 1 || width > 8192) throw BuildProblem("line width " + std::to_string(width) + " is not 1 to 8192");
    c.line_->width = width;
  }

  static constexpr PropertySetters<LineControl> kSetters{description::ClassCode::Line, {
      {"Index", &ApplyIndex<LineControl>},
      {"BorderColor", &BorderColor},
      {"X1", &X1},
      {"Y1", &Y1},
      {"X2", &X2},
      {"Y2", &Y2},
      {"BorderStyle", &BorderStyle},
      {"BorderWidth", &BorderWidth},
  }};

  LineWidget* line_;
  // The ends in twips, as stored; all are 0 until set.
  int32_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

}  // namespace

std::unique_ptr<BuiltControl> CreateLine(BuiltWindow& window, const description::Record& record, QWidget* container) {
  return std::make_unique<LineControl>(window, record, container);
}

}  // namespace lukora::qt
