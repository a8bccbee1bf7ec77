#pragma once
// Names of controls compare without regard to ASCII case, as the program's
// language does.
#include <string_view>

#include "runtime/Forms.h"

namespace lukora::qt {

bool SameName(std::string_view a, std::string_view b);
const char* EventName(Event event);

}  // namespace lukora::qt
