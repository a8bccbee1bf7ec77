// ComboBox: a drop-down list that takes no typing (style 2), or one with an
// edit field (style 0). Entries stay in the order they were added; the
// program's changes to the list and the selection raise no events.
#include <QComboBox>
#include <QWheelEvent>

#include "runtime/qt/BuiltWindow.h"
#include "runtime/qt/Fonts.h"
#include "runtime/qt/TextConversion.h"
#include "runtime/qt/controls/ControlClasses.h"

namespace lukora::qt {
namespace {

using description::Property;

// The mouse wheel changes only the box that has the focus. Qt's own combo box
// also turns over a box without the focus, whose choice would then change
// without the box ever losing the focus, and so without the LostFocus that
// the program relies on to keep sibling boxes apart.
class DropDownList final : public QComboBox {
public:
  using QComboBox::QComboBox;

protected:
  void wheelEvent(QWheelEvent* event) override {
    if (hasFocus())
      QComboBox::wheelEvent(event);
    else
      event->ignore();
  }
};

class ComboControl final : public ControlBase<lukora::ComboBox> {
public:
  ComboControl(BuiltWindow& window, const description::Record& record, QWidget* container)
      : ControlBase(window, record, new DropDownList(container)), combo_(static_cast<QComboBox*>(widget_.data())) {
    combo_->setEditable(false);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setFocusPolicy(Qt::StrongFocus);
    combo_->setMaxVisibleItems(16);
    QObject::connect(combo_, &QComboBox::activated, combo_, [this] { window_.Raise(*this, Event::Click); });
  }

  void ApplyStored(const description::Record& record) override {
    ApplyProperties<ComboControl>(*this, record, kSetters);
  }
  void Finish() override {
    combo_->setCurrentIndex(-1);
  }
  QWidget* FocusWidget() const override { return combo_; }
  EventShape Raises(Event event) const override {
    return event == Event::Click || event == Event::LostFocus ? EventShape::Plain : EventShape::NotRaised;
  }

  Integer ListCount() const override {
    CheckLoaded();
    return Integer(combo_->count());
  }
  lukora::Text List(Integer position) const override {
    CheckLoaded();
    const int p = position.Value();
    if (p < 0 || p >= combo_->count())
      throw RuntimeError(ErrorKind::IndexOutOfBounds, DisplayName() + ".List(" + std::to_string(p) + ")");
    return FromQString(combo_->itemText(p));
  }
  Integer ListIndex() const override {
    CheckLoaded();
    return Integer(combo_->currentIndex());
  }
  void SetListIndex(Integer position) override {
    CheckLoaded();
    const int p = position.Value();
    if (p < -1 || p >= combo_->count())
      throw RuntimeError(ErrorKind::InvalidArgument,
                         DisplayName() + ".ListIndex = " + std::to_string(p) + " with " +
                             std::to_string(combo_->count()) + " entries");
    combo_->setCurrentIndex(p);
  }
  void Clear() override {
    CheckLoaded();
    combo_->clear();
  }
  void AddItem(const lukora::Text& item) override {
    CheckLoaded();
    if (combo_->count() >= Integer::kMax)
      throw RuntimeError(ErrorKind::Overflow, DisplayName() + ": the list is full");
    combo_->addItem(ToQString(item));
  }
  lukora::Text Text() const override {
    CheckLoaded();
    if (combo_->isEditable()) return FromQString(combo_->currentText());
    return combo_->currentIndex() < 0 ? lukora::Text() : FromQString(combo_->currentText());
  }

private:
  static void Style(ComboControl& c, const Property& p) {
    switch (ValueAs<uint8_t>(p)) {
      case 0: c.combo_->setEditable(true); break;
      case 2: c.combo_->setEditable(false); break;
      default: throw BuildProblem("style " + std::to_string(ValueAs<uint8_t>(p)) + " is not 0 or 2");
    }
  }
  static void List(ComboControl& c, const Property& p) {
    c.combo_->clear();
    for (const auto& entry : ValueAs<description::List>(p).entries()) c.combo_->addItem(ToQString(entry));
  }
  // The item numbers, one per entry, kept with the entries.
  static void ItemData(ComboControl& c, const Property& p) {
    const auto& numbers = ValueAs<description::List>(p).entries();
    if (numbers.size() > static_cast<size_t>(c.combo_->count()))
      throw BuildProblem(std::to_string(numbers.size()) + " item numbers for " + std::to_string(c.combo_->count()) +
                         " entries");
    for (size_t i = 0; i < numbers.size(); ++i)
      c.combo_->setItemData(static_cast<int>(i), ToQString(numbers[i]), Qt::UserRole);
  }
  static void SetFont(ComboControl& c, const Property& p) { c.combo_->setFont(ToQFont(ValueAs<description::Font>(p))); }

  static constexpr PropertySetters<ComboControl> kSetters{description::ClassCode::ComboBox, {
      {"Style", &Style},
      {"Index", &ApplyIndex<ComboControl>},
      {"Position", &ApplyPosition<ComboControl>},
      {"Flag0C", &IgnoreProperty<ComboControl>},
      {"TabIndex", &ApplyTabIndex<ComboControl>},
      {"List", &List},
      {"ItemData", &ItemData},
      {"Font", &SetFont},
  }};

  QComboBox* combo_;
};

}  // namespace

std::unique_ptr<BuiltControl> CreateComboBox(BuiltWindow& window, const description::Record& record,
                                             QWidget* container) {
  return std::make_unique<ComboControl>(window, record, container);
}

}  // namespace lukora::qt
