/*
 * Gives built controls their display name, with the member's index in parentheses, and the load
 * check their calls run first.
 */
#include "runtime/qt/BuiltControl.h"

#include "runtime/qt/BuiltWindow.h"

namespace lukora::qt {

BuiltControl::BuiltControl(BuiltWindow& window, const description::Record& record)
    : window_(window), name_(record.name), index_(record.isArrayMember ? record.arrayIndex : -1) {}

std::string BuiltControl::DisplayName() const {
  if (index_ < 0) return name_;
  return name_ + "(" + std::to_string(index_) + ")";
}

void BuiltControl::CheckLoaded() const {
  if (!window_.IsLoaded())
    throw RuntimeError(ErrorKind::MemberCallFailed,
                       DisplayName() + ": its window " + window_.FormName() + " is not loaded");
}

}  // namespace lukora::qt
