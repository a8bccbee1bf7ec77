// File > Exit, Help > About, and closing every window with the main window.
#include "about/frmAbout.h"
#include "picker/frmMain.h"

namespace lukora {

void frmMain::mnuHelpAbout_Click() { DefaultInstance<frmAbout>()->Show(1, *this); }

void frmMain::mnuFileExit_Click() {
  // Keeps the instance alive while its window goes.
  const auto self = shared_from_this();
  Global::Unload(*this);
}

void frmMain::Form_Unload(Integer& /*Cancel*/) {
  // From the last window down to position 1, which keeps every position
  // valid; position 0 is this window once the splash has gone.
  Integer i = Global::Forms().Count() - 1;
  bool listedAfterAnother = false;
  while (i >= 1) {
    Form& other = Global::Forms().Item(i);
    // Unloaded before the splash had gone, this window stands at a later
    // position: it is going already and must not be unloaded again here.
    if (&other == this)
      listedAfterAnother = true;
    else
      Global::Unload(other);
    i = i - 1;
  }
  // In that case position 0 holds another window, which goes as well.
  if (listedAfterAnother) Global::Unload(Global::Forms().Item(0));
}

}  // namespace lukora
