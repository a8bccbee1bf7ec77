// Frame: a plain etched frame without caption that holds other controls.
// Disabled, none of them takes input; hidden, none of them shows.
#include <QFrame>

#include "runtime/qt/BuiltWindow.h"
#include "runtime/qt/Fonts.h"
#include "runtime/qt/controls/ControlClasses.h"

namespace lukora::qt {
namespace {

using description::Property;

// ChildArea returns the frame widget itself, so controls placed in the frame become its Qt
// children; Qt then disables and hides them together with the frame.
class FrameControl final : public ControlBase<lukora::Frame> {
public:
  FrameControl(BuiltWindow& window, const description::Record& record, QWidget* container)
      : ControlBase(window, record, new QFrame(container)) {
    auto* frame = static_cast<QFrame*>(widget_.data());
    // With a line width of 1 and no mid-line, a sunken box draws as a thin two-tone etched
    // outline.
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);  // etched in
    frame->setLineWidth(1);
    frame->setMidLineWidth(0);
  }

  void ApplyStored(const description::Record& record) override {
    ApplyProperties<FrameControl>(*this, record, kSetters);
  }
  QWidget* ChildArea() const override { return widget_; }

private:
  // A font set on the frame is inherited by the controls inside it that set no font of their own.
  static void SetFont(FrameControl& c, const Property& p) { c.widget_->setFont(ToQFont(ValueAs<description::Font>(p))); }

  static constexpr PropertySetters<FrameControl> kSetters{description::ClassCode::Frame, {
      {"Index", &ApplyIndex<FrameControl>},
      {"Position", &ApplyPosition<FrameControl>},
      {"TabIndex", &ApplyTabIndex<FrameControl>},
      {"Font", &SetFont},
  }};
};

}  // namespace

std::unique_ptr<BuiltControl> CreateFrame(BuiltWindow& window, const description::Record& record, QWidget* container) {
  return std::make_unique<FrameControl>(window, record, container);
}

}  // namespace lukora::qt
