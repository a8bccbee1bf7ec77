#pragma once
// Loading, unloading and showing windows, and the runtime's set-up; what the
// Form's members and Global's functions call. The functions a test may use
// are marked.
#include <QWidget>

#include "runtime/Forms.h"

namespace lukora::qt {

// Shows the window, loading it first if need be: modeless (a shown window
// is just raised), or modal, returning once it is no longer shown.
void ShowWindow(Form& form, Form* owner, bool modal);
void RepaintWindow(Form& form);

// Destroys the loaded window at once, running no handler, and drops it from
// the loaded windows.
void DestroyWindow(Form& form);

// --- for the program's entry and for tests

// Sets up a running QApplication for the runtime: font substitutions, the
// default font, the style, focus tracking. RunProgram calls it; a test that
// makes its own QApplication calls it once.
void InstallRuntime();
// Destroys every loaded window without running handlers, and deletes what
// waits for deletion (the end of the process, a test's tear-down).
void DestroyAllWindows();
// The top-level widget of a loaded window (to grab it, to find its widgets
// by object name: the control's name, "cobLoto6Like(3)"); null when the
// window is not loaded.
QWidget* WindowWidgetOf(const Form& form);

}  // namespace lukora::qt
