#pragma once
// Windows as the program sees them: a window class derives from Form, names
// the stored description it is built from, and binds its handlers by control
// name and event in its constructor. The forms runtime builds the window when
// it is loaded and calls the handlers.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Controls.h"
#include "runtime/Integer.h"
#include "runtime/RuntimeError.h"

namespace lukora {

enum class Event { Click, LostFocus, Load, Unload };

// The runtime's side of a window: its built window and the bindings of its
// handlers (runtime/FormInternals.h).
class FormWindow;
struct FormBinding;

template <typename C>
class ControlArray;

class Form : public std::enable_shared_from_this<Form> {
public:
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // The name of the stored description this window is built from ("frmMain").
  const std::string& DescriptionName() const { return descriptionName_; }
  bool IsLoaded() const;

  // Modeless, with no owner; loads the window first if it is not loaded.
  void Show();
  // modal 1 with an owner: returns once the window is no longer shown.
  void Show(Long modal, Form& owner);
  // Paints the window at once.
  void Refresh();

  // A control of this window by name; raises MemberCallFailed when the
  // window is not loaded, the name is unknown or the class differs.
  template <typename C = lukora::Control>
  C& Control(std::string_view name) const;
  // A control array by name.
  template <typename C = lukora::Control>
  ControlArray<C> Array(std::string_view name) const;

protected:
  explicit Form(std::string descriptionName);

  // Handlers are bound in the window class's constructor; the runtime takes
  // them when it loads the window, checking each against the built controls.
  void BindLoad(std::function<void()> handler);
  void BindUnload(std::function<void(Integer& cancel)> handler);
  void Bind(std::string control, Event event, std::function<void()> handler);
  void BindIndexed(std::string control, Event event, std::function<void(Integer index)> handler);
  void BindWithArgument(std::string control, Event event,
                        std::function<void(const Variant& argument)> handler);

private:
  friend class FormInternals;  // the runtime's access (runtime/FormInternals.h)

  lukora::Control& FindControl(std::string_view name) const;
  std::vector<lukora::Control*> FindArray(std::string_view name) const;

  std::string descriptionName_;
  std::vector<FormBinding> bindings_;
  std::unique_ptr<FormWindow> window_;
};

template <typename C>
class ControlArray {
public:
  explicit ControlArray(std::vector<lukora::Control*> members, std::string name)
      : members_(std::move(members)), name_(std::move(name)) {}
  // The member with that index; raises IndexOutOfBounds when there is none.
  C& Item(Integer index) const {
    const int i = index.Value();
    if (i < 0 || i >= static_cast<int>(members_.size()) || members_[i] == nullptr)
      throw RuntimeError(ErrorKind::IndexOutOfBounds, name_ + "(" + std::to_string(i) + ")");
    auto* c = dynamic_cast<C*>(members_[i]);
    if (!c) throw RuntimeError(ErrorKind::MemberCallFailed, name_ + ": not of the expected class");
    return *c;
  }
  C& operator()(Integer index) const { return Item(index); }

private:
  std::vector<lukora::Control*> members_;
  std::string name_;
};

template <typename C>
C& Form::Control(std::string_view name) const {
  auto* c = dynamic_cast<C*>(&FindControl(name));
  if (!c) throw RuntimeError(ErrorKind::MemberCallFailed, std::string(name) + ": not of the expected class");
  return *c;
}

template <typename C>
ControlArray<C> Form::Array(std::string_view name) const {
  return ControlArray<C>(FindArray(name), std::string(name));
}

// The default instance of a window class, created on first use.
template <typename F>
std::shared_ptr<F> DefaultInstance() {
  static std::shared_ptr<F> instance = std::make_shared<F>();
  return instance;
}

// The collection of loaded windows, in load order, positions from 0.
class FormsCollection {
public:
  Integer Count() const;
  // raises IndexOutOfBounds outside 0..Count-1
  Form& Item(Integer position) const;
  Form& operator()(Integer position) const { return Item(position); }
};

namespace Global {
// Builds the window, hidden, and runs its Load handler.
void Load(Form& form);
// Runs the Unload handler with the cancel flag 0; unless the flag was set,
// destroys the window and drops it from Forms.
void Unload(Form& form);
FormsCollection Forms();
}  // namespace Global

// Handles the pending events, then returns; may wait a few milliseconds for
// an event when none is pending.
void DoPendingEvents();

// A modal message box with the application's title and one OK button.
Integer ShowMessage(const Text& prompt, Integer buttons = 0);

// The process's entry: starts the runtime, calls main, and runs the message
// loop until no window is loaded and no handler is running. Returns the exit
// status. Of the arguments only the program's name is used: the program
// takes no command line, and Qt's own options are not passed on.
int RunProgram(int argc, char** argv, const std::function<void()>& main);

// Reports a run-time error that reached the runtime: a message box titled
// with App.Title, and a line on standard error.
void ReportRuntimeError(const RuntimeError& error);

}  // namespace lukora
