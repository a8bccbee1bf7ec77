// The title label (xLabelLib.xLabel): its caption centred in its own font,
// in the text colour on the background colour of its data, condensed where
// the installed face runs wider than the box (TextFit.h). It raises no
// events.
#include <QLabel>

#include "description/ExternalData.h"
#include "runtime/qt/BuiltWindow.h"
#include "runtime/qt/Colours.h"
#include "runtime/qt/Fonts.h"
#include "runtime/qt/TextConversion.h"
#include "runtime/qt/TextFit.h"
#include "runtime/qt/controls/ControlClasses.h"
#include "runtime/qt/controls/External.h"

namespace lukora::qt {
namespace {

class TitleLabelControl final : public ExternalBase {
public:
  TitleLabelControl(BuiltWindow& window, const description::Record& record, QWidget* container)
      : ExternalBase(window, record, new QLabel(container)), label_(static_cast<QLabel*>(widget_.data())) {
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    label_->setAutoFillBackground(true);
    label_->setFocusPolicy(Qt::NoFocus);
  }

  void ApplyStored(const description::Record& record) override {
    ApplyProperties<TitleLabelControl>(*this, record, kSetters);
    const description::TitleLabelData title = ReadData(&description::ReadTitleLabel);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(title.foreColor));
    palette.setColor(QPalette::Window, ToQColor(title.backColor));
    label_->setPalette(palette);
    label_->setText(ToQString(title.caption));
    label_->setAccessibleName(label_->text());
    font_ = ToQFont(title.font);
  }
  void Finish() override { label_->setFont(FittedFont(font_, label_->text(), label_->contentsRect().width(), false)); }

private:
  static constexpr PropertySetters<TitleLabelControl> kSetters{description::ClassCode::External, {
      {"Position", &ApplyPosition<TitleLabelControl>},
      {"TabIndex", &ApplyTabIndex<TitleLabelControl>},
      {"Data", &ApplyData<TitleLabelControl>},
      {"Align", kNotTaken},  // docking is the status bar's
  }};

  QLabel* label_;
  QFont font_;
};

}  // namespace

std::unique_ptr<BuiltControl> CreateTitleLabel(BuiltWindow& window, const description::Record& record,
                                               QWidget* container) {
  return std::make_unique<TitleLabelControl>(window, record, container);
}

}  // namespace lukora::qt
