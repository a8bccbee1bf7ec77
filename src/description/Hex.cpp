/*
 * Formats numbers as upper-case hex with a 0x prefix for messages. Each number goes through
 * snprintf into a stack buffer that is large enough for its widest output.
 */
#include "description/Hex.h"

#include <cstdio>

namespace lukora::description {

std::string Hex(uint64_t value) {
  char buf[24];
  // No padding, so zero prints as "0x0"; the widest value needs 19 bytes with the terminator.
  std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(value));
  return buf;
}

std::string HexByte(uint8_t value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(value));
  return buf;
}

std::string HexWord(uint32_t value) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(value));
  return buf;
}

}  // namespace lukora::description
