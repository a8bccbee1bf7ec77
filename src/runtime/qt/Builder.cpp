/*
 * Builds a BuiltWindow from a description, recursing once per record. Each control is made by its
 * factory, given its stored properties, and added to the window, which checks its name. Its
 * children are then built into its child area before it is finished. Menu entries go the same way
 * into the menu bar or their parent's submenu. A BuildProblem is rewrapped once, by the innermost
 * record it passes, as a ControlProblem naming that record; outer records pass it on unchanged.
 */
#include "runtime/qt/Builder.h"

#include <QMenuBar>

#include "runtime/qt/Factory.h"
#include "runtime/qt/FormRecord.h"
#include "runtime/qt/controls/Menu.h"

namespace lukora::qt {
namespace {

// A problem that already names its control.
class ControlProblem : public BuildProblem {
public:
  using BuildProblem::BuildProblem;
};

std::string NameOf(const description::Record& record) {
  if (record.classCode == description::ClassCode::Form) return "window record " + record.name;
  // An array member reads as "Name(3)", and the window's own record is marked as such.
  return record.isArrayMember ? record.name + "(" + std::to_string(record.arrayIndex) + ")" : record.name;
}

[[noreturn]] void Rethrow(const description::Record& record) {
  try {
    // A bare throw rethrows the exception in flight, so Rethrow may only be called from inside a
    // catch handler, as every caller here does.
    throw;
  } catch (const ControlProblem&) {
    // The message already names the innermost control, so enclosing records do not prefix their
    // own names.
    throw;
  } catch (const BuildProblem& problem) {
    const bool window = record.classCode == description::ClassCode::Form;
    throw ControlProblem((window ? "" : "control ") + NameOf(record) + ": " + problem.what());
  }
}

class Builder {
public:
  explicit Builder(BuiltWindow& window) : window_(window) {}

  void BuildControl(const description::Record& record, QWidget* container) {
    try {
      const ControlFactory create = FindFactory(record);
      std::unique_ptr<BuiltControl> made = create(window_, record, container);
      made->ApplyStored(record);
      BuiltControl& control = window_.Add(std::move(made));
      QWidget* area = control.ChildArea();
      // The control is already in the window when this fails; the check runs before any child is
      // built.
      if (!record.children.empty() && !area) throw BuildProblem("it cannot hold other controls");
      for (const auto& child : record.children) BuildControl(child, area);
      control.Finish();
    } catch (const BuildProblem&) {
      Rethrow(record);
    }
  }

  void BuildMenuEntry(const description::Record& record, QWidget* container) {
    try {
      if (record.classCode != description::ClassCode::Menu)
        throw BuildProblem("only menu entries can stand in the menu");
      auto made = std::make_unique<MenuControl>(window_, record);
      made->ApplyStored(record);
      MenuControl& entry = *made;
      window_.Add(std::move(made));
      // The container is the menu bar for a top-level entry and the parent entry's submenu for a
      // nested one.
      container->addAction(entry.Action());
      for (const auto& child : record.children) BuildMenuEntry(child, entry.SubMenu());
      entry.Finish();
    } catch (const BuildProblem&) {
      Rethrow(record);
    }
  }

private:
  BuiltWindow& window_;
};

}  // namespace

std::unique_ptr<BuiltWindow> BuildWindow(const std::string& formName, const description::Description& description) {
  auto window = std::make_unique<BuiltWindow>(formName);
  Builder builder(*window);
  try {
    ApplyFormRecord(*window, description.form);
  } catch (const BuildProblem&) {
    Rethrow(description.form);
  }
  for (const auto& record : description.form.children) builder.BuildControl(record, window->Widget().Client());
  for (const auto& record : description.menus) builder.BuildMenuEntry(record, window->Widget().MenuBar());
  try {
    FinishWindowFrame(*window);
  } catch (const BuildProblem&) {
    Rethrow(description.form);
  }
  // Runs last, after every control has applied its stored tab index.
  window->ArrangeFocusOrder();
  return window;
}

}  // namespace lukora::qt
