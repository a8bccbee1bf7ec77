// CommandButton: a push button with an "&" access key, and the window's
// default (Enter) and cancel (Esc) roles.
#include <QPushButton>

#include "runtime/qt/BuiltWindow.h"
#include "runtime/qt/Fonts.h"
#include "runtime/qt/TextConversion.h"
#include "runtime/qt/controls/ControlClasses.h"

namespace lukora::qt {
namespace {

using description::Property;

// Default and Cancel are only noted while the stored properties are applied; Finish hands them to
// the window, so their place in the record relative to the other properties does not matter.
class ButtonControl final : public ControlBase<lukora::CommandButton> {
public:
  ButtonControl(BuiltWindow& window, const description::Record& record, QWidget* container)
      : ControlBase(window, record, new QPushButton(container)), button_(static_cast<QPushButton*>(widget_.data())) {
    // With auto-default off, a button that merely has the focus does not become Qt's default
    // button, so Enter stays with the button whose stored Default is true.
    button_->setAutoDefault(false);
    button_->setFocusPolicy(Qt::StrongFocus);
    // The connection's context is the button itself, so Qt drops the lambda when the button is
    // destroyed.
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { window_.Raise(*this, Event::Click); });
  }

  void ApplyStored(const description::Record& record) override {
    ApplyProperties<ButtonControl>(*this, record, kSetters);
  }
  void Finish() override {
    // A Default button is registered with the window and also marked default in Qt, which draws it
    // as the default button.
    if (default_) {
      window_.SetDefaultButton(button_);
      button_->setDefault(true);
    }
    // A Cancel button is only registered with the window; the button itself is left unchanged.
    if (cancel_) window_.SetCancelButton(button_);
  }
  QWidget* FocusWidget() const override { return button_; }
  // Click and LostFocus are raised with the plain shape; every other event is reported as not
  // raised.
  EventShape Raises(Event event) const override {
    return event == Event::Click || event == Event::LostFocus ? EventShape::Plain : EventShape::NotRaised;
  }

  // Reads the text back from the widget, so the caption comes back with any "&" access-key marker
  // still in it.
  Text Caption() const override {
    CheckLoaded();
    return FromQString(button_->text());
  }

private:
  static void Caption(ButtonControl& c, const Property& p) { c.button_->setText(ToQString(ValueAs<description::Text>(p))); }
  static void Default(ButtonControl& c, const Property& p) { c.default_ = ValueAs<bool>(p); }
  static void Cancel(ButtonControl& c, const Property& p) { c.cancel_ = ValueAs<bool>(p); }
  static void SetFont(ButtonControl& c, const Property& p) { c.button_->setFont(ToQFont(ValueAs<description::Font>(p))); }

  // A stored Tag is accepted and dropped.
  static constexpr PropertySetters<ButtonControl> kSetters{description::ClassCode::CommandButton, {
      {"Caption", &Caption},
      {"Position", &ApplyPosition<ButtonControl>},
      {"TabIndex", &ApplyTabIndex<ButtonControl>},
      {"Default", &Default},
      {"Cancel", &Cancel},
      {"Tag", &IgnoreProperty<ButtonControl>},
      {"Font", &SetFont},
  }};

  QPushButton* button_;
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace

std::unique_ptr<BuiltControl> CreateCommandButton(BuiltWindow& window, const description::Record& record,
                                                  QWidget* container) {
  return std::make_unique<ButtonControl>(window, record, container);
}

}  // namespace lukora::qt
