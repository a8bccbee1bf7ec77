// Values read through RegQueryValueExA from real registry files, in each
// encoding and header the registry editor writes.
#include <gtest/gtest.h>

#include "RegTestFiles.h"

namespace lukora::platform {
namespace {

using namespace testing_files;

// The three file forms the test runs over: a version 5.00 file as UTF-16LE with a byte-order mark,
// the same header as plain UTF-8, and a REGEDIT4 header behind a UTF-8 byte-order mark.
enum class Flavour { Version5Utf16, Version5Utf8, Regedit4Utf8Bom };

// Each name also names a test instance, through FlavourName, so it must stay letters and digits
// only; "?" is reached only for a value outside the three enumerators.
const char* NameOf(Flavour flavour) {
  switch (flavour) {
    case Flavour::Version5Utf16: return "Version5Utf16LeBom";
    case Flavour::Version5Utf8: return "Version5Utf8";
    case Flavour::Regedit4Utf8Bom: return "Regedit4Utf8Bom";
  }
  return "?";
}

// The name generator for INSTANTIATE_TEST_SUITE_P, so each instance is reported under its flavour
// rather than under a number.
std::string FlavourName(const ::testing::TestParamInfo<Flavour>& info) { return NameOf(info.param); }

// A failing case names its flavour.
void PrintTo(Flavour flavour, std::ostream* out) { *out << NameOf(flavour); }

// The bytes of hex(2) and hex(7): UTF-16LE in a version 5.00 file, code
// page 932 in a REGEDIT4 file.
std::string TextBytes(Flavour flavour, std::string_view utf8) {
  return flavour == Flavour::Regedit4Utf8Bom ? Cp932(utf8) : Utf16Le(utf8);
}

const std::string kExact(1023, 'a');    // with its zero: exactly 1024 bytes
const std::string kTooLong(1024, 'b');  // with its zero: 1025 bytes
// Binary data has no closing zero, so these 1024 bytes fill the 1024-byte read buffer exactly, the
// binary counterpart of kExact.
const std::string kBinary1024(1024, 'A');

// Builds the whole registry file: one key holding a value for each case, a key under the short
// root HKLM, a deleted key, a key under another root, the bare root key, and the first key again
// in lower case to test merging.
std::string FileFor(Flavour flavour) {
  using namespace std::string_literals;
  const bool v4 = flavour == Flavour::Regedit4Utf8Bom;
  std::string text = v4 ? "\xEF\xBB\xBFREGEDIT4\n" : "Windows Registry Editor Version 5.00\n";
  // Texts with embedded zeros carry the s suffix so the zeros stay in the string. The hex(2) and
  // hex(7) payloads go through TextBytes, so the reader must decode UTF-16LE or code page 932
  // according to the header. The file also covers a comment after a value, a ';' inside quotes,
  // continuation lines indented by spaces and by a tab, a value deleted with "-", and "Twice"
  // redefined as "TWICE" later.
  text +=
      "\n"
      "; the system-information program\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
      "\"PATH\"=\"C:\\\\Program Files\\\\Common Files\\\\msinfo32.exe\"\n"
      "\"Quoted\"=\"say \\\"hi\\\"; not a comment\"   ; a comment after a value\n"
      "@=\"既定\"\n"
      "\"Count\"=dword:0000abcd\n"
      "\"Blob\"=hex:de,ad,be,ef\n"
      "\"Expand\"=hex(2):" + HexList(TextBytes(flavour, "%SystemRoot%\\x\0"s)) + "\n"
      "\"List\"=hex(7):" + HexList(TextBytes(flavour, "ab\0ｼｽﾃﾑ\0\0"s)) + "\n"
      "\"ExpandNoZero\"=hex(2):" + HexList(TextBytes(flavour, "x")) + "\n"
      "\"ListNoZero\"=hex(7):" + HexList(TextBytes(flavour, "a\0b"s)) + "\n"
      "\"Continued\"=hex:00,01,02,\\\n"
      "  03,04,\\\n"
      "\t05\n"
      "\"Qword\"=hex(b):01,00,00,00,00,00,00,80\n"
      "\"Katakana\"=\"ｼｽﾃﾑ情報\"\n"
      "\"Empty\"=\"\"\n"
      "\"Exact\"=\"" + kExact + "\"\n"
      "\"TooLong\"=\"" + kTooLong + "\"\n"
      "\"Binary1024\"=hex:" + HexList(kBinary1024) + "\n"
      "\"Accent\"=\"café\"\n"
      "\"Gone\"=-\n"
      "\"Twice\"=\"first\"\n"
      "\n"
      "[HKLM\\SOFTWARE\\Microsoft\\Shared Tools Location]\n"
      "\"MSINFO\"=\"C:\\\\PROGRA~1\\\\COMMON~1\\\\MSInfo\"\n"
      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Old]\n"
      "\"Ignored\"=\"x\"\n"
      "[HKEY_CURRENT_USER\\Software\\Elsewhere]\n"
      "\"User\"=\"not here\"\n"
      "[HKEY_LOCAL_MACHINE]\n"
      "\"AtTheRoot\"=dword:00000007\n"
      "[hklm\\software\\microsoft\\shared tools\\msinfo]\n"
      "\"TWICE\"=\"second\"\n"
      "\"Later\"=\"added\"\n";
  // Only this flavour is re-encoded as a whole. The hex payloads are already spelled out as ASCII
  // hex digits, so this changes their characters but not the bytes they stand for.
  return flavour == Flavour::Version5Utf16 ? Utf16LeWithBom(text) : text;
}

// One expected read below HKEY_LOCAL_MACHINE. The type and data are checked only for ERROR_SUCCESS
// and ERROR_MORE_DATA; the other statuses leave them as 0 and "".
struct ValueCase {
  const char* what;
  const char* key;
  // May be nullptr, which must read the same default value as "".
  const char* name;
  LSTATUS status;
  uint32_t type;
  std::string data;  // for ERROR_MORE_DATA: the data that did not fit
};

// One list serves all three flavours, so the expected bytes do not depend on the file's encoding.
// Text comes back in code page 932 with its zero, whatever form the file holds it in. For example,
// dword:0000abcd comes back as CD AB 00 00.
std::vector<ValueCase> ValueCases() {
  using namespace std::string_literals;
  const char* msinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
  // Worked edges: "x" without a zero reads as "x\0", 2 bytes. "a\0b" reads as "a\0b\0\0". kExact
  // plus its zero is 1024 bytes and fits. kTooLong plus its zero needs 1025, so the read reports
  // ERROR_MORE_DATA with size 1025. "café" has no code page 932 form and fails.
  return {
      {"text with escaped backslashes", msinfo, "PATH", ERROR_SUCCESS, REG_SZ,
       "C:\\Program Files\\Common Files\\msinfo32.exe\0"s},
      {"key and value names in any case", "software\\MICROSOFT\\shared tools\\MsInfo", "path",
       ERROR_SUCCESS, REG_SZ, "C:\\Program Files\\Common Files\\msinfo32.exe\0"s},
      {"escaped quotes; ';' inside quotes", msinfo, "Quoted", ERROR_SUCCESS, REG_SZ,
       "say \"hi\"; not a comment\0"s},
      {"default value by an empty name", msinfo, "", ERROR_SUCCESS, REG_SZ, "\x8A\xF9\x92\xE8\0"s},
      {"default value by a null name", msinfo, nullptr, ERROR_SUCCESS, REG_SZ,
       "\x8A\xF9\x92\xE8\0"s},
      {"dword, least significant byte first", msinfo, "Count", ERROR_SUCCESS, REG_DWORD,
       "\xCD\xAB\0\0"s},
      {"hex binary", msinfo, "Blob", ERROR_SUCCESS, REG_BINARY, "\xDE\xAD\xBE\xEF"s},
      {"hex(2) expandable text", msinfo, "Expand", ERROR_SUCCESS, REG_EXPAND_SZ,
       "%SystemRoot%\\x\0"s},
      {"hex(7) list of texts", msinfo, "List", ERROR_SUCCESS, REG_MULTI_SZ,
       "ab\0\xBC\xBD\xC3\xD1\0\0"s},
      {"hex(2) gets the zero it lacks", msinfo, "ExpandNoZero", ERROR_SUCCESS, REG_EXPAND_SZ,
       "x\0"s},
      {"hex(7) gets the zeros it lacks", msinfo, "ListNoZero", ERROR_SUCCESS, REG_MULTI_SZ,
       "a\0b\0\0"s},
      {"hex list continued over lines", msinfo, "Continued", ERROR_SUCCESS, REG_BINARY,
       "\0\1\2\3\4\5"s},
      {"other hex(n) types keep their number", msinfo, "Qword", ERROR_SUCCESS, REG_QWORD,
       "\1\0\0\0\0\0\0\x80"s},
      {"double-byte text in code page 932", msinfo, "Katakana", ERROR_SUCCESS, REG_SZ,
       "\xBC\xBD\xC3\xD1\x8F\xEE\x95\xF1\0"s},
      {"empty text is one zero byte", msinfo, "Empty", ERROR_SUCCESS, REG_SZ, "\0"s},
      {"text of exactly 1024 bytes", msinfo, "Exact", ERROR_SUCCESS, REG_SZ, kExact + '\0'},
      {"binary of exactly 1024 bytes", msinfo, "Binary1024", ERROR_SUCCESS, REG_BINARY,
       kBinary1024},
      {"1025 bytes do not fit", msinfo, "TooLong", ERROR_MORE_DATA, REG_SZ, kTooLong + '\0'},
      {"text without a code page 932 form", msinfo, "Accent", ERROR_NO_UNICODE_TRANSLATION, 0,
       ""},
      {"deleted value is absent", msinfo, "Gone", ERROR_FILE_NOT_FOUND, 0, ""},
      {"missing value", msinfo, "Nothing", ERROR_FILE_NOT_FOUND, 0, ""},
      {"short root HKLM", "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", ERROR_SUCCESS,
       REG_SZ, "C:\\PROGRA~1\\COMMON~1\\MSInfo\0"s},
      {"a key above a listed key exists, without values", "SOFTWARE\\Microsoft", "",
       ERROR_FILE_NOT_FOUND, 0, ""},
      {"deleted key is absent", "SOFTWARE\\Old", "Ignored", ERROR_FILE_NOT_FOUND, 0, ""},
      {"keys of other roots are not in HKLM", "Software\\Elsewhere", "User",
       ERROR_FILE_NOT_FOUND, 0, ""},
      {"missing key", "SOFTWARE\\Nothing", "PATH", ERROR_FILE_NOT_FOUND, 0, ""},
      {"a key named twice: the later value of a name stands", msinfo, "Twice", ERROR_SUCCESS,
       REG_SZ, "second\0"s},
      {"a key named twice: values of both", msinfo, "Later", ERROR_SUCCESS, REG_SZ, "added\0"s},
      {"a key named twice: the earlier values stay", msinfo, "PATH", ERROR_SUCCESS, REG_SZ,
       "C:\\Program Files\\Common Files\\msinfo32.exe\0"s},
      {"a value of the root key", "", "AtTheRoot", ERROR_SUCCESS, REG_DWORD, "\7\0\0\0"s},
  };
}

// Joins the registry-file fixture, which supplies Use and ReadValue, with the flavour parameter.
class RegistryValues : public testing_files::RegistryFileTest,
                       public ::testing::WithParamInterface<Flavour> {};

TEST_P(RegistryValues, ReadsEachValueAsTheProgramDoes) {
  // Every case then reads from this one file, built for the current flavour.
  Use(FileFor(GetParam()));
  for (const ValueCase& c : ValueCases()) {
    SCOPED_TRACE(c.what);
    const Read read = ReadValue(c.key, c.name);
    // ASSERT so that a wrong status ends this flavour's run, instead of going on to compare a type
    // and data that were never read.
    ASSERT_EQ(read.status, c.status);
    if (c.status == ERROR_SUCCESS) {
      EXPECT_EQ(read.type, c.type);
      EXPECT_EQ(read.size, c.data.size());
      // Compares only the expected bytes, and relies on the buffer starting out zeroed for the
      // next check.
      EXPECT_EQ(read.data.substr(0, c.data.size()), c.data);
      // For example, "Count" fills 4 bytes, and bytes 4 onward must still be zero.
      EXPECT_EQ(read.data.find_first_not_of('\0', c.data.size()), std::string::npos)
          << "bytes past the data were written";
    } else if (c.status == ERROR_MORE_DATA) {
      // With ERROR_MORE_DATA the type and the size needed are still reported: 1025 for TooLong.
      EXPECT_EQ(read.type, c.type);
      EXPECT_EQ(read.size, c.data.size()) << "the size needed";
      // The 1024-byte buffer must stay all zero, not hold a cut-off prefix.
      EXPECT_EQ(read.data, std::string(1024, '\0')) << "the buffer was written";
    }
  }
}

// Runs the whole case list once for each flavour.
INSTANTIATE_TEST_SUITE_P(Flavours, RegistryValues,
                         ::testing::Values(Flavour::Version5Utf16, Flavour::Version5Utf8,
                                           Flavour::Regedit4Utf8Bom),
                         FlavourName);

}  // namespace
}  // namespace lukora::platform
