/*
 * Builds the main window by binding the load and unload handlers, and each named control's event,
 * to its frmMain procedure. Indexed bindings pass the index of the control-array member that
 * fired. sstRoot's click passes its Variant argument. Every lambda captures this, so it calls the
 * instance that bound it.
 */
#include "picker/frmMain.h"

namespace lukora {

frmMain::frmMain() : Form("frmMain") {
  BindLoad([this] { Form_Load(); });
  BindUnload([this](Integer& cancel) { Form_Unload(cancel); });
  BindWithArgument("sstRoot", Event::Click,
                   [this](const Variant& previousTab) { sstRoot_Click(previousTab); });
  BindIndexed("cobLoto6Like", Event::LostFocus,
              [this](Integer index) { cobLoto6Like_LostFocus(index); });
  BindIndexed("cobLoto5Like", Event::LostFocus,
              [this](Integer index) { cobLoto5Like_LostFocus(index); });
  Bind("cmdChooseLoto6", Event::Click, [this] { cmdChooseLoto6_Click(); });
  Bind("cmdChooseLoto5", Event::Click, [this] { cmdChooseLoto5_Click(); });
  Bind("cmdChooseNum4", Event::Click, [this] { cmdChooseNum4_Click(); });
  Bind("cmdChooseNum3", Event::Click, [this] { cmdChooseNum3_Click(); });
  Bind("mnuFileExit", Event::Click, [this] { mnuFileExit_Click(); });
  Bind("mnuHelpAbout", Event::Click, [this] { mnuHelpAbout_Click(); });
}

}  // namespace lukora
