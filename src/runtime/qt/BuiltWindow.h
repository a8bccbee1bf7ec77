#pragma once
// A window built from its description: the top-level widget, the controls by
// name and array index, the window's own settings, and the bindings of its
// Form's handlers to the controls' events.
#include <QEventLoop>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/FormInternals.h"
#include "runtime/Forms.h"
#include "runtime/qt/BuiltControl.h"
#include "runtime/qt/WindowWidget.h"

class QMenuBar;

namespace lukora::qt {

// The window's own record, as the window applies it.
struct WindowSettings {
  enum StartPosition : uint8_t { kManual = 0, kCentreOnOwner = 1, kCentreOnScreen = 2, kPlatformDefault = 3 };
  uint8_t startPosition = kPlatformDefault;
  int manualLeft = 0, manualTop = 0;  // pixels, for kManual
  // The frame: 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4 fixed
  // tool window, 5 sizable tool window.
  uint8_t borderStyle = 2;
  bool hasCaption = false;
  bool controlBox = true;
  bool showInTaskbar = true;
  std::optional<bool> maxButton, minButton;
};

class BuiltWindow final : public FormWindow {
public:
  explicit BuiltWindow(std::string formName);
  ~BuiltWindow() override;
  BuiltWindow(const BuiltWindow&) = delete;
  BuiltWindow& operator=(const BuiltWindow&) = delete;

  const std::string& FormName() const { return formName_; }
  WindowWidget& Widget() const { return *widget_; }
  WindowSettings& Settings() { return settings_; }

  // --- FormWindow
  lukora::Control* FindControl(std::string_view name) const override;
  std::vector<lukora::Control*> FindArray(std::string_view name) const override;

  // --- building
  // Takes the control into the window; raises BuildProblem for a name or
  // array index that is already taken.
  BuiltControl& Add(std::unique_ptr<BuiltControl> control);
  // By the name the tab control lists: "fraRootTab(1)" or "Frame1".
  BuiltControl* FindByDisplayName(std::string_view displayName) const;
  const std::vector<std::unique_ptr<BuiltControl>>& Controls() const { return controls_; }
  // Raises BuildProblem when the window already has one.
  void SetDefaultButton(QPushButton* button);
  void SetCancelButton(QPushButton* button);
  // Hands the focus order (stored tab indexes) to the widget.
  void ArrangeFocusOrder();

  // --- the Form and its handlers
  // Checks every binding against the built controls and gives each handler
  // to its control (to every member of a control array), the window's own
  // to the window; keeps the form. Raises BuildProblem for a handler whose
  // control or event the window does not have, or whose shape the event
  // cannot call.
  void Bind(const std::shared_ptr<Form>& form);
  // Calls the handler bound to the control's event, if any; an error that
  // leaves it is reported.
  void Raise(const BuiltControl& control, Event event, const Variant& argument = {});
  // The window's own handlers; null when the program has none.
  const PlainHandler* BoundLoadHandler() const { return load_ ? &*load_ : nullptr; }
  const UnloadHandler* BoundUnloadHandler() const { return unload_ ? &*unload_ : nullptr; }

  // --- life
  bool IsLoaded() const { return loaded_; }
  // The window is unloaded: its controls refuse calls and raise no events.
  void MarkUnloaded();
  // Its Unload handler runs: a second unload from inside it does nothing.
  bool Unloading() const { return unloading_; }
  void SetUnloading(bool unloading) { unloading_ = unloading; }
  bool ShownOnce() const { return shownOnce_; }
  void SetShownOnce() { shownOnce_ = true; }
  QPointer<QEventLoop>& ModalLoop() { return modalLoop_; }
  // The window it was shown over, which takes the keyboard back when it goes.
  QPointer<QWidget>& Owner() { return owner_; }

private:
  void BindToWindow(const FormBinding& binding, const std::string& handler);
  void BindToControls(const FormBinding& binding, const std::string& handler);

  std::string formName_;
  std::unique_ptr<WindowWidget> widget_;  // owns every widget of the window
  std::vector<std::unique_ptr<BuiltControl>> controls_;  // in build order
  WindowSettings settings_;
  std::weak_ptr<Form> form_;
  std::optional<PlainHandler> load_;
  std::optional<UnloadHandler> unload_;
  bool loaded_ = true;
  bool unloading_ = false;
  bool shownOnce_ = false;
  QPointer<QEventLoop> modalLoop_;
  QPointer<QWidget> owner_;
};

// The built window of a loaded form; raises MemberCallFailed when it is not loaded.
BuiltWindow& BuiltWindowOf(const Form& form);

}  // namespace lukora::qt
