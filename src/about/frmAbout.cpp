#include "about/frmAbout.h"

#include "shared/VersionText.h"

namespace lukora {

frmAbout::frmAbout() : Form("frmAbout") {
  BindLoad([this] { Form_Load(); });
  Bind("cmdOK", Event::Click, [this] { cmdOK_Click(); });
  Bind("cmdSysInfo", Event::Click, [this] { cmdSysInfo_Click(); });
}

void frmAbout::Form_Load() { ShowTitleAndVersion(*this, kAboutVersionLabels); }

void frmAbout::cmdOK_Click() {
  // Keeps the instance alive while its window goes.
  const auto self = shared_from_this();
  Global::Unload(*this);
}

}  // namespace lukora
