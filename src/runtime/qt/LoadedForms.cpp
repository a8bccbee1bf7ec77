/*
 * Holds a shared_ptr to each loaded form in the order it was added, which keeps the form alive
 * while it is loaded. Add ignores a form already held, Remove drops the entry at the same address,
 * and At gives null past the end.
 */
#include "runtime/qt/LoadedForms.h"

#include <algorithm>

namespace lukora::qt {

LoadedForms& LoadedForms::Instance() {
  static LoadedForms forms;
  return forms;
}

void LoadedForms::Add(std::shared_ptr<Form> form) {
  if (!Contains(*form)) forms_.push_back(std::move(form));
}

void LoadedForms::Remove(const Form& form) {
  const auto it = std::find_if(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == &form; });
  if (it != forms_.end()) forms_.erase(it);
}

bool LoadedForms::Contains(const Form& form) const {
  return std::any_of(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == &form; });
}

Form* LoadedForms::At(size_t position) const {
  return position < forms_.size() ? forms_[position].get() : nullptr;
}

}  // namespace lukora::qt
