#pragma once
// A menu entry: an action in the menu bar or in a drop-down menu, with an
// "&" access key. An entry with sub-entries opens its own drop-down menu.
#include <QAction>
#include <QMenu>
#include <QPointer>

#include "runtime/qt/BuiltControl.h"

namespace lukora::qt {

class MenuControl final : public lukora::MenuItem, public BuiltControl {
public:
  MenuControl(BuiltWindow& window, const description::Record& record);

  void ApplyStored(const description::Record& record) override;
  lukora::Control& Api() override { return *this; }
  QWidget* Widget() const override { return nullptr; }
  EventShape Raises(Event event) const override {
    return event == Event::Click ? EventShape::Plain : EventShape::NotRaised;
  }
  void MoveBy(int32_t) override {}

  QAction* Action() const { return action_; }
  // The drop-down menu that holds the sub-entries, made on first use.
  QMenu* SubMenu();

  // lukora::MenuItem
  const std::string& Name() const override { return name_; }
  Integer Index() const override { return Integer(index_); }
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  bool Visible() const override;
  void SetVisible(bool visible) override;
  Long Left() const override { return 0; }
  Long Top() const override { return 0; }
  Long Width() const override { return 0; }
  Long Height() const override { return 0; }
  Text Caption() const override;

private:
  QPointer<QAction> action_;
  QPointer<QMenu> menu_;
};

}  // namespace lukora::qt
