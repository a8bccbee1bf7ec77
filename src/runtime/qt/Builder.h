#pragma once
// Builds a window from its description. One recursive step per control, in
// a fixed order: create the widget, apply the stored properties, build the
// children, finish. The window's own record comes first, the menu after the
// controls, the frame and the focus order last.
#include <memory>
#include <string>

#include "description/Model.h"
#include "runtime/qt/BuiltWindow.h"

namespace lukora::qt {

// Raises BuildProblem naming the control and why; nothing of the window
// remains then.
std::unique_ptr<BuiltWindow> BuildWindow(const std::string& formName, const description::Description& description);

}  // namespace lukora::qt
