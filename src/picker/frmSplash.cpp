/*
 * Splash window whose load handler shows the program's title and version in its labels.
 */
#include "picker/frmSplash.h"

#include "shared/VersionText.h"

namespace lukora {

frmSplash::frmSplash() : Form("frmSplash") { BindLoad([this] { Form_Load(); }); }

void frmSplash::Form_Load() { ShowTitleAndVersion(*this, kSplashVersionLabels); }

}  // namespace lukora
