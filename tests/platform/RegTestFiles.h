#pragma once
// Registry files for the tests: a fresh temporary folder per test, and the
// encodings the registry editor writes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "../support/TempFolder.h"
#include "platform/Registry.h"

namespace lukora::platform::testing_files {

inline std::string Convert(std::string_view text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string out(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  EXPECT_NE(iconv(cd, &in, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1)) << text;
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// UTF-8 text as the registry editor saves it: UTF-16LE after a byte order
// mark, lines ending in CR LF.
inline std::string Utf16LeWithBom(std::string_view utf8) {
  std::string crlf;
  for (char ch : utf8) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  return "\xFF\xFE" + Convert(crlf, "UTF-16LE", "UTF-8");
}

inline std::string Utf16Le(std::string_view utf8) { return Convert(utf8, "UTF-16LE", "UTF-8"); }
inline std::string Cp932(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8"); }

// "xx,xx,..." for a hex list, continued onto a new indented line every 16
// bytes as the registry editor wraps long lists.
inline std::string HexList(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    if (i > 0) out += (i % 16 == 0) ? ",\\\n  " : ",";
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
  }
  return out;
}

// Points the registry at files in a temporary folder of the test's own, and
// back at the fixed file afterwards.
class RegistryFileTest : public ::testing::Test {
protected:
  void TearDown() override { SetRegistryFile(""); }

  // Writes the bytes to a file and makes it the registry's file.
  std::string Use(std::string_view bytes, const std::string& name = "registry.reg") {
    const std::string path = folder_.Write(name, std::string(bytes)).string();
    SetRegistryFile(path);
    return path;
  }

  test::TempFolder folder_;
};

struct Read {
  LSTATUS status = 0;
  uint32_t type = 0;
  std::string data;  // the whole buffer after the query
  uint32_t size = 0;
};

// Opens a key of HKEY_LOCAL_MACHINE and reads one value into a zeroed
// buffer of the given size, as the program does.
inline Read ReadValue(const char* key, const char* name, uint32_t bufferSize = 1024) {
  Read read;
  HKEY handle = 0;
  read.status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle);
  if (read.status != ERROR_SUCCESS) return read;
  read.data.assign(bufferSize, '\0');
  read.size = bufferSize;
  read.status = RegQueryValueExA(handle, name, nullptr, &read.type,
                                 reinterpret_cast<uint8_t*>(read.data.data()), &read.size);
  EXPECT_EQ(RegCloseKey(handle), ERROR_SUCCESS);
  return read;
}

}  // namespace lukora::platform::testing_files
