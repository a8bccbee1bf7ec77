#include "runtime/qt/Names.h"

#include <algorithm>

#include "runtime/Forms.h"

namespace lukora::qt {

bool SameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

const char* EventName(Event event) {
  switch (event) {
    case Event::Click: return "Click";
    case Event::LostFocus: return "LostFocus";
    case Event::Load: return "Load";
    case Event::Unload: return "Unload";
  }
  return "?";
}

}  // namespace lukora::qt
