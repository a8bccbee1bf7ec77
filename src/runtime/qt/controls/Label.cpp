// Label: a caption in its rectangle, wrapped within it, or sized to its text
// (auto-size: the top stays, and the edge the text is aligned to, so that a
// right-aligned version text grows to the left); alignment, a single sunken
// border, background and text colours, font.
// A fixed label condenses a caption that would overflow it (TextFit.h), so
// that "43" in a result box shows whole.
#include <QLabel>

#include "runtime/qt/BuiltWindow.h"
#include "runtime/qt/Colours.h"
#include "runtime/qt/Fonts.h"
#include "runtime/qt/TextConversion.h"
#include "runtime/qt/TextFit.h"
#include "runtime/qt/controls/ControlClasses.h"

namespace lukora::qt {
namespace {

using description::Property;

class LabelControl final : public ControlBase<lukora::Label> {
public:
  LabelControl(BuiltWindow& window, const description::Record& record, QWidget* container)
      : ControlBase(window, record, new QLabel(container)), label_(static_cast<QLabel*>(widget_.data())) {
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setIndent(0);
    label_->setMargin(0);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setAutoFillBackground(true);
    SetColour(QPalette::Window, kButtonFace);
    SetColour(QPalette::WindowText, kButtonText);
  }

  void ApplyStored(const description::Record& record) override {
    ApplyProperties<LabelControl>(*this, record, kSetters);
  }
  void Finish() override {
    designFont_ = label_->font();
    Resize();
  }

  Text Caption() const override {
    CheckLoaded();
    return FromQString(label_->text());
  }
  void SetCaption(const Text& caption) override {
    CheckLoaded();
    label_->setText(ToQString(caption));
    Resize();
  }

private:
  void SetColour(QPalette::ColorRole role, description::Colour colour) {
    QPalette palette = label_->palette();
    palette.setColor(role, ToQColor(colour));
    label_->setPalette(palette);
  }

  // An auto-size label takes the size of its text, on one line per line
  // break. A fixed one fits its text to its width.
  void Resize() {
    if (!autoSize_) {
      Fit();
      return;
    }
    const QSize text = label_->fontMetrics().size(0, label_->text());
    const int frame = 2 * label_->frameWidth();
    const Qt::Alignment across = label_->alignment() & Qt::AlignHorizontal_Mask;
    SetSizePixels(text.width() + frame, text.height() + frame,
                  across & Qt::AlignRight     ? Anchor::Right
                  : across & Qt::AlignHCenter ? Anchor::Centre
                                              : Anchor::Left);
  }

  void Fit() {
    const QFont fitted = FittedFont(designFont_, label_->text(), label_->contentsRect().width(), label_->wordWrap());
    // A label that never needed fitting keeps the font it inherits.
    if (fitted_ || fitted != designFont_) label_->setFont(fitted);
    fitted_ = fitted != designFont_;
  }

  static void Caption(LabelControl& c, const Property& p) { c.label_->setText(ToQString(ValueAs<description::Text>(p))); }
  static void BackColor(LabelControl& c, const Property& p) {
    c.SetColour(QPalette::Window, ValueAs<description::Colour>(p));
  }
  static void ForeColor(LabelControl& c, const Property& p) {
    c.SetColour(QPalette::WindowText, ValueAs<description::Colour>(p));
  }
  static void BorderStyle(LabelControl& c, const Property& p) {
    switch (ValueAs<uint8_t>(p)) {
      case 0: c.label_->setFrameStyle(QFrame::NoFrame); break;
      case 1: c.label_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken); break;
      default: throw BuildProblem("border style " + std::to_string(ValueAs<uint8_t>(p)) + " is not 0 or 1");
    }
  }
  static void Alignment(LabelControl& c, const Property& p) {
    static constexpr Qt::AlignmentFlag kAlignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    const uint8_t a = ValueAs<uint8_t>(p);
    if (a > 2) throw BuildProblem("alignment " + std::to_string(a) + " is not 0, 1 or 2");
    c.label_->setAlignment(kAlignments[a] | Qt::AlignTop);
  }
  static void AutoSize(LabelControl& c, const Property& p) {
    c.autoSize_ = ValueAs<bool>(p);
    c.label_->setWordWrap(!c.autoSize_);
  }
  static void SetFont(LabelControl& c, const Property& p) { c.label_->setFont(ToQFont(ValueAs<description::Font>(p))); }

  static constexpr PropertySetters<LabelControl> kSetters{description::ClassCode::Label, {
      {"Caption", &Caption},
      {"Index", &ApplyIndex<LabelControl>},
      {"BackColor", &BackColor},
      {"ForeColor", &ForeColor},
      {"Position", &ApplyPosition<LabelControl>},
      {"TabIndex", &ApplyTabIndex<LabelControl>},
      {"BorderStyle", &BorderStyle},
      {"Alignment", &Alignment},
      {"AutoSize", &AutoSize},
      {"Tag", &IgnoreProperty<LabelControl>},
      {"Font", &SetFont},
  }};

  QLabel* label_;
  QFont designFont_;  // as stored or inherited, before any fitting
  bool autoSize_ = false;
  bool fitted_ = false;
};

}  // namespace

std::unique_ptr<BuiltControl> CreateLabel(BuiltWindow& window, const description::Record& record,
                                          QWidget* container) {
  return std::make_unique<LabelControl>(window, record, container);
}

}  // namespace lukora::qt
