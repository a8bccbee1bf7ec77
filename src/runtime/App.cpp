#include "runtime/App.h"

// The version comes from the project's version in the build files.
#if !defined(LUKORA_VERSION_MAJOR) || !defined(LUKORA_VERSION_MINOR) || !defined(LUKORA_VERSION_PATCH)
#error "LUKORA_VERSION_MAJOR, _MINOR and _PATCH must be defined by the build"
#endif

namespace lukora::Global {

const Application& App() {
  static const Application app{u"Lukora", LUKORA_VERSION_MAJOR, LUKORA_VERSION_MINOR, LUKORA_VERSION_PATCH};
  return app;
}

}  // namespace lukora::Global
