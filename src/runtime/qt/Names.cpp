/*
 * Gives each Event the name that handler names spell; a value outside the switch gives "?".
 */
#include "runtime/qt/Names.h"

#include "runtime/Forms.h"

namespace lukora::qt {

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
