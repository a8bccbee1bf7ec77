/*
 * Holds a built window's controls and connects them to the program's Form. While building, Add
 * rejects taken names. Bind then checks each of the form's handlers against the shape of its
 * control's event, keeps it on every matching control, keeps a weak reference to the form and
 * registers focus widgets with FocusTracker. Raise calls a kept handler through DispatchHandler,
 * but only while the window is loaded and the form still exists. Unloading clears the loaded flag
 * and forgets the window in the tracker.
 */
#include "runtime/qt/BuiltWindow.h"

#include <QCoreApplication>
#include <algorithm>
#include <variant>

#include "runtime/qt/FocusTracker.h"
#include "runtime/qt/Handlers.h"
#include "runtime/qt/Names.h"

namespace lukora::qt {
namespace {

// An array member accepts only an IndexedHandler, and only for a Plain event, so binding a
// WithArgument event of an array member always fails.
bool HasHandlerOfShape(const Handler& handler, const BuiltControl& control, EventShape shape) {
  if (control.IsArrayMember())
    return shape == EventShape::Plain && std::holds_alternative<IndexedHandler>(handler);
  if (shape == EventShape::WithArgument) return std::holds_alternative<ArgumentHandler>(handler);
  return std::holds_alternative<PlainHandler>(handler);
}

// The wording follows the cases of HasHandlerOfShape one for one.
const char* ExpectedHandler(const BuiltControl& control, EventShape shape) {
  if (control.IsArrayMember())
    return shape == EventShape::Plain ? "an indexed handler (the member's index)"
                                      : "a handler the runtime cannot call for an array member";
  return shape == EventShape::WithArgument ? "a handler that takes one argument" : "a handler without arguments";
}

// A control's handler in the shape Bind checked it has.
void CallControlHandler(const Handler& handler, Integer index, const Variant& argument) {
  // Only one alternative matches. A handler of any other alternative calls nothing, which Bind's
  // shape check keeps from happening for controls.
  if (const auto* plain = std::get_if<PlainHandler>(&handler))
    (*plain)();
  else if (const auto* indexed = std::get_if<IndexedHandler>(&handler))
    (*indexed)(index);
  else if (const auto* withArgument = std::get_if<ArgumentHandler>(&handler))
    (*withArgument)(argument);
}

}  // namespace

BuiltWindow::BuiltWindow(std::string formName)
    : formName_(std::move(formName)), widget_(std::make_unique<WindowWidget>()) {
  widget_->setObjectName(QString::fromStdString(formName_));
}

BuiltWindow::~BuiltWindow() {
  // Cleared first, so controls refuse calls and Raise returns at once during the teardown below.
  loaded_ = false;
  FocusTracker::Instance().Forget(this);
  // Ends a modal loop still running for this window, so whoever waits in it returns.
  if (modalLoop_) modalLoop_->quit();
  if (!QCoreApplication::instance()) {
    // The application is gone (the end of the process): its widgets cannot be.
    (void)widget_.release();
    return;
  }
  // The widgets go first: whatever they signal while going finds the
  // controls still there, refusing calls and raising nothing.
  widget_.reset();
  // The controls are destroyed only after the widgets.
  controls_.clear();
}

lukora::Control* BuiltWindow::FindControl(std::string_view name) const {
  // Array members are skipped, so a name used for a control array gives null here and is found
  // through FindArray.
  for (const auto& c : controls_)
    if (!c->IsArrayMember() && SameName(c->ControlName(), name)) return &c->Api();
  return nullptr;
}

std::vector<lukora::Control*> BuiltWindow::FindArray(std::string_view name) const {
  std::vector<lukora::Control*> members;
  for (const auto& c : controls_) {
    if (!c->IsArrayMember() || !SameName(c->ControlName(), name)) continue;
    const auto index = static_cast<size_t>(c->ArrayIndex());
    // Members with indexes 0 and 3 give a vector of size 4 with null at 1 and 2.
    if (members.size() <= index) members.resize(index + 1, nullptr);
    members[index] = &c->Api();
  }
  return members;
}

BuiltControl& BuiltWindow::Add(std::unique_ptr<BuiltControl> control) {
  for (const auto& c : controls_) {
    if (!SameName(c->ControlName(), control->ControlName())) continue;
    // The same name is allowed only when both are array members with different indexes; a lone
    // Label1 and a member Label1(0) conflict.
    if (!c->IsArrayMember() || !control->IsArrayMember())
      throw BuildProblem("the name " + control->ControlName() + " is taken by another control");
    if (c->ArrayIndex() == control->ArrayIndex())
      throw BuildProblem("the array member " + control->DisplayName() + " is stored twice");
  }
  controls_.push_back(std::move(control));
  return *controls_.back();
}

BuiltControl* BuiltWindow::FindByDisplayName(std::string_view displayName) const {
  // The display name carries the index, so "Frame1(2)" matches only that member.
  for (const auto& c : controls_)
    if (SameName(c->DisplayName(), displayName)) return c.get();
  return nullptr;
}

void BuiltWindow::SetDefaultButton(QPushButton* button) {
  // Checked before setting, so a second default button fails the build instead of replacing the
  // first.
  if (widget_->DefaultButton()) throw BuildProblem("the window has a default button already");
  widget_->SetDefaultButton(button);
}

void BuiltWindow::SetCancelButton(QPushButton* button) {
  if (widget_->CancelButton()) throw BuildProblem("the window has a cancel button already");
  widget_->SetCancelButton(button);
}

void BuiltWindow::ArrangeFocusOrder() {
  std::vector<const BuiltControl*> ordered;
  for (const auto& c : controls_)
    if (c->FocusWidget() && c->TabIndex()) ordered.push_back(c.get());
  // A stable sort keeps build order for equal tab indexes: two controls both at 2 stay in the
  // order they were built.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const BuiltControl* a, const BuiltControl* b) { return *a->TabIndex() < *b->TabIndex(); });
  std::vector<QWidget*> widgets;
  for (const BuiltControl* c : ordered) widgets.push_back(c->FocusWidget());
  widget_->SetFocusOrder(std::move(widgets));
}

void BuiltWindow::Bind(const std::shared_ptr<Form>& form) {
  for (const FormBinding& binding : FormInternals::Bindings(*form)) {
    // An empty control name means the window itself, so its handlers are named "Form_" followed by
    // the event's name.
    const std::string handler = (binding.control.empty() ? "Form" : binding.control) + "_" + EventName(binding.event);
    if (binding.control.empty())
      BindToWindow(binding, handler);
    else
      BindToControls(binding, handler);
  }
  // Reached only when every binding passed its checks; a failed Bind keeps no form, so Raise calls
  // nothing.
  form_ = form;
  // Focus widgets are registered only after the bindings succeed.
  for (const auto& c : controls_)
    if (QWidget* focus = c->FocusWidget()) FocusTracker::Instance().Register(focus, this, c.get());
}

void BuiltWindow::BindToWindow(const FormBinding& binding, const std::string& handler) {
  const auto* load = std::get_if<PlainHandler>(&binding.handler);
  const auto* unload = std::get_if<UnloadHandler>(&binding.handler);
  if (binding.event == Event::Load && load) {
    // As with KeepHandler, the first handler bound for the event is the one kept.
    if (!load_) load_ = *load;
  } else if (binding.event == Event::Unload && unload) {
    if (!unload_) unload_ = *unload;
  } else {
    // The window takes only a PlainHandler for Load and an UnloadHandler for Unload; any other
    // event, or a handler of the wrong shape, fails.
    throw BuildProblem("handler " + handler + ": the window raises no such event");
  }
}

void BuiltWindow::BindToControls(const FormBinding& binding, const std::string& handler) {
  bool found = false;
  // Every control of the name is visited, so each member of a control array is checked and
  // receives the handler.
  for (const auto& c : controls_) {
    if (!SameName(c->ControlName(), binding.control)) continue;
    found = true;
    const EventShape shape = c->Raises(binding.event);
    if (shape == EventShape::NotRaised)
      throw BuildProblem("handler " + handler + ": " + c->ControlName() + " raises no " + EventName(binding.event));
    if (!HasHandlerOfShape(binding.handler, *c, shape))
      throw BuildProblem("handler " + handler + ": " + c->ControlName() + " needs " + ExpectedHandler(*c, shape));
    c->KeepHandler(binding.event, binding.handler);
  }
  if (!found) throw BuildProblem("handler " + handler + ": the description has no control " + binding.control);
}

void BuiltWindow::Raise(const BuiltControl& control, Event event, const Variant& argument) {
  // Nothing is raised once the window is unloaded, when the event has no handler, or when the form
  // has expired.
  if (!loaded_) return;
  const Handler* handler = control.BoundHandler(event);
  if (!handler) return;
  const std::shared_ptr<Form> form = form_.lock();
  if (!form) return;
  // The handler stays where it is while it runs: a window unloaded by its
  // own handler is deleted only once the event that called it is done.
  const Integer index(control.ArrayIndex());
  // A control of its own passes index -1, which only an IndexedHandler would receive; Bind gives
  // those only to array members.
  DispatchHandler(*form, [handler, index, &argument] { CallControlHandler(*handler, index, argument); });
}

void BuiltWindow::MarkUnloaded() {
  // Same first steps as the destructor, but the widgets and controls stay until the window is
  // deleted.
  loaded_ = false;
  FocusTracker::Instance().Forget(this);
}

BuiltWindow& BuiltWindowOf(const Form& form) {
  // A form with no window and a form whose window is of another type both give null here and are
  // reported as not loaded.
  auto* window = dynamic_cast<BuiltWindow*>(FormInternals::Window(form));
  if (!window)
    throw RuntimeError(ErrorKind::MemberCallFailed, "window " + form.DescriptionName() + " is not loaded");
  return *window;
}

}  // namespace lukora::qt
