// The Form's own members: its bindings, and its controls by name through the
// window built for it. Showing and painting are the window system's
// (runtime/qt/Windows.cpp).
#include "runtime/Forms.h"

#include "runtime/FormInternals.h"

namespace lukora {

// No window exists until the runtime attaches one, so a new form is not loaded.
Form::Form(std::string descriptionName) : descriptionName_(std::move(descriptionName)) {}

Form::~Form() = default;

// Loaded means FormInternals::AttachWindow has set a window that DetachWindow has not yet taken
// back.
bool Form::IsLoaded() const { return window_ != nullptr; }

// The window's own events use an empty control name. Each Bind call appends, so bindings keep
// their call order, and binding the same event again adds a second entry instead of replacing the
// first.
void Form::BindLoad(std::function<void()> handler) {
  bindings_.push_back({{}, Event::Load, Handler(std::in_place_type<PlainHandler>, std::move(handler))});
}

void Form::BindUnload(std::function<void(Integer& cancel)> handler) {
  bindings_.push_back({{}, Event::Unload, Handler(std::in_place_type<UnloadHandler>, std::move(handler))});
}

void Form::Bind(std::string control, Event event, std::function<void()> handler) {
  bindings_.push_back({std::move(control), event, Handler(std::in_place_type<PlainHandler>, std::move(handler))});
}

void Form::BindIndexed(std::string control, Event event, std::function<void(Integer index)> handler) {
  bindings_.push_back(
      {std::move(control), event, Handler(std::in_place_type<IndexedHandler>, std::move(handler))});
}

void Form::BindWithArgument(std::string control, Event event, std::function<void(const Variant& argument)> handler) {
  bindings_.push_back(
      {std::move(control), event, Handler(std::in_place_type<ArgumentHandler>, std::move(handler))});
}

// Checking window_ first makes an unloaded form raise MemberCallFailed with its name instead of
// dereferencing null.
lukora::Control& Form::FindControl(std::string_view name) const {
  if (!window_) throw RuntimeError(ErrorKind::MemberCallFailed, "window " + descriptionName_ + " is not loaded");
  if (lukora::Control* control = window_->FindControl(name)) return *control;
  throw RuntimeError(ErrorKind::MemberCallFailed,
                     "window " + descriptionName_ + " has no control " + std::string(name));
}

std::vector<lukora::Control*> Form::FindArray(std::string_view name) const {
  if (!window_) throw RuntimeError(ErrorKind::MemberCallFailed, "window " + descriptionName_ + " is not loaded");
  std::vector<lukora::Control*> members = window_->FindArray(name);
  // An empty result counts as an unknown array name. Gaps inside a non-empty array stay null and
  // raise IndexOutOfBounds later from ControlArray::Item.
  if (members.empty())
    throw RuntimeError(ErrorKind::MemberCallFailed,
                       "window " + descriptionName_ + " has no control array " + std::string(name));
  return members;
}

}  // namespace lukora
