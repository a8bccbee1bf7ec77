// A malformed registry file: one diagnostic naming the file and the line,
// and every open failing.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "RegTestFiles.h"

namespace lukora::platform {
namespace {

using namespace testing_files;

const std::string kV5 = "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\Good]\n";
// The older header; the case for a bad code page 932 byte in hex(2) uses it, while the hex(2)
// cases under kV5 read their bytes as UTF-16.
const std::string kV4 = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Good]\n";

struct MalformedCase {
  const char* what;
  std::string bytes;
  // The line number expected in the diagnostic's prefix, counted from 1.
  size_t line;
  std::string says;  // a part of the diagnostic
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
      {"invalid UTF-8", kV5 + "\"a\"=\"b\"\n\"c\"=\"\xC3\x28\"\n", 4,
       "not valid UTF-8 (byte " + std::to_string(kV5.size() + 13) + " of the file)"},
      // Offsets count from the file's first byte, its byte order mark too.
      {"invalid UTF-8 after a byte order mark", "\xEF\xBB\xBF" + kV5 + "\"c\"=\"\xC3\x28\"\n", 3,
       "not valid UTF-8 (byte " + std::to_string(3 + kV5.size() + 5) + " of the file)"},
      // What does not print is quoted escaped, and the message goes on past it.
      {"UTF-16LE without its byte order mark", Utf16Le(kV5), 1,
       "found \"W\\x00i\\x00n\\x00d\\x00o\\x00w\\x00s\\x00 \\x00R\\x00e\\x00g\\x00"},
      {"UTF-16LE without its byte order mark, the hint", Utf16Le(kV5), 1,
       "(a UTF-16 file needs its byte order mark)"},
      {"a stray carriage return", kV5 + "junk\rmore\r\n", 3, "found \"junk\\rmore\""},
      {"a zero byte in a line", kV5 + std::string("\"a\"=\"b\" \0x\n", 11), 3, "found \"\\x00x\""},
      {"a tab and a control character", kV5 + "ju\tnk\x01\n", 3, "found \"ju\\tnk\\x01\""},
      // The same fault gives the same message, however the file ends.
      {"hex list past the end, after a line end", kV5 + "\"b\"=hex:01,\\\n", 3,
       "past the end of the file"},
      {"hex list past the end, after CR LF", kV5 + "\"b\"=hex:01,\\\r\n", 3,
       "past the end of the file"},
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
    // Writes the bytes to registry.reg, overwriting the previous case's file, and points the
    // registry at it.
    const std::string path = Use(c.bytes);
    ::testing::internal::CaptureStderr();
    // A key the file names, the root itself and a key it lacks: a malformed file gives no keys at
    // all, so each fails with ERROR_BADDB.
    for (const char* key : {"Good", "", "Missing"}) {
      // Preset to -1 so the check below proves that a failed open writes 0 to the handle.
      HKEY handle = -1;
      EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle), ERROR_BADDB) << key;
      EXPECT_EQ(handle, 0);
    }
    uint32_t size = 0;
    EXPECT_EQ(RegQueryValueExA(HKEY_LOCAL_MACHINE, "", nullptr, nullptr, nullptr, &size),
              ERROR_BADDB);
    const std::string diagnostic = ::testing::internal::GetCapturedStderr();
    // The prefix is the program's name, the path and the line, each followed by a colon, the last
    // also by a space.
    const std::string prefix = "lukora: " + path + ":" + std::to_string(c.line) + ": ";
    EXPECT_EQ(diagnostic.substr(0, prefix.size()), prefix) << diagnostic;
    EXPECT_NE(diagnostic.find(c.says), std::string::npos) << diagnostic;
    // Four calls on the unchanged file must give exactly one line, so the problem is reported
    // once, not once per call.
    EXPECT_EQ(std::count(diagnostic.begin(), diagnostic.end(), '\n'), 1)
        << "one diagnostic per reading of the file: " << diagnostic;
    // end() - 1 leaves out the closing newline; every other byte below 0x20 must have been written
    // as an escape such as \x00 or \t.
    EXPECT_TRUE(std::none_of(diagnostic.begin(), diagnostic.end() - 1,
                             [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }))
        << "a character that does not print, unescaped: " << diagnostic;
  }
}

// Only a regular file of at most the limit is read. Anything else fails
// every open, at once, with one diagnostic saying why.
TEST_F(MalformedFile, WhatIsNotAReadableRegularFileFailsEveryOpen) {
  const std::string folder = folder_.Path().string();
  const std::string fifo = folder_.Fifo("fifo.reg").string();
  const std::string zero = (folder_.Path() / "zero.reg").string();
  // A link to a character device, which would never reach end of file if read.
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::string loop = (folder_.Path() / "loop.reg").string();
  // A link to itself, so opening it fails with too many levels of symbolic links.
  std::filesystem::create_symlink(loop, loop);
  // Opening a socket fails, though it can be looked at: not read again
  // (nor reported again) until it changes.
  const std::string socketPath = (folder_.Path() / "socket.reg").string();
  // Binding a Unix socket leaves a socket file at socketPath; closing the descriptor at once
  // leaves the file with nothing listening.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must hold the path and its terminating zero, which the copy below includes.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(listening);
  const std::string large = folder_.Write("large.reg", "Windows Registry Editor Version 5.00\n").string();
  std::filesystem::resize_file(large, kMaxRegistryFileSize + 1);  // sparse: no time to write
  const std::string atLimit = folder_.Write("limit.reg", "Windows Registry Editor Version 5.00\n").string();
  // Exactly at the limit: the bytes added after the header are zeros.
  std::filesystem::resize_file(atLimit, kMaxRegistryFileSize);
  const struct {
    const char* what;
    std::string path;
    std::string says;  // what follows "lukora: PATH: "
  } cases[] = {
      {"a folder", folder, "cannot read the registry file: it is a folder, not a regular file"},
      {"a FIFO without a writer", fifo,
       "cannot read the registry file: it is a FIFO, not a regular file"},
      {"a link to /dev/zero", zero,
       "cannot read the registry file: it is a character device, not a regular file"},
      {"a link to itself", loop, "cannot open the registry file: Too many levels of symbolic links"},
      {"a socket", socketPath, "cannot open the registry file: No such device or address"},
      {"a file one byte over the limit", large,
       "the registry file is larger than 64 MiB (67108864 bytes), the most Lukora reads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // These paths are made above rather than written, so the registry is pointed at them directly
    // instead of through Use.
    SetRegistryFile(c.path);
    ::testing::internal::CaptureStderr();
    // The FIFO has no writer: an open that waited for one would hang here.
    const auto start = std::chrono::steady_clock::now();
    HKEY key = -1;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, KEY_READ, &key), ERROR_BADDB);
    EXPECT_EQ(key, 0);
    // A second open of the same path; the whole-diagnostic check below still allows only one line
    // for both calls.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Good", 0, KEY_READ, &key), ERROR_BADDB);
    const auto took = std::chrono::steady_clock::now() - start;
    const std::string diagnostic = ::testing::internal::GetCapturedStderr();
    // A slow open fails here even when it returns in the end.
    EXPECT_LT(took, std::chrono::seconds(10)) << "the open waited";
    // The diagnostic must match whole: prefix, path, reason and a single newline.
    EXPECT_EQ(diagnostic, "lukora: " + c.path + ": " + c.says + "\n");
  }

  // At the limit the file is read: its fault is its own.
  SetRegistryFile(atLimit);
  ::testing::internal::CaptureStderr();
  HKEY key = -1;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "", 0, KEY_READ, &key), ERROR_BADDB);
  const std::string diagnostic = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(diagnostic.find("MiB"), std::string::npos) << diagnostic;
  // The zero bytes after the header are the first text that does not parse, quoted as escapes, so
  // the size message must not appear.
  EXPECT_NE(diagnostic.find("found \"\\x00\\x00"), std::string::npos) << diagnostic;
}

TEST_F(MalformedFile, AGoodFileAfterwardsIsReadAfresh) {
  // dword:zz has no hex digits, so this open fails.
  Use(kV5 + "\"a\"=dword:zz\n");
  ::testing::internal::CaptureStderr();
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Good", 0, KEY_READ, &key), ERROR_BADDB);
  ::testing::internal::GetCapturedStderr();
  // Overwrites the same registry.reg; the open succeeding shows the earlier failure is not kept
  // once the file changes.
  Use(kV5 + "\"a\"=dword:1\n");
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Good", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

}  // namespace
}  // namespace lukora::platform
