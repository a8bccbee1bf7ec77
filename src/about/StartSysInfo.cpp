// The system-information button: the program is looked up in two registry
// values and started; when it cannot be, one message says so.
#include <exception>

#include "about/frmAbout.h"
#include "platform/Registry.h"
#include "runtime/Files.h"

namespace lukora {
namespace {

// Holds the full path of the program file.
constexpr TextView kInfoKey = u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr TextView kInfoValue = u"PATH";
// Holds the folder of the program file.
constexpr TextView kLocationKey = u"SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr TextView kLocationValue = u"MSINFO";
constexpr TextView kProgramFile = u"\\MSINFO32.EXE";
constexpr Integer kNormalFocus = 1;
constexpr TextView kUnavailable = u"現時点ではｼｽﾃﾑ情報を使用できません";

}  // namespace

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() {
  Text SysInfoPath;
  try {
    if (LocateAndStartSysInfo(SysInfoPath)) return;
  } catch (const std::exception&) {
    // Whatever failed on the way, the user gets the message below.
  }
  ShowMessage(Text(kUnavailable), 0);
}

bool frmAbout::LocateAndStartSysInfo(Text& SysInfoPath) {
  // GetKeyValue takes its arguments by reference: each lookup gets fresh
  // copies of the constants.
  auto lookUp = [&](TextView key, TextView value) {
    Long root = platform::HKEY_LOCAL_MACHINE;
    Text keyName(key);
    Text valueName(value);
    return GetKeyValue(root, keyName, valueName, SysInfoPath);
  };

  // The first value names the program itself and is started as it stands.
  if (!lookUp(kInfoKey, kInfoValue)) {
    // The second names its folder, where the file must be present.
    if (!lookUp(kLocationKey, kLocationValue)) return false;
    if (FindFile(SysInfoPath + Text(kProgramFile), 0).empty()) return false;
    SysInfoPath += kProgramFile;
  }
  StartProgram(SysInfoPath, kNormalFocus);
  return true;
}

}  // namespace lukora
