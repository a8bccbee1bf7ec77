#pragma once
#include "runtime/Integer.h"
#include "runtime/Text.h"

namespace lukora {

// The application object: title and version, fixed when the program is built.
struct Application {
  Text Title;
  Integer Major;
  Integer Minor;
  Integer Revision;
};

namespace Global {
const Application& App();
}  // namespace Global

}  // namespace lukora
