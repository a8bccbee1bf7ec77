#pragma once
// Registry files of a test's own, written into a temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Registry.h"
#include "../support/TempFolder.h"

namespace lukora::test {

// Points HKEY_LOCAL_MACHINE at a registry file of the test's own.
class RegistryTest : public ::testing::Test {
protected:
  void TearDown() override { platform::SetRegistryFile(""); }

  // body: the lines after the header, in UTF-8.
  void UseRegistry(const std::string& body, const std::string& header = "Windows Registry Editor Version 5.00") {
    platform::SetRegistryFile(folder_.Write("registry.reg", header + "\r\n\r\n" + body).string());
  }

  // The handle that the next open will get (handles count up and are never
  // handed out again); 0 when no key can be opened at all.
  static platform::HKEY NextHandle() {
    platform::HKEY probe = 0;
    if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, "", 0, platform::KEY_READ, &probe) != 0) return 0;
    platform::RegCloseKey(probe);
    return probe + 1;
  }

  TempFolder folder_;
};

// A .reg text value: backslashes and quotes escaped.
inline std::string RegText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// n bytes of the same value as a .reg hex list.
inline std::string HexBytes(size_t n, const char* byte) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += (i ? "," : "") + std::string(byte);
  return out;
}

}  // namespace lukora::test
