#pragma once
// A window without a caption has no name on the window system. Qt names an
// untitled window after the application ("lukora"), which a task list or a
// window switcher would show; on X11 the name is emptied after Qt made it.
class QWidget;

namespace lukora::qt {

// Empties the X11 window's WM_NAME and _NET_WM_NAME; does nothing on another
// platform or for a window whose native window does not exist yet.
void ClearWindowName(QWidget& widget);

}  // namespace lukora::qt
