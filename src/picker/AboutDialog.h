#pragma once
// The about dialog's one instance: empty until the first Help > About
// creates it, then kept for the rest of the process.
#include <memory>

#include "about/frmAbout.h"

namespace lukora {

extern std::shared_ptr<frmAbout> AboutDialog;

}  // namespace lukora
