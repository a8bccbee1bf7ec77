// The Form's own members: bindings, the attached window, controls by name.
#include "runtime/Forms.h"

#include "runtime/qt/Windows.h"

namespace lukora {

Form::Form(std::string descriptionName) : descriptionName_(std::move(descriptionName)) {}

Form::~Form() = default;

// Loaded means a window is attached; DetachWindow hands it out and leaves the form unloaded.
bool Form::IsLoaded() const { return window_ != nullptr; }

void Form::Show() { qt::ShowWindow(*this, nullptr, false); }

// modal must be exactly 0 or 1; any other value raises InvalidArgument before the window is
// touched, and only 1 shows the form modally over its owner.
void Form::Show(Long modal, Form& owner) {
  if (modal != 0 && modal != 1)
    throw RuntimeError(ErrorKind::InvalidArgument,
                       descriptionName_ + ".Show: modal " + std::to_string(modal.Value()) + " is not 0 or 1");
  qt::ShowWindow(*this, &owner, modal == 1);
}

void Form::Refresh() { qt::RepaintWindow(*this); }

// Assigning the unique_ptr destroys any window attached before, so a form holds at most one
// window.
void Form::AttachWindow(std::unique_ptr<FormWindow> window) { window_ = std::move(window); }

std::unique_ptr<FormWindow> Form::DetachWindow() { return std::move(window_); }

namespace {

// Value-initialised so that every handler slot a Bind method does not fill stays empty; each Bind
// method below fills one of plain, unload, indexed or withArgument.
Form::Binding MakeBinding(std::string control, Event event) {
  Form::Binding binding{};
  binding.control = std::move(control);
  binding.event = event;
  return binding;
}

}  // namespace

// Form events carry an empty control name. Bindings are only appended, so binding the same event
// twice keeps both entries.
void Form::BindLoad(std::function<void()> handler) {
  Binding binding = MakeBinding({}, Event::Load);
  binding.plain = std::move(handler);
  bindings_.push_back(std::move(binding));
}

void Form::BindUnload(std::function<void(Integer& cancel)> handler) {
  Binding binding = MakeBinding({}, Event::Unload);
  binding.unload = std::move(handler);
  bindings_.push_back(std::move(binding));
}

void Form::Bind(std::string control, Event event, std::function<void()> handler) {
  Binding binding = MakeBinding(std::move(control), event);
  binding.plain = std::move(handler);
  bindings_.push_back(std::move(binding));
}

void Form::BindIndexed(std::string control, Event event, std::function<void(Integer index)> handler) {
  Binding binding = MakeBinding(std::move(control), event);
  binding.indexed = std::move(handler);
  bindings_.push_back(std::move(binding));
}

void Form::BindWithArgument(std::string control, Event event, std::function<void(const Variant& argument)> handler) {
  Binding binding = MakeBinding(std::move(control), event);
  binding.withArgument = std::move(handler);
  bindings_.push_back(std::move(binding));
}

// Controls live in the attached window, so both lookups fail with MemberCallFailed while the form
// is not loaded, as well as when the name is not found.
lukora::Control& Form::FindControl(std::string_view name) const {
  if (!window_) throw RuntimeError(ErrorKind::MemberCallFailed, "window " + descriptionName_ + " is not loaded");
  if (lukora::Control* control = window_->FindControl(name)) return *control;
  throw RuntimeError(ErrorKind::MemberCallFailed,
                     "window " + descriptionName_ + " has no control " + std::string(name));
}

// An empty result from the window counts as no such array, so a vector returned from here is never
// empty.
std::vector<lukora::Control*> Form::FindArray(std::string_view name) const {
  if (!window_) throw RuntimeError(ErrorKind::MemberCallFailed, "window " + descriptionName_ + " is not loaded");
  std::vector<lukora::Control*> members = window_->FindArray(name);
  if (members.empty())
    throw RuntimeError(ErrorKind::MemberCallFailed,
                       "window " + descriptionName_ + " has no control array " + std::string(name));
  return members;
}

}  // namespace lukora
