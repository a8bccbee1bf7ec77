#pragma once
// The window's own record: caption, frame, icon, client size, font and
// start position.
#include "description/Model.h"

namespace lukora::qt {

class BuiltWindow;

// Applies the record's properties; the client size and font take effect at
// once, so that the controls built next see them.
void ApplyFormRecord(BuiltWindow& window, const description::Record& record);
// Gives the window its frame and size once its controls and menu stand.
void FinishWindowFrame(BuiltWindow& window);

}  // namespace lukora::qt
