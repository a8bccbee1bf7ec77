#include "runtime/qt/Properties.h"

#include <cstdio>

namespace lukora::qt {

std::string PropertyIdText(uint8_t id) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", id);
  return text;
}

}  // namespace lukora::qt
