/*
 * Applies a Form record to a built window and derives the window's frame from what it leaves.
 * ApplyFormRecord sets a default client size, then runs the setter listed for each property; some
 * setters change the widget at once, others only fill WindowSettings. FinishWindowFrame, called
 * once the controls and menu stand, passes those settings through FrameOf to a drawn border,
 * window flags and the final arrangement. FrameFlags uses the same derivation.
 */
#include "runtime/qt/FormRecord.h"

#include <QIcon>
#include <QPixmap>

#include "runtime/qt/BuiltWindow.h"
#include "runtime/qt/Fonts.h"
#include "runtime/qt/Pictures.h"
#include "runtime/qt/TextConversion.h"

namespace lukora::qt {
namespace {

using description::Property;

constexpr int kDialogBorderPixels = 3;  // 45 twips

struct FormTarget {
  BuiltWindow& window;
};

void Caption(FormTarget& t, const Property& p) {
  const description::Text& caption = ValueAs<description::Text>(p);
  t.window.Widget().setWindowTitle(ToQString(caption));
  // An empty caption is one condition FrameOf needs before it leaves the title bar out.
  t.window.Settings().hasCaption = !caption.empty();
}

void BorderStyle(FormTarget& t, const Property& p) {
  const uint8_t style = ValueAs<uint8_t>(p);
  // Only 0 to 5 pass; FrameOf reads 0 as no title bar, 2 and 5 as sizable, and FinishWindowFrame
  // reads 1 and 4 as a single-line border.
  if (style > 5) throw BuildProblem("border style " + std::to_string(style) + " is not 0 to 5");
  t.window.Settings().borderStyle = style;
}

void Icon(FormTarget& t, const Property& p) {
  const QImage icon = DecodePicture(ValueAs<description::Picture>(p));
  // A property holding no picture decodes to a null image, and the window keeps the icon it had.
  if (!icon.isNull()) t.window.Widget().setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

// These settings are filled here only when stored, so FrameOf can tell a stored MaxButton or
// MinButton from none and fall back to the border style's default.
void MaxButton(FormTarget& t, const Property& p) { t.window.Settings().maxButton = ValueAs<bool>(p); }
void MinButton(FormTarget& t, const Property& p) { t.window.Settings().minButton = ValueAs<bool>(p); }
void ControlBox(FormTarget& t, const Property& p) { t.window.Settings().controlBox = ValueAs<bool>(p); }
void ShowInTaskbar(FormTarget& t, const Property& p) { t.window.Settings().showInTaskbar = ValueAs<bool>(p); }

void ClientRect(FormTarget& t, const Property& p) {
  const auto& r = ValueAs<description::ClientRect>(p);
  // Negative or oversized sizes are refused before conversion; at 45 twips to 3 pixels, 4800 x
  // 3600 twips gives 320 x 240 pixels. Left and top are not checked and are only kept as the
  // manual position.
  if (r.width < 0 || r.height < 0 || r.width > 1'000'000 || r.height > 1'000'000)
    throw BuildProblem("client size " + std::to_string(r.width) + " x " + std::to_string(r.height) +
                       " twips is out of range");
  t.window.Widget().SetClientSize(TwipsToPixels(r.width), TwipsToPixels(r.height));
  t.window.Settings().manualLeft = TwipsToPixels(r.left);
  t.window.Settings().manualTop = TwipsToPixels(r.top);
}

void SetFont(FormTarget& t, const Property& p) { t.window.Widget().setFont(ToQFont(ValueAs<description::Font>(p))); }

void StartUpPosition(FormTarget& t, const Property& p) {
  const uint8_t position = ValueAs<uint8_t>(p);
  // Only 0 to 3 pass; the value is stored in the settings and nothing here acts on it.
  if (position > 3) throw BuildProblem("start-up position " + std::to_string(position) + " is not 0 to 3");
  t.window.Settings().startPosition = position;
}

// Moveable, LinkTopic, Tag and the reserved settings change nothing in the
// built window: the windows cannot be moved without a title bar anyway.
// ShowInTaskbar keeps a window without a title bar off the task bar (see
// FrameFlags); a window with a title bar keeps its button there, so that
// the program can be found on the task bar.
constexpr PropertySetters<FormTarget> kSetters{description::ClassCode::Form, {
    {"Caption", &Caption},
    {"Reserved19", &IgnoreProperty<FormTarget>},
    {"BorderStyle", &BorderStyle},
    {"Icon", &Icon},
    {"LinkTopic", &IgnoreProperty<FormTarget>},
    {"MaxButton", &MaxButton},
    {"MinButton", &MinButton},
    {"ControlBox", &ControlBox},
    {"Moveable", &IgnoreProperty<FormTarget>},
    {"Tag", &IgnoreProperty<FormTarget>},
    {"Reserved32", &IgnoreProperty<FormTarget>},
    {"ClientRect", &ClientRect},
    {"Font", &SetFont},
    {"ShowInTaskbar", &ShowInTaskbar},
    {"StartUpPosition", &StartUpPosition},
}};

}  // namespace

void ApplyFormRecord(BuiltWindow& window, const description::Record& record) {
  if (record.classCode != description::ClassCode::Form) throw BuildProblem("the window's own record is not a Form");
  // Set before any property, so that a record without ClientRect still leaves a client size for
  // the controls built next; a ClientRect property replaces it.
  window.Widget().SetClientSize(TwipsToPixels(4800), TwipsToPixels(3600));
  FormTarget target{window};
  ApplyProperties<FormTarget>(target, record, kSetters);
}

namespace {

struct Frame {
  bool sizable, titleBar, maxButton, minButton;
};

// Examples: style 1 with no MaxButton stored gets a max button by default, and so a title bar even
// without a caption; style 3 shows max or min only when stored; style 0 never has a title bar,
// whatever else is set.
Frame FrameOf(const WindowSettings& s) {
  const bool buttonsByDefault = s.borderStyle == 1 || s.borderStyle == 2;
  Frame f{};
  f.sizable = s.borderStyle == 2 || s.borderStyle == 5;
  f.maxButton = s.maxButton.value_or(buttonsByDefault);
  f.minButton = s.minButton.value_or(buttonsByDefault);
  f.titleBar = s.borderStyle != 0 && (s.hasCaption || s.controlBox || f.maxButton || f.minButton);
  return f;
}

}  // namespace

Qt::WindowFlags FrameFlags(const WindowSettings& s, bool owned) {
  const Frame f = FrameOf(s);
  if (!f.titleBar) {
    // No title bar: the platform draws no frame, the window draws its own.
    const Qt::WindowFlags type = owned ? Qt::Dialog : s.showInTaskbar ? Qt::Window : Qt::SplashScreen;
    return type | Qt::FramelessWindowHint;
  }
  // CustomizeWindowHint makes the title bar show only the buttons whose hints follow, so a hint
  // left out hides its button.
  Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (s.controlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (f.maxButton) flags |= Qt::WindowMaximizeButtonHint;
  if (f.minButton) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

void FinishWindowFrame(BuiltWindow& window) {
  const WindowSettings& s = window.Settings();
  WindowWidget& widget = window.Widget();
  const Frame f = FrameOf(s);
  if (!f.titleBar) {
    // The dialog frame of three pixels, or a single line.
    const bool single = s.borderStyle == 1 || s.borderStyle == 4;
    // Style 0 draws none, 1 or 4 one pixel, any other style without a title bar three pixels. With
    // a title bar nothing is set here.
    widget.SetDrawnBorder(s.borderStyle == 0 ? 0 : single ? 1 : kDialogBorderPixels);
  }
  widget.setWindowFlags(FrameFlags(s, false));
  // Style 2 or 5 passes true only with a title bar; without one it passes false.
  widget.Arrange(f.sizable && f.titleBar);
}

}  // namespace lukora::qt
