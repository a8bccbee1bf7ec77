#pragma once
// A working array of whole numbers with fixed bounds, as the draws and the
// favourites rebuilds keep them: every slot starts at 0, and an index
// outside the bounds raises IndexOutOfBounds.
#include <string>
#include <vector>

#include "runtime/Integer.h"
#include "runtime/RuntimeError.h"

namespace lukora {

class WorkingArray {
public:
  WorkingArray(Integer lower, Integer upper)
      : lower_(lower), upper_(upper),
        slots_(upper >= lower ? static_cast<size_t>(upper.Value() - lower.Value() + 1) : 0) {}

  Integer& operator()(Integer index) {
    if (index < lower_ || index > upper_)
      throw RuntimeError(ErrorKind::IndexOutOfBounds,
                         "slot " + std::to_string(index.Value()) + " of " +
                             std::to_string(lower_.Value()) + " to " + std::to_string(upper_.Value()));
    return slots_[static_cast<size_t>(index.Value() - lower_.Value())];
  }

private:
  Integer lower_;
  Integer upper_;
  std::vector<Integer> slots_;
};

}  // namespace lukora
