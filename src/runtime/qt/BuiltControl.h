#pragma once
// A control as the window builds it: the program's interface (Controls.h)
// on one side, its Qt widget on the other, and what the builder and the
// window need in between (where its children go, whether it takes the
// focus, its place in the tab order, the events it raises).
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "description/Model.h"
#include "runtime/Controls.h"
#include "runtime/FormInternals.h"
#include "runtime/Forms.h"
#include "runtime/RuntimeError.h"
#include "runtime/qt/Properties.h"
#include "runtime/qt/Units.h"

namespace lukora::qt {

class BuiltWindow;

// How a control raises an event: not at all, with no argument (an array
// member adds its index), or with one argument.
enum class EventShape { NotRaised, Plain, WithArgument };

class BuiltControl {
public:
  virtual ~BuiltControl() = default;

  const std::string& ControlName() const { return name_; }
  int ArrayIndex() const { return index_; }  // -1 for a control of its own
  bool IsArrayMember() const { return index_ >= 0; }
  // "cobLoto6Like(3)" or "Label1", as messages and the tab control name it.
  std::string DisplayName() const;

  virtual lukora::Control& Api() = 0;
  // Applies the record's stored properties through the class's table.
  virtual void ApplyStored(const description::Record& record) = 0;
  // The control's widget; null for a menu entry.
  virtual QWidget* Widget() const = 0;
  // Where the controls inside this one go; null when it cannot hold any.
  virtual QWidget* ChildArea() const { return nullptr; }
  // The widget that takes the focus for this control; null when it takes none.
  virtual QWidget* FocusWidget() const { return nullptr; }
  virtual EventShape Raises(Event) const { return EventShape::NotRaised; }
  // Runs once the control's children are built.
  virtual void Finish() {}
  // Moves the control by dx twips (the tab control's paging).
  virtual void MoveBy(int32_t dxTwips) = 0;

  std::optional<int> TabIndex() const { return tabIndex_; }

  // The program's handler of the event, taken when the window is bound;
  // null when the program handles none.
  const Handler* BoundHandler(Event event) const {
    const auto& bound = handlers_[static_cast<size_t>(event)];
    return bound ? &*bound : nullptr;
  }
  // Keeps the handler unless the event has one already: the first bound is
  // the one called.
  void KeepHandler(Event event, const Handler& handler) {
    auto& bound = handlers_[static_cast<size_t>(event)];
    if (!bound) bound = handler;
  }

protected:
  BuiltControl(BuiltWindow& window, const description::Record& record);

  // Raises MemberCallFailed once the window is unloaded.
  void CheckLoaded() const;

  BuiltWindow& window_;
  std::string name_;
  int index_ = -1;
  std::optional<int> tabIndex_;

private:
  std::array<std::optional<Handler>, kEventCount> handlers_;
};

// What every control with a widget shares: name and index, Enabled and
// Visible, place and size in twips, and the common properties.
template <typename Interface>
class ControlBase : public Interface, public BuiltControl {
public:
  const std::string& Name() const override { return name_; }
  Integer Index() const override { return Integer(index_); }
  lukora::Control& Api() override { return *this; }
  QWidget* Widget() const override { return widget_; }

  bool Enabled() const override {
    CheckLoaded();
    return widget_->isEnabledTo(widget_->parentWidget());
  }
  void SetEnabled(bool enabled) override {
    CheckLoaded();
    widget_->setEnabled(enabled);
  }
  bool Visible() const override {
    CheckLoaded();
    return !widget_->isHidden();
  }
  void SetVisible(bool visible) override {
    CheckLoaded();
    widget_->setVisible(visible);
  }
  Long Left() const override { CheckLoaded(); return place_.left; }
  Long Top() const override { CheckLoaded(); return place_.top; }
  Long Width() const override { CheckLoaded(); return place_.width; }
  Long Height() const override { CheckLoaded(); return place_.height; }

  void MoveBy(int32_t dxTwips) override {
    place_.left += dxTwips;
    PlaceWidget();
  }

protected:
  ControlBase(BuiltWindow& window, const description::Record& record, QWidget* widget)
      : BuiltControl(window, record), widget_(widget) {
    widget_->setObjectName(QString::fromStdString(DisplayName()));
  }

  void SetPlace(const description::Position& place) {
    place_ = place;
    PlaceWidget();
  }
  // Takes a size in pixels (auto-size), keeping the top and, across, the
  // left edge, the right edge or the centre.
  enum class Anchor { Left, Right, Centre };
  void SetSizePixels(int width, int height, Anchor anchor = Anchor::Left) {
    const int32_t newWidth = PixelsToTwips(width);
    if (anchor == Anchor::Right) place_.left += place_.width - newWidth;
    if (anchor == Anchor::Centre) place_.left += (place_.width - newWidth) / 2;
    place_.width = newWidth;
    place_.height = PixelsToTwips(height);
    PlaceWidget();
  }
  void PlaceWidget() {
    widget_->setGeometry(TwipsToPixels(place_.left), TwipsToPixels(place_.top), TwipsToPixels(place_.width),
                         TwipsToPixels(place_.height));
  }

  // Setters shared by the classes' tables.
  template <typename C>
  static void ApplyPosition(C& c, const description::Property& p) {
    c.SetPlace(ValueAs<description::Position>(p));
  }
  template <typename C>
  static void ApplyTabIndex(C& c, const description::Property& p) {
    c.tabIndex_ = ValueAs<uint16_t>(p);
  }
  template <typename C>
  static void ApplyIndex(C& c, const description::Property& p) {
    if (ValueAs<uint16_t>(p) != c.index_)
      throw BuildProblem("the stored index " + std::to_string(ValueAs<uint16_t>(p)) +
                         " differs from the record's array index " + std::to_string(c.index_));
  }

  QPointer<QWidget> widget_;
  description::Position place_;
};

}  // namespace lukora::qt
