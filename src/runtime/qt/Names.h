#pragma once
// Names of controls compare without regard to ASCII case, as the program's
// language does: by the description's own rule (SameName), so that the
// runtime finds a control by the name the description checked. Events are
// named as handler names spell them ("Click" in cmdOK_Click).
#include "description/Rules.h"
#include "runtime/Forms.h"

namespace lukora::qt {

using description::SameName;
const char* EventName(Event event);

}  // namespace lukora::qt
