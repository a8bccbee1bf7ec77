// A malformed registry file: one diagnostic naming the file and the line,
// and every open failing.
#include <gtest/gtest.h>

#include "RegTestFiles.h"

namespace lukora::platform {
namespace {

using namespace testing_files;

const std::string kV5 = "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\Good]\n";
const std::string kV4 = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Good]\n";

struct MalformedCase {
  const char* what;
  std::string bytes;
  size_t line;
  const char* says;  // a part of the diagnostic
};

std::vector<MalformedCase> MalformedCases() {
  return {
      {"empty file", "", 1, "expected the header"},
      {"no header", "[HKEY_LOCAL_MACHINE\\Good]\n\"a\"=\"b\"\n", 1, "expected the header"},
      {"unknown header", "REGEDIT5\n[HKLM\\Good]\n", 1, "found \"REGEDIT5\""},
      {"value before any key", "REGEDIT4\n\"a\"=\"b\"\n", 2, "before the first value"},
      {"unterminated value name", kV5 + "\"name=1\n", 3, "closing '\"'"},
      {"unterminated text", kV5 + "\"a\"=\"open\n", 3, "closing '\"'"},
      {"quote escaped at the end", kV5 + "\"a\"=\"open\\\"\n", 3, "closing '\"'"},
      {"unknown escape", kV5 + "\"a\"=\"C:\\Windows\"\n", 3, "unknown escape \"\\W\""},
      {"no '=' after the name", kV5 + "\"a\" \"b\"\n", 3, "expected '='"},
      {"unknown data form", kV5 + "\"a\"=word:1\n", 3, "expected a quoted text"},
      {"text after the value", kV5 + "\"a\"=\"b\" c\n", 3, "found \"c\""},
      {"bad dword digits", kV5 + "\"a\"=dword:xyz\n", 3, "after dword:"},
      {"dword of nine digits", kV5 + "\"a\"=dword:123456789\n", 3, "after dword:"},
      {"empty dword", kV5 + "\"a\"=dword:\n", 3, "after dword:"},
      {"bad hex byte", kV5 + "\"b\"=hex:01,zz\n", 3, "found \"zz\""},
      {"three-digit hex byte", kV5 + "\"b\"=hex:01,123\n", 3, "found \"123\""},
      {"bad hex byte on a continued line", kV5 + "\"b\"=hex:01,\\\n  02,\\\n  0g\n", 5,
       "found \"0g\""},
      {"trailing comma", kV5 + "\"b\"=hex:01,02,\n", 3, "between commas"},
      {"two commas", kV5 + "\"b\"=hex:01,,02\n", 3, "between commas"},
      {"hex list past the end", kV5 + "\"b\"=hex:01,\\", 3, "past the end of the file"},
      {"bad hex(n) type", kV5 + "\"b\"=hex(zz):00\n", 3, "hex(n)"},
      {"hex(n) without ':'", kV5 + "\"b\"=hex(2)00\n", 3, "expected ':'"},
      {"odd UTF-16 text in hex(2)", kV5 + "\"b\"=hex(2):41,00,42\n", 3, "even number of bytes"},
      {"bad code page 932 in hex(2)", kV4 + "\"b\"=hex(2):41,a0,00\n", 3, "byte 1 of hex(2)"},
      {"unknown root", kV5 + "[HKEY_NOWHERE\\A]\n", 3, "found \"HKEY_NOWHERE\""},
      {"unclosed key", kV5 + "[HKLM\\A\n", 3, "expected ']'"},
      {"text after a key", kV5 + "[HKLM\\A] b\n", 3, "expected ']'"},
      {"empty key name", kV5 + "[HKLM\\A\\\\B]\n", 3, "between backslashes"},
      {"key name of 256 characters", kV5 + "[HKLM\\" + std::string(256, 'k') + "]\n", 3,
       "longer than 255"},
      {"stray line", kV5 + "\"a\"=\"b\"\njunk\n", 4, "found \"junk\""},
      {"invalid UTF-8", kV5 + "\"a\"=\"b\"\n\"c\"=\"\xC3\x28\"\n", 4, "not valid UTF-8"},
      {"UTF-16LE of an odd length", Utf16LeWithBom(kV5 + "\"a\"=\"b\"\n") + "A", 4,
       "half a character"},
      {"error in a UTF-16LE file", Utf16LeWithBom(kV5 + "\"a\"=dword:1x\n"), 3, "end of the line"},
      {"UTF-16 big-endian", "\xFE\xFF\0W", 1, "big-endian"},
  };
}

class MalformedFile : public RegistryFileTest {};

TEST_F(MalformedFile, OneDiagnosticWithTheLineAndEveryOpenFails) {
  for (const MalformedCase& c : MalformedCases()) {
    SCOPED_TRACE(c.what);
    const std::string path = Use(c.bytes);
    ::testing::internal::CaptureStderr();
    for (const char* key : {"Good", "", "Missing"}) {
      HKEY handle = -1;
      EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle), ERROR_BADDB) << key;
      EXPECT_EQ(handle, 0);
    }
    uint32_t size = 0;
    EXPECT_EQ(RegQueryValueExA(HKEY_LOCAL_MACHINE, "", nullptr, nullptr, nullptr, &size),
              ERROR_BADDB);
    const std::string diagnostic = ::testing::internal::GetCapturedStderr();
    const std::string prefix = "lukora: " + path + ":" + std::to_string(c.line) + ": ";
    EXPECT_EQ(diagnostic.substr(0, prefix.size()), prefix) << diagnostic;
    EXPECT_NE(diagnostic.find(c.says), std::string::npos) << diagnostic;
    EXPECT_EQ(std::count(diagnostic.begin(), diagnostic.end(), '\n'), 1)
        << "one diagnostic per reading of the file: " << diagnostic;
  }
}

TEST_F(MalformedFile, UnreadableFileFailsEveryOpen) {
  const std::string folder = dir_.string();
  SetRegistryFile(folder);
  ::testing::internal::CaptureStderr();
  HKEY key = -1;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, KEY_READ, &key), ERROR_BADDB);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, KEY_READ, &key), ERROR_BADDB);
  const std::string diagnostic = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(diagnostic.rfind("lukora: " + folder + ": cannot read", 0), 0u) << diagnostic;
  EXPECT_EQ(std::count(diagnostic.begin(), diagnostic.end(), '\n'), 1) << diagnostic;
}

TEST_F(MalformedFile, AGoodFileAfterwardsIsReadAfresh) {
  Use(kV5 + "\"a\"=dword:zz\n");
  ::testing::internal::CaptureStderr();
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Good", 0, KEY_READ, &key), ERROR_BADDB);
  ::testing::internal::GetCapturedStderr();
  Use(kV5 + "\"a\"=dword:1\n");
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Good", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

}  // namespace
}  // namespace lukora::platform
