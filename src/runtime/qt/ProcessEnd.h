#pragma once
// The end of the process through exit() with windows loaded. Qt calls
// exit(1) when the connection to the display breaks; the application object
// is never destroyed then, and the program's own variables that hold windows
// (MainForm) are destroyed after Qt's statics, whose widgets' teardown
// needs them. So as exit() begins, every loaded window is taken from its
// Form, without running a handler, and kept until the process is gone.
namespace lukora::qt {

// Arranges the above, once per process; RunProgram calls it once the
// application object stands.
void TakeWindowsAtProcessEnd();

}  // namespace lukora::qt
