// The status bar (MSComctlLib.StatusBar): docked to the bottom (Align 2) or
// top (Align 1) of its container across the whole width, or at its stored
// place (Align 0); one sunken panel per stored panel. A text panel shows its
// text; date and time panels show the current date (yyyy/MM/dd) and time
// (H:mm) and keep themselves current. A spring panel takes the width the
// others leave; a contents panel fits its text; none is narrower than its
// minimum width.
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <vector>

#include "description/ExternalData.h"
#include "runtime/Clock.h"
#include "runtime/qt/BuiltWindow.h"
#include "runtime/qt/Fonts.h"
#include "runtime/qt/TextConversion.h"
#include "runtime/qt/controls/ControlClasses.h"
#include "runtime/qt/controls/External.h"

namespace lukora::qt {
namespace {

using Panel = description::StatusBarData::Panel;

class StatusBarControl final : public ExternalBase {
public:
  StatusBarControl(BuiltWindow& window, const description::Record& record, QWidget* container)
      : ExternalBase(window, record, new QStatusBar(container)), bar_(static_cast<QStatusBar*>(widget_.data())) {
    bar_->setSizeGripEnabled(false);
    bar_->setFocusPolicy(Qt::NoFocus);
  }

  void ApplyStored(const description::Record& record) override {
    ApplyProperties<StatusBarControl>(*this, record, kSetters);
    data_ = ReadData(&description::ReadStatusBar);
  }

  void Finish() override {
    bar_->setFont(ToQFont(data_.font));
    for (const Panel& panel : data_.panels) AddPanel(panel);
    Dock();
    if (!clockPanels_.empty()) {
      auto* timer = new QTimer(bar_);
      // A tick runs from the message loop, where an error must not escape:
      // a clock that cannot be read leaves the panels as they were, and the
      // next tick tries again.
      QObject::connect(timer, &QTimer::timeout, bar_, [this] {
        try {
          ShowClock();
        } catch (const RuntimeError&) {
        }
      });
      timer->start(1000);
      ShowClock();
    }
  }

private:
  void AddPanel(const Panel& panel) {
    auto* label = new QLabel(bar_);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setIndent(3);
    const int minimum = HimetricToPixels(panel.minWidth);
    switch (panel.Kind()) {
      case Panel::kText:
        label->setText(panel.text ? ToQString(*panel.text) : QString());
        break;
      case Panel::kDate:
      case Panel::kTime:
        clockPanels_.push_back({label, panel.Kind()});
        break;
      default:
        throw BuildProblem("panel kind " + std::to_string(panel.Kind()) + " is not text, date or time");
    }
    int stretch = 0;
    switch (panel.Sizing()) {
      case Panel::kSpring:
        label->setMinimumWidth(minimum);
        stretch = 1;
        break;
      case Panel::kContents:
        label->setMinimumWidth(minimum);
        break;
      default:
        label->setFixedWidth(std::max(minimum, HimetricToPixels(panel.width)));
        break;
    }
    bar_->addWidget(label, stretch);
  }

  // Each second, from the runtime's clock (which a test may set).
  void ShowClock() {
    const DateAndTime now = LocalDateAndTime();
    const QString date = QString::asprintf("%04d/%02d/%02d", now.year, now.month, now.day);
    const QString time = QString::asprintf("%d:%02d", now.hour, now.minute);
    for (const auto& [label, kind] : clockPanels_) {
      const QString& text = kind == Panel::kDate ? date : time;
      if (label->text() != text) label->setText(text);
    }
  }

  // Docked: across the container's width, at its bottom or top edge.
  void Dock() {
    QWidget* container = bar_->parentWidget();
    const int height = TwipsToPixels(place_.height);
    if (align_ == 0) return;
    const int top = align_ == 2 ? container->height() - height : 0;
    SetPlace({0, PixelsToTwips(top), PixelsToTwips(container->width()), PixelsToTwips(height)});
  }

  static void Align(StatusBarControl& c, const description::Property& p) {
    c.align_ = ValueAs<uint8_t>(p);
    if (c.align_ > 2) throw BuildProblem("docking " + std::to_string(c.align_) + " is not 0, 1 or 2");
  }

  static constexpr PropertySetters<StatusBarControl> kSetters{description::ClassCode::External, {
      {"Position", &ApplyPosition<StatusBarControl>},
      {"TabIndex", &ApplyTabIndex<StatusBarControl>},
      {"Data", &ApplyData<StatusBarControl>},
      {"Align", &Align},
  }};

  struct ClockPanel {
    QLabel* label;
    uint8_t kind;
  };
  QStatusBar* bar_;
  description::StatusBarData data_;
  std::vector<ClockPanel> clockPanels_;
  uint8_t align_ = 0;
};

}  // namespace

std::unique_ptr<BuiltControl> CreateStatusBar(BuiltWindow& window, const description::Record& record,
                                              QWidget* container) {
  return std::make_unique<StatusBarControl>(window, record, container);
}

}  // namespace lukora::qt
