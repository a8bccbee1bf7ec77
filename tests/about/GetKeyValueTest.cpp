// Reading registry values as text: value types, sizes, code page 932, and
// the key closed on every way out.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "about/frmAbout.h"
#include "platform/Registry.h"
#include "RegistryFixture.h"
#include "runtime/RuntimeError.h"

namespace lukora {
namespace {

using test::HexBytes;
using test::RegText;

constexpr const char* kKey = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lukora Test]\r\n";
// Put into KeyVal before each read, so a case can tell when GetKeyValue left KeyVal untouched, as
// the expandable-text, raw-bytes and full-buffer cases expect.
const Text kCallerText = u"caller's text";

struct Case {
  const char* what;
  std::string value;  // the line of the value "V" under kKey
  bool read;
  // read is the expected return value and keyVal the text expected in KeyVal afterwards.
  Text keyVal;
};

// A failing case reads as its name and values, not as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  auto cut = [](const std::string& text) {
    if (text.size() <= 60) return text;
    // Steps back from byte 60 past UTF-8 continuation bytes (10xxxxxx), so the cut never splits a
    // multi-byte character such as 情, which takes three bytes.
    size_t end = 60;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // a whole character
    return text.substr(0, end) + "...";
  };
  *out << c.what << ": the line " << cut(c.value) << " reads " << (c.read ? "true" : "false")
       << " with \"" << cut(ToUtf8(c.keyVal)) << "\"";
}

class GetKeyValueTest : public test::RegistryTest {
protected:
  // GetKeyValue of "V" under the test key, KeyVal starting as kCallerText.
  bool Read(Text& keyVal, std::string value = "V", std::string key = "SOFTWARE\\Lukora Test",
            Long root = platform::HKEY_LOCAL_MACHINE) {
    Text keyName = FromUtf8(key);
    Text valueName = FromUtf8(value);
    keyVal = kCallerText;
    // Taken before the call: the handle that GetKeyValue's own open will receive, so the check
    // below can test that exact handle.
    const platform::HKEY handle = NextHandle();
    // The key is closed on every way out, an error included.
    auto expectClosed = [&] {
      if (handle != 0) {
        // Closing a handle that is already closed gives ERROR_INVALID_HANDLE; any other result
        // means GetKeyValue left the key open, and this close then shuts it.
        EXPECT_EQ(platform::RegCloseKey(handle), platform::ERROR_INVALID_HANDLE) << "the key was left open";
      }
      // The key and value names must still hold what was passed in after the call.
      EXPECT_EQ(keyName, FromUtf8(key));
      EXPECT_EQ(valueName, FromUtf8(value));
    };
    bool read = false;
    try {
      read = about_->GetKeyValue(root, keyName, valueName, keyVal);
    } catch (...) {
      expectClosed();
      // The error is rethrown after the checks, so tests that expect it still see it.
      throw;
    }
    expectClosed();
    return read;
  }

  std::shared_ptr<frmAbout> about_ = std::make_shared<frmAbout>();
};

class GetKeyValueCases : public GetKeyValueTest, public ::testing::WithParamInterface<Case> {};

TEST_P(GetKeyValueCases, ReadsTheValueAsText) {
  UseRegistry(std::string(kKey) + GetParam().value + "\r\n");
  Text keyVal;
  EXPECT_EQ(Read(keyVal), GetParam().read);
  EXPECT_EQ(keyVal, GetParam().keyVal);
}

// 1023 single-byte characters and the terminating zero fill a 1024-byte buffer exactly; one more
// character no longer fits.
const std::string k1023(1023, 'x');
// In code page 932 these 511 characters take two bytes each, 1022 bytes, so with the zero they
// still fit in 1024.
const std::string k511Wide = [] {
  std::string s;
  for (int i = 0; i < 511; ++i) s += "情";
  return s;
}();

INSTANTIATE_TEST_SUITE_P(
    Values, GetKeyValueCases,
    ::testing::Values(
        Case{"a text", "\"V\"=" + RegText("C:\\Program Files\\msinfo32.exe"), true,
             u"C:\\Program Files\\msinfo32.exe"},
        Case{"an empty text", "\"V\"=\"\"", true, u""},
        Case{"a text cut at its first zero", "\"V\"=hex(1):41,00,42,00,00,00,43,00,00,00", true, u"AB"},
        Case{"a text stored without its zero", "\"V\"=hex(1):41,00,42,00,43,00", true, u"ABC"},
        Case{"a text whose zero is the 1024th byte", "\"V\"=" + RegText(k1023), true, FromUtf8(k1023)},
        Case{"a text longer than the buffer", "\"V\"=" + RegText(k1023 + "y"), false, u""},
        Case{"double-byte characters", "\"V\"=" + RegText("C:\\ｼｽﾃﾑ情報\\表示"), true, u"C:\\ｼｽﾃﾑ情報\\表示"},
        Case{"511 double-byte characters", "\"V\"=" + RegText(k511Wide), true, FromUtf8(k511Wide)},
        Case{"a number 0", "\"V\"=dword:00000000", true, u"&h0"},
        Case{"a number 256", "\"V\"=dword:00000100", true, u"&h100"},
        Case{"a number with the top bit set", "\"V\"=dword:8000abcd", true, u"&h8000ABCD"},
        Case{"an expandable text", "\"V\"=hex(2):41,00,00,00", true, kCallerText},
        Case{"raw bytes with a zero", "\"V\"=hex:01,02,00", true, kCallerText},
        Case{"a missing value", "\"Other\"=\"x\"", false, u""}),
    [](const auto& p) {
      // Test names may hold only letters and digits, so the case's description is cut down to
      // those.
      std::string name;
      for (const char* c = p.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

TEST_F(GetKeyValueTest, MissingKeyOrRootReadsNothing) {
  UseRegistry(std::string(kKey) + "\"V\"=\"x\"\r\n");
  Text keyVal;
  EXPECT_FALSE(Read(keyVal, "V", "SOFTWARE\\Elsewhere"));
  EXPECT_EQ(keyVal, u"");
  // A root that is not a known key also reads nothing and empties KeyVal.
  EXPECT_FALSE(Read(keyVal, "V", "SOFTWARE\\Lukora Test", 12345));
  EXPECT_EQ(keyVal, u"");
}

TEST_F(GetKeyValueTest, MalformedRegistryFileReadsNothing) {
  UseRegistry(std::string(kKey) + "\"V\"=dword:not-a-number\r\n");
  Text keyVal;
  EXPECT_FALSE(Read(keyVal));
  EXPECT_EQ(keyVal, u"");
}

TEST_F(GetKeyValueTest, FullBufferWithoutZeroRaisesAndClosesTheKey) {
  // 1024 bytes with no zero among them fill the whole buffer and leave the text without an end.
  UseRegistry(std::string(kKey) + "\"V\"=hex:" + HexBytes(1024, "41") + "\r\n");
  Text keyVal;
  try {
    Read(keyVal);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::InvalidArgument);
  }
  // The error comes before KeyVal is written, so KeyVal still holds the caller's text.
  EXPECT_EQ(keyVal, kCallerText);
}

// The registry is read-only to the program: an open that asks for write
// rights fails, and GetKeyValue still reads the key.
TEST_F(GetKeyValueTest, ReadsAKeyThatMayNotBeWritten) {
  UseRegistry(std::string(kKey) + "\"V\"=\"value\"\r\n");
  platform::HKEY key = 0;
  // This open, which asks for more than reading, must be refused before the read is tried; the
  // read below then shows that GetKeyValue still succeeds on such a key.
  ASSERT_EQ(platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, "SOFTWARE\\Lukora Test", 0, 0x2003F, &key),
            platform::ERROR_ACCESS_DENIED);
  Text keyVal;
  EXPECT_TRUE(Read(keyVal));
  EXPECT_EQ(keyVal, u"value");
}

}  // namespace
}  // namespace lukora
