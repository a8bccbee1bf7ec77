#pragma once
// The about dialog: product title, version, description, and a button that
// starts the system-information program found through the registry.
#include "runtime/Forms.h"
#include "runtime/Integer.h"
#include "runtime/Text.h"

namespace lukora {

class frmAbout : public Form {
public:
  frmAbout();

  // Finds the system-information program through the registry and starts
  // it; any failure on the way ends in a message. Never raises.
  void StartSysInfo();
  // Reads the value SubKeyRef of the key KeyName below KeyRoot into KeyVal:
  // a text as it stands, a 32-bit number as "&h" and hexadecimal digits,
  // any other type leaves KeyVal alone. True when the value was read; False,
  // with KeyVal empty, when the key or the value could not be read.
  bool GetKeyValue(Long& KeyRoot, Text& KeyName, Text& SubKeyRef, Text& KeyVal);

private:
  void Form_Load();
  void cmdSysInfo_Click();
  void cmdOK_Click();

  // The lookups, the file test and the start; false where the message is due.
  bool LocateAndStartSysInfo(Text& SysInfoPath);
};

}  // namespace lukora
