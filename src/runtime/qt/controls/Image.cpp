// Image: a BMP or ICO picture, stretched to the control or, unstretched,
// giving the control its own size.
#include <QLabel>
#include <QPixmap>
#include <utility>

#include "runtime/qt/BuiltWindow.h"
#include "runtime/qt/Pictures.h"
#include "runtime/qt/controls/ControlClasses.h"

namespace lukora::qt {
namespace {

using description::Property;

// The picture and the Stretch flag are only recorded while the properties are applied; Finish uses
// them together, so their order in the record does not matter.
class ImageControl final : public ControlBase<lukora::Image> {
public:
  ImageControl(BuiltWindow& window, const description::Record& record, QWidget* container)
      : ControlBase(window, record, new QLabel(container)), label_(static_cast<QLabel*>(widget_.data())) {
    label_->setFocusPolicy(Qt::NoFocus);
    // The label shows no text, so its display name serves as its accessible name.
    label_->setAccessibleName(QString::fromStdString(DisplayName()));
  }

  void ApplyStored(const description::Record& record) override {
    ApplyProperties<ImageControl>(*this, record, kSetters);
  }
  void Finish() override {
    // Scaling is set even when there is no picture.
    label_->setScaledContents(stretch_);
    // With no stored picture, picture_ is still a null QImage: the label stays empty and keeps its
    // stored size.
    if (picture_.isNull()) return;
    // The size is taken before the image is moved out, since picture_ is empty afterwards.
    const QSize size = picture_.size();
    // Handed over rather than copied: the control needs it no more.
    label_->setPixmap(QPixmap::fromImage(std::move(picture_)));
    // Unstretched, a 32 by 32 pixel icon gives a 32 by 32 pixel control; stretched, the control
    // keeps its stored size and the picture is scaled to it.
    if (!stretch_) SetSizePixels(size.width(), size.height());
  }

private:
  static void Picture(ImageControl& c, const Property& p) { c.picture_ = DecodePicture(ValueAs<description::Picture>(p)); }
  static void Stretch(ImageControl& c, const Property& p) { c.stretch_ = ValueAs<bool>(p); }

  static constexpr PropertySetters<ImageControl> kSetters{description::ClassCode::Image, {
      {"Picture", &Picture},
      {"Position", &ApplyPosition<ImageControl>},
      {"Stretch", &Stretch},
  }};

  QLabel* label_;
  QImage picture_;
  bool stretch_ = false;
};

}  // namespace

std::unique_ptr<BuiltControl> CreateImage(BuiltWindow& window, const description::Record& record, QWidget* container) {
  return std::make_unique<ImageControl>(window, record, container);
}

}  // namespace lukora::qt
