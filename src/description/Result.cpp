/*
 * Joins an error's place and hex offset, each only when present, in front of its message.
 */
#include "description/Result.h"

#include "description/Hex.h"

namespace lukora::description {

std::string Error::ToString() const {
  std::string out;
  if (!place.empty()) out.append(place).append(": ");
  if (offset) out.append("at offset ").append(Hex(*offset)).append(": ");
  return out.append(message);
}

}  // namespace lukora::description
