#pragma once
// Which control class builds a record: by its class code, or for an
// external control by its ProgID.
#include "description/Model.h"
#include "runtime/qt/controls/ControlClasses.h"

namespace lukora::qt {

// Raises BuildProblem for a class or ProgID the runtime does not build.
ControlFactory FindFactory(const description::Record& record);

}  // namespace lukora::qt
