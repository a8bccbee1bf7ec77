/*
 * Raises Overflow for a value outside a signed range of the given width. Both overloads format the
 * value as text first, so an unsigned value above the int64_t range prints exactly.
 */
#include "runtime/Integer.h"

#include <string>

namespace lukora {
namespace {

[[noreturn]] void Raise(const std::string& value, int bits) {
  // For bits 16, max is 32767 and the range shown is -32768..32767.
  const int64_t max = (int64_t{1} << (bits - 1)) - 1;
  throw RuntimeError(ErrorKind::Overflow, value + " does not fit in a signed " + std::to_string(bits) +
                                              "-bit number (" + std::to_string(-max - 1) + ".." +
                                              std::to_string(max) + ")");
}

}  // namespace

void RaiseOutOfRange(int64_t value, int bits) { Raise(std::to_string(value), bits); }
void RaiseOutOfRange(uint64_t value, int bits) { Raise(std::to_string(value), bits); }

}  // namespace lukora
