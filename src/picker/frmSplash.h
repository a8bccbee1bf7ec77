#pragma once
// The splash window shown while the main window loads.
#include "runtime/Forms.h"

namespace lukora {

class frmSplash : public Form {
public:
  frmSplash();

private:
  void Form_Load();
};

}  // namespace lukora
