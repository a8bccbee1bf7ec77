// The tab control (TabDlg.SSTab): a row of equal tabs along its top edge
// over a framed page area. The controls of the current tab stand at their
// place; those of every other tab stand 75000 twips to the left, out of
// sight, and the tab control moves them when the tab changes. Click comes
// with the previous tab once Tab gives the new one.
#include <QPainter>
#include <qdrawutil.h>
#include <QTabBar>
#include <vector>

#include "description/ExternalData.h"
#include "runtime/qt/BuiltWindow.h"
#include "runtime/qt/Colours.h"
#include "runtime/qt/Fonts.h"
#include "runtime/qt/Names.h"
#include "runtime/qt/TextConversion.h"
#include "runtime/qt/controls/ControlClasses.h"
#include "runtime/qt/controls/External.h"

namespace lukora::qt {
namespace {

constexpr int32_t kAwayTwips = 75000;

// Tabs of equal width, so many to a row, filling the row.
class EqualTabBar final : public QTabBar {
public:
  using QTabBar::QTabBar;
  int tabsPerRow = 1;
  int rowHeight = 20;

protected:
  QSize tabSizeHint(int index) const override {
    const int per = std::max(1, tabsPerRow);
    const int base = width() / per, extra = width() % per;
    return QSize(base + ((index % per) < extra ? 1 : 0), rowHeight);
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

// The page area's frame under the row of tabs.
class TabArea final : public QWidget {
public:
  explicit TabArea(QWidget* parent) : QWidget(parent), bar(new EqualTabBar(this)) {
    bar->setDrawBase(false);
    bar->setExpanding(false);
    bar->setUsesScrollButtons(false);
    bar->setElideMode(Qt::ElideNone);
    bar->setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
  }
  EqualTabBar* bar;

protected:
  void resizeEvent(QResizeEvent*) override { bar->setGeometry(0, 0, width(), bar->rowHeight); }
  // A raised edge around the page area, on the control's own background,
  // which the pages' labels and frames share.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect pane(0, bar->rowHeight - 1, width(), height() - bar->rowHeight + 1);
    qDrawShadePanel(&painter, pane, palette(), false, 1);
    // The current tab opens into the page area.
    const QRect tab = bar->tabRect(bar->currentIndex());
    painter.setPen(palette().color(QPalette::Window));
    painter.drawLine(tab.left() + 1, pane.top(), tab.right() - 1, pane.top());
  }
};

class TabControl final : public ExternalBase {
public:
  TabControl(BuiltWindow& window, const description::Record& record, QWidget* container)
      : ExternalBase(window, record, new TabArea(container)), area_(static_cast<TabArea*>(widget_.data())) {
    area_->setAccessibleName(QString::fromStdString(DisplayName()));
  }

  void ApplyStored(const description::Record& record) override {
    ApplyProperties<TabControl>(*this, record, kSetters);
    data_ = ReadData(&description::ReadTabControl);
  }
  QWidget* ChildArea() const override { return area_; }
  QWidget* FocusWidget() const override { return area_->bar; }
  EventShape Raises(Event event) const override {
    if (event == Event::Click) return EventShape::WithArgument;
    return event == Event::LostFocus ? EventShape::Plain : EventShape::NotRaised;
  }

  void Finish() override {
    if (data_.tabs.empty()) throw BuildProblem("the tab control has no tabs");
    if (data_.TabCount() != data_.tabs.size())
      throw BuildProblem("the tab count " + std::to_string(data_.TabCount()) + " differs from the " +
                         std::to_string(data_.tabs.size()) + " tabs stored");
    QPalette palette = area_->palette();
    palette.setColor(QPalette::Window, ToQColor(data_.BackColor()));
    area_->setPalette(palette);

    EqualTabBar* bar = area_->bar;
    bar->setFont(ToQFont(data_.font));
    bar->tabsPerRow = static_cast<int>(std::clamp<uint32_t>(data_.TabsPerRow(), 1, 64));
    bar->rowHeight = std::max(HimetricToPixels(data_.TabHeight()), bar->fontMetrics().height() + 4);
    for (const auto& tab : data_.tabs) bar->addTab(ToQString(tab.caption));
    pages_.clear();
    current_ = 0;
    for (size_t i = 0; i < data_.tabs.size(); ++i) {
      if (data_.tabs[i].current) current_ = static_cast<int>(i);
      pages_.push_back(ControlsOfTab(data_.tabs[i]));
    }
    bar->setCurrentIndex(current_);
    bar->setGeometry(0, 0, area_->width(), bar->rowHeight);
    bar->raise();
    QObject::connect(bar, &QTabBar::currentChanged, area_, [this](int tab) { ChangeTab(tab); });
  }

  Variant Get(std::string_view property) const override {
    CheckLoaded();
    if (SameName(property, "TabCount")) return Variant(static_cast<double>(pages_.size()));
    if (SameName(property, "Tab")) return Variant(static_cast<double>(current_));
    return ExternalBase::Get(property);
  }

private:
  std::vector<BuiltControl*> ControlsOfTab(const description::TabControlData::Tab& tab) const {
    std::vector<BuiltControl*> controls;
    for (const auto& name : tab.controls) {
      const std::string display = ToQString(name).toStdString();
      BuiltControl* control = window_.FindByDisplayName(display);
      if (!control) throw BuildProblem("tab \"" + ToQString(tab.caption).toStdString() + "\" lists " + display +
                                       ", which the window does not have");
      QWidget* w = control->Widget();
      if (!w || !area_->isAncestorOf(w))
        throw BuildProblem("tab \"" + ToQString(tab.caption).toStdString() + "\" lists " + display +
                           ", which does not stand inside the tab control");
      controls.push_back(control);
    }
    return controls;
  }

  void ChangeTab(int tab) {
    if (tab < 0 || tab >= static_cast<int>(pages_.size()) || tab == current_) return;
    const int previous = current_;
    for (BuiltControl* c : pages_[static_cast<size_t>(previous)]) c->MoveBy(-kAwayTwips);
    for (BuiltControl* c : pages_[static_cast<size_t>(tab)]) c->MoveBy(kAwayTwips);
    current_ = tab;
    area_->update();
    window_.Raise(*this, Event::Click, Variant(static_cast<double>(previous)));
  }

  static constexpr PropertySetters<TabControl> kSetters{description::ClassCode::External, {
      {"Position", &ApplyPosition<TabControl>},
      {"TabIndex", &ApplyTabIndex<TabControl>},
      {"Data", &ApplyData<TabControl>},
      {"Align", kNotTaken},  // docking is the status bar's
  }};

  TabArea* area_;
  description::TabControlData data_;
  std::vector<std::vector<BuiltControl*>> pages_;
  int current_ = 0;
};

}  // namespace

std::unique_ptr<BuiltControl> CreateTabControl(BuiltWindow& window, const description::Record& record,
                                               QWidget* container) {
  return std::make_unique<TabControl>(window, record, container);
}

}  // namespace lukora::qt
