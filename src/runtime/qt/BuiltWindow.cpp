#include "runtime/qt/BuiltWindow.h"

#include <QCoreApplication>
#include <algorithm>

#include "runtime/qt/FocusTracker.h"
#include "runtime/qt/Handlers.h"
#include "runtime/qt/Names.h"

namespace lukora::qt {
namespace {

bool HasHandlerOfShape(const Form::Binding& binding, const BuiltControl& control, EventShape shape) {
  if (control.IsArrayMember()) return shape == EventShape::Plain && binding.indexed != nullptr;
  if (shape == EventShape::WithArgument) return binding.withArgument != nullptr;
  return binding.plain != nullptr;
}

const char* ExpectedHandler(const BuiltControl& control, EventShape shape) {
  if (control.IsArrayMember())
    return shape == EventShape::Plain ? "an indexed handler (the member's index)"
                                      : "a handler the runtime cannot call for an array member";
  return shape == EventShape::WithArgument ? "a handler that takes one argument" : "a handler without arguments";
}

}  // namespace

BuiltWindow::BuiltWindow(std::string formName)
    : formName_(std::move(formName)), widget_(std::make_unique<WindowWidget>()) {
  widget_->setObjectName(QString::fromStdString(formName_));
}

BuiltWindow::~BuiltWindow() {
  loaded_ = false;
  FocusTracker::Instance().Forget(this);
  if (modalLoop_) modalLoop_->quit();
  if (!QCoreApplication::instance()) {
    // The application is gone (the end of the process): its widgets cannot be.
    (void)widget_.release();
    return;
  }
  // The widgets go first: whatever they signal while going finds the
  // controls still there, refusing calls and raising nothing.
  widget_.reset();
  controls_.clear();
}

lukora::Control* BuiltWindow::FindControl(std::string_view name) const {
  for (const auto& c : controls_)
    if (!c->IsArrayMember() && SameName(c->ControlName(), name)) return &c->Api();
  return nullptr;
}

std::vector<lukora::Control*> BuiltWindow::FindArray(std::string_view name) const {
  std::vector<lukora::Control*> members;
  for (const auto& c : controls_) {
    if (!c->IsArrayMember() || !SameName(c->ControlName(), name)) continue;
    const auto index = static_cast<size_t>(c->ArrayIndex());
    if (members.size() <= index) members.resize(index + 1, nullptr);
    members[index] = &c->Api();
  }
  return members;
}

BuiltControl& BuiltWindow::Add(std::unique_ptr<BuiltControl> control) {
  for (const auto& c : controls_) {
    if (!SameName(c->ControlName(), control->ControlName())) continue;
    if (!c->IsArrayMember() || !control->IsArrayMember())
      throw BuildProblem("the name " + control->ControlName() + " is taken by another control");
    if (c->ArrayIndex() == control->ArrayIndex())
      throw BuildProblem("the array member " + control->DisplayName() + " is stored twice");
  }
  controls_.push_back(std::move(control));
  return *controls_.back();
}

BuiltControl* BuiltWindow::FindByDisplayName(std::string_view displayName) const {
  for (const auto& c : controls_)
    if (SameName(c->DisplayName(), displayName)) return c.get();
  return nullptr;
}

void BuiltWindow::SetDefaultButton(QPushButton* button) {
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
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const BuiltControl* a, const BuiltControl* b) { return *a->TabIndex() < *b->TabIndex(); });
  std::vector<QWidget*> widgets;
  for (const BuiltControl* c : ordered) widgets.push_back(c->FocusWidget());
  widget_->SetFocusOrder(std::move(widgets));
}

void BuiltWindow::Bind(const std::shared_ptr<Form>& form) {
  for (const Form::Binding& binding : form->Bindings()) {
    const std::string handler = (binding.control.empty() ? "Form" : binding.control) + "_" + EventName(binding.event);
    if (binding.control.empty()) {
      const bool fits = (binding.event == Event::Load && binding.plain) ||
                        (binding.event == Event::Unload && binding.unload);
      if (!fits) throw BuildProblem("handler " + handler + ": the window raises no such event");
      continue;
    }
    const BuiltControl* control = nullptr;
    for (const auto& c : controls_)
      if (SameName(c->ControlName(), binding.control)) control = c.get();
    if (!control)
      throw BuildProblem("handler " + handler + ": the description has no control " + binding.control);
    const EventShape shape = control->Raises(binding.event);
    if (shape == EventShape::NotRaised)
      throw BuildProblem("handler " + handler + ": " + control->ControlName() + " raises no " +
                         EventName(binding.event));
    if (!HasHandlerOfShape(binding, *control, shape))
      throw BuildProblem("handler " + handler + ": " + control->ControlName() + " needs " +
                         ExpectedHandler(*control, shape));
  }
  form_ = form;
  for (const auto& c : controls_)
    if (QWidget* focus = c->FocusWidget()) FocusTracker::Instance().Register(focus, this, c.get());
}

const Form::Binding* BuiltWindow::FindBinding(const std::string& control, Event event) const {
  const std::shared_ptr<Form> form = form_.lock();
  if (!form) return nullptr;
  for (const Form::Binding& b : form->Bindings())
    if (b.event == event && !b.control.empty() && SameName(b.control, control)) return &b;
  return nullptr;
}

void BuiltWindow::Raise(const BuiltControl& control, Event event, const Variant& argument) {
  if (!loaded_) return;
  const std::shared_ptr<Form> form = form_.lock();
  const Form::Binding* binding = FindBinding(control.ControlName(), event);
  if (!form || !binding) return;
  const int index = control.ArrayIndex();
  DispatchHandler(*form, [binding, index, &argument] {
    if (binding->indexed)
      binding->indexed(Integer(index));
    else if (binding->withArgument)
      binding->withArgument(argument);
    else if (binding->plain)
      binding->plain();
  });
}

void BuiltWindow::MarkUnloaded() {
  loaded_ = false;
  FocusTracker::Instance().Forget(this);
}

BuiltWindow& BuiltWindowOf(const Form& form) {
  auto* window = dynamic_cast<BuiltWindow*>(form.Window());
  if (!window)
    throw RuntimeError(ErrorKind::MemberCallFailed, "window " + form.DescriptionName() + " is not loaded");
  return *window;
}

}  // namespace lukora::qt
