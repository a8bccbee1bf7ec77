// The loaded windows, and the program's view of them (Global.Forms).
#include "runtime/LoadedForms.h"

#include <algorithm>
#include <string>

namespace lukora {

// A function-local static, created on first use and shared by every caller, FormsCollection
// included.
LoadedForms& LoadedForms::Instance() {
  static LoadedForms forms;
  return forms;
}

void LoadedForms::Add(std::shared_ptr<Form> form) {
  // A form already in the list is not added again, so it keeps its first position.
  if (!Contains(*form)) forms_.push_back(std::move(form));
}

void LoadedForms::Remove(const Form& form) {
  // Entries match by address, and removing a form that is not loaded does nothing.
  const auto it = std::find_if(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == &form; });
  if (it != forms_.end()) forms_.erase(it);
}

bool LoadedForms::Contains(const Form& form) const {
  return std::any_of(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == &form; });
}

Form* LoadedForms::At(size_t position) const {
  return position < forms_.size() ? forms_[position].get() : nullptr;
}

Integer FormsCollection::Count() const { return Integer(static_cast<int64_t>(LoadedForms::Instance().Count())); }

Form& FormsCollection::Item(Integer position) const {
  const int p = position.Value();
  // A negative position is caught before the size_t cast, and At gives nullptr past the end, so
  // both raise IndexOutOfBounds below; Forms(0) is the first loaded window.
  Form* form = p < 0 ? nullptr : LoadedForms::Instance().At(static_cast<size_t>(p));
  if (!form)
    throw RuntimeError(ErrorKind::IndexOutOfBounds,
                       "Forms(" + std::to_string(p) + ") with " + std::to_string(LoadedForms::Instance().Count()) +
                           " windows loaded");
  return *form;
}

FormsCollection Global::Forms() { return FormsCollection(); }

}  // namespace lukora
