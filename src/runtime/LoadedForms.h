#pragma once
// The loaded windows in load order (Global.Forms). Each entry keeps its Form
// alive while it is loaded; unloading a window removes only its own entry,
// so the entries before it keep their positions.
#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/Forms.h"

namespace lukora {

class LoadedForms {
public:
  static LoadedForms& Instance();

  void Add(std::shared_ptr<Form> form);
  void Remove(const Form& form);
  bool Contains(const Form& form) const;
  size_t Count() const { return forms_.size(); }
  // nullptr outside 0..Count-1
  Form* At(size_t position) const;
  // A copy, so that a caller may unload while walking it.
  std::vector<std::shared_ptr<Form>> Snapshot() const { return forms_; }

private:
  std::vector<std::shared_ptr<Form>> forms_;
};

}  // namespace lukora
