/*
 * Builds a menu entry around a QAction owned by the window's widget, its caption set from the
 * stored record. Triggering the action raises Click; an entry with sub-entries gets its drop-down
 * menu on first call to SubMenu, and opening that menu raises Click as well. Enabled, Visible and
 * Caption check that the window is loaded, then read or write the action.
 */
#include "runtime/qt/controls/Menu.h"

#include "runtime/qt/BuiltWindow.h"
#include "runtime/qt/TextConversion.h"

namespace lukora::qt {
namespace {

using description::Property;

void Caption(MenuControl& c, const Property& p) { c.Action()->setText(ToQString(ValueAs<description::Text>(p))); }

// The structure of the menu tree already says whether an entry has
// sub-entries.
constexpr PropertySetters<MenuControl> kSetters{description::ClassCode::Menu, {
    {"Caption", &Caption},
    {"HasSubEntries", &IgnoreProperty<MenuControl>},
}};

}  // namespace

MenuControl::MenuControl(BuiltWindow& window, const description::Record& record)
    : BuiltControl(window, record), action_(new QAction(&window.Widget())) {
  // Named after the control so a test can find the action by object name.
  action_->setObjectName(QString::fromStdString(DisplayName()));
  QObject::connect(action_, &QAction::triggered, action_, [this] { window_.Raise(*this, Event::Click); });
}

void MenuControl::ApplyStored(const description::Record& record) { ApplyProperties<MenuControl>(*this, record, kSetters); }

QMenu* MenuControl::SubMenu() {
  if (!menu_) {
    menu_ = new QMenu(&window_.Widget());
    menu_->setObjectName(QString::fromStdString(DisplayName()) + QStringLiteral("Menu"));
    action_->setMenu(menu_);
    // aboutToShow fires before the drop-down appears, so the Click raised here comes before its
    // entries are shown.
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { window_.Raise(*this, Event::Click); });
  }
  return menu_;
}

bool MenuControl::Enabled() const {
  CheckLoaded();
  return action_->isEnabled();
}

void MenuControl::SetEnabled(bool enabled) {
  CheckLoaded();
  action_->setEnabled(enabled);
}

bool MenuControl::Visible() const {
  CheckLoaded();
  return action_->isVisible();
}

void MenuControl::SetVisible(bool visible) {
  CheckLoaded();
  action_->setVisible(visible);
}

Text MenuControl::Caption() const {
  CheckLoaded();
  return FromQString(action_->text());
}

}  // namespace lukora::qt
