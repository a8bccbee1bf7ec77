#pragma once
// The program's start: the splash window, the main window loaded behind
// it, a hold of two seconds, then the main window.
#include <memory>

#include "picker/frmMain.h"

namespace lukora::Module1 {

// The main window, for the life of the process.
extern std::shared_ptr<frmMain> MainForm;

// Called once by the forms runtime when the process starts.
void Main();

}  // namespace lukora::Module1
