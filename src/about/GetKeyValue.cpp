// Reading one registry value as text, through the registry's
// system-code-page functions.
#include <cstdint>
#include <optional>
#include <string>

#include "about/frmAbout.h"
#include "codepage/Cp932.h"
#include "platform/Registry.h"
#include "runtime/Numbers.h"

namespace lukora {
namespace {

constexpr Long kBufferSize = 1024;

// Closes the key on every way out of GetKeyValue, an error included. A key
// that was never opened holds 0, and closing it does nothing.
class KeyCloser {
public:
  explicit KeyCloser(platform::HKEY& key) : key_(key) {}
  ~KeyCloser() { platform::RegCloseKey(key_); }
  KeyCloser(const KeyCloser&) = delete;
  KeyCloser& operator=(const KeyCloser&) = delete;

private:
  platform::HKEY& key_;
};

// A text as the system-code-page functions take it; nothing when the text
// holds a character that code page 932 lacks, which no key or value can be
// named with.
std::optional<std::string> SystemCodePage(const Text& text) {
  return codepage::EncodeCp932(text);
}

}  // namespace

bool frmAbout::GetKeyValue(Long& KeyRoot, Text& KeyName, Text& SubKeyRef, Text& KeyVal) {
  platform::HKEY hKey = 0;
  KeyCloser closer(hKey);

  // Read rights only: nothing is written, and asking for write rights as
  // well would make the open fail for every account that may read the key
  // but not change it.
  const std::optional<std::string> keyName = SystemCodePage(KeyName);
  if (!keyName || platform::RegOpenKeyExA(KeyRoot.Value(), keyName->c_str(), 0,
                                          platform::KEY_READ, &hKey) != platform::ERROR_SUCCESS) {
    KeyVal.clear();
    return false;
  }

  // The data buffer: 1024 characters of code 0, handed over as 1024 zero bytes.
  std::string data = SystemCodePage(RepeatChar(kBufferSize, 0)).value();
  uint32_t dataSize = static_cast<uint32_t>(data.size());
  uint32_t valueType = 0;
  const std::optional<std::string> valueName = SystemCodePage(SubKeyRef);
  if (!valueName ||
      platform::RegQueryValueExA(hKey, valueName->c_str(), nullptr, &valueType,
                                 reinterpret_cast<uint8_t*>(data.data()),
                                 &dataSize) != platform::ERROR_SUCCESS) {
    KeyVal.clear();
    return false;
  }

  // Back to text, each double-byte character one character and each zero
  // byte one character of code 0; keep what stands before the first of
  // those. A buffer without any zero raises InvalidArgument here.
  Text working = codepage::DecodeCp932Lossy(data);
  working = LeftText(working, FindText(1, working, CodeChar(0)) - 1);

  if (valueType == platform::REG_SZ) {
    KeyVal = working;
  } else if (valueType == platform::REG_DWORD) {
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(data[i])); };
    const uint32_t number = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    KeyVal = FormatText(u"&h" + HexText(Long(static_cast<int32_t>(number))));
  }
  return true;
}

}  // namespace lukora
