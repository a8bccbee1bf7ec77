#pragma once
// The window's own record: caption, frame, icon, client size, font and
// start position.
#include <Qt>

#include "description/Model.h"

namespace lukora::qt {

class BuiltWindow;
struct WindowSettings;

// Applies the record's properties; the client size and font take effect at
// once, so that the controls built next see them.
void ApplyFormRecord(BuiltWindow& window, const description::Record& record);

// Gives the window its frame and size once its controls and menu stand.
void FinishWindowFrame(BuiltWindow& window);
// The window system's flags for the window: its type, and on its title bar
// the buttons its record grants and no others. A window shown over an owner
// is a dialog (kept above its owner, transient for it); a window without a
// title bar that its record keeps off the task bar is a splash screen.
Qt::WindowFlags FrameFlags(const WindowSettings& settings, bool owned);

}  // namespace lukora::qt
