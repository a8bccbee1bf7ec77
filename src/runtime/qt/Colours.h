#pragma once
// Stored colours: 0x00BBGGRR, or 0x800000nn for the system colour nn,
// which is taken from the application's palette.
#include <QColor>

#include "description/Model.h"

namespace lukora::qt {

// The colour; raises BuildProblem for a system colour index the runtime
// does not know.
QColor ToQColor(description::Colour colour);

// The class defaults of the controls that store no colour.
inline constexpr description::Colour kButtonFace{0x8000000F};
inline constexpr description::Colour kButtonText{0x80000012};
inline constexpr description::Colour kWindowBackground{0x80000005};
inline constexpr description::Colour kWindowText{0x80000008};

}  // namespace lukora::qt
