// Opening and closing keys: access rights, handles, roots, the file's
// absence and its reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "RegTestFiles.h"

namespace lukora::platform {
namespace {

using namespace testing_files;

// One key under SOFTWARE with a default value of 10 characters and a Name, and a Sub key below it
// with its own Name.
constexpr const char* kFile =
    "Windows Registry Editor Version 5.00\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lukora]\n"
    "@=\"root value\"\n"
    "\"Name\"=\"first\"\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lukora\\Sub]\n"
    "\"Name\"=\"sub\"\n";

class RegistryHandles : public RegistryFileTest {
protected:
  // Each test starts with kFile as the registry's file, written under the default name
  // registry.reg.
  void SetUp() override {
    RegistryFileTest::SetUp();
    Use(kFile);
  }
};

TEST_F(RegistryHandles, AccessBeyondReadingIsDenied) {
  struct Case {
    const char* what;
    REGSAM access;
    LSTATUS open;
    LSTATUS query;
  };
  // Opening with write, set or link rights is refused; KEY_ENUMERATE_SUB_KEYS alone opens but does
  // not permit a value query; a view flag added to KEY_READ changes nothing.
  const Case cases[] = {
      {"KEY_READ", KEY_READ, ERROR_SUCCESS, ERROR_SUCCESS},
      {"KEY_QUERY_VALUE alone", KEY_QUERY_VALUE, ERROR_SUCCESS, ERROR_SUCCESS},
      {"with a view flag", KEY_READ | KEY_WOW64_64KEY, ERROR_SUCCESS, ERROR_SUCCESS},
      {"read and write rights (0x2003F)", 0x2003F, ERROR_ACCESS_DENIED, 0},
      {"KEY_WRITE", KEY_WRITE, ERROR_ACCESS_DENIED, 0},
      {"KEY_SET_VALUE", KEY_SET_VALUE, ERROR_ACCESS_DENIED, 0},
      {"KEY_CREATE_LINK", KEY_CREATE_LINK, ERROR_ACCESS_DENIED, 0},
      {"enumerating only: no query", KEY_ENUMERATE_SUB_KEYS, ERROR_SUCCESS, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Preset to -1 so a failed open is seen to write 0.
    HKEY key = -1;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lukora", 0, c.access, &key), c.open);
    if (c.open != ERROR_SUCCESS) {
      EXPECT_EQ(key, 0) << "a failed open leaves no handle";
      continue;
    }
    uint32_t size = 0;
    // A null data pointer asks only for the size, so the status here depends on the access the key
    // was opened with.
    EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, nullptr, &size), c.query);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  }
}

TEST_F(RegistryHandles, ClosedAndUnknownHandlesFail) {
  HKEY first = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lukora", 0, KEY_READ, &first), 0);
  // Handles of opened keys are positive.
  EXPECT_GT(first, 0);
  EXPECT_EQ(RegCloseKey(first), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(first), ERROR_INVALID_HANDLE) << "closed twice";

  // A later open must not bring the closed handle back to life.
  HKEY second = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lukora\\Sub", 0, KEY_READ, &second), 0);
  // The second open gets a new number, so the checks below test the closed handle and not a reused
  // one.
  EXPECT_NE(second, first);
  uint32_t size = 0;
  EXPECT_EQ(RegQueryValueExA(first, "Name", nullptr, nullptr, nullptr, &size),
            ERROR_INVALID_HANDLE);
  HKEY child = 0;
  EXPECT_EQ(RegOpenKeyExA(first, "Sub", 0, KEY_READ, &child), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(second), ERROR_SUCCESS);

  // 0, a number never returned, a negative one and a fixed value not opened here; each fails open,
  // query and close alike, and open writes 0 to its handle.
  for (HKEY bogus : {HKEY{0}, HKEY{12345}, HKEY{-7}, static_cast<HKEY>(0x80000004u)}) {
    SCOPED_TRACE(bogus);
    HKEY key = -1;
    EXPECT_EQ(RegOpenKeyExA(bogus, "", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(RegQueryValueExA(bogus, "", nullptr, nullptr, nullptr, &size),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(bogus), ERROR_INVALID_HANDLE);
  }
}

TEST_F(RegistryHandles, OpensBelowAnOpenKeyAndTheKeyItself) {
  HKEY parent = 0, child = 0, same = 0;
  // Lower case names reach the mixed case keys of kFile: key names match without regard to case.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\lukora", 0, KEY_READ, &parent), 0);
  ASSERT_EQ(RegOpenKeyExA(parent, "SUB", 0, KEY_READ, &child), 0);
  // A null subkey name opens the parent key again, under a handle of its own.
  ASSERT_EQ(RegOpenKeyExA(parent, nullptr, 0, KEY_READ, &same), 0);
  char data[16] = {};
  uint32_t size = sizeof data;
  ASSERT_EQ(RegQueryValueExA(child, "Name", nullptr, nullptr, reinterpret_cast<uint8_t*>(data),
                             &size), 0);
  EXPECT_STREQ(data, "sub");
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExA(same, "Name", nullptr, nullptr, reinterpret_cast<uint8_t*>(data),
                             &size), 0);
  EXPECT_STREQ(data, "first");
  EXPECT_NE(same, parent) << "the key itself comes with a handle of its own";
  for (HKEY key : {parent, child, same}) EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  struct Case {
    const char* path;
    LSTATUS status;
  };
  // A doubled or leading backslash and a name cut short to a prefix of the key's name all fail:
  // each part of the path must match a key name in full.
  for (const Case& c : {Case{"SOFTWARE", 0}, Case{"SOFTWARE\\\\Lukora", ERROR_FILE_NOT_FOUND},
                        Case{"\\SOFTWARE", ERROR_FILE_NOT_FOUND},
                        Case{"SOFTWARE\\Luk", ERROR_FILE_NOT_FOUND}}) {
    SCOPED_TRACE(c.path);
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, c.path, 0, KEY_READ, &key), c.status);
    // Closes only what opened, since a failed open leaves 0.
    if (key) RegCloseKey(key);
  }
}

TEST_F(RegistryHandles, RootsAreHandlesAndOnlyLocalMachineHoldsKeys) {
  char data[16] = {};
  uint32_t size = sizeof data;
  HKEY key = 0;
  // HKEY_CURRENT_USER opens as a root but holds no keys or values.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Lukora", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<uint8_t*>(data), &size),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // Closing a root succeeds and leaves it usable, as the open below shows.
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS) << "closing a root does nothing";
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lukora", 0, KEY_READ, &key), 0);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryHandles, QueryArguments) {
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lukora", 0, KEY_READ, &key), 0);
  // size starts at 1 so the 11 written back is seen to come from the value.
  uint32_t type = 0, size = 1;
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size), ERROR_SUCCESS)
      << "a null data pointer asks for the size";
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 11u);  // "root value" and its zero

  // A 4-byte buffer for an 11-byte value: the call reports ERROR_MORE_DATA with the needed size
  // and leaves the buffer untouched.
  char small[4] = {'x', 'x', 'x', 'x'};
  size = sizeof small;
  EXPECT_EQ(RegQueryValueExA(key, "", nullptr, &type, reinterpret_cast<uint8_t*>(small), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 11u);
  EXPECT_EQ(std::string(small, 4), "xxxx");

  // A non-null reserved pointer, a null size pointer, a null result pointer and nonzero options
  // are each rejected as invalid parameters.
  uint32_t reserved = 0;
  size = sizeof small;
  EXPECT_EQ(RegQueryValueExA(key, "", &reserved, &type, reinterpret_cast<uint8_t*>(small), &size),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExA(key, "", nullptr, &type, reinterpret_cast<uint8_t*>(small), nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, nullptr),
            ERROR_INVALID_PARAMETER);
  HKEY other = -1;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 1, KEY_READ, &other),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

// Each lookup sees the file as it is now: made, fixed, rewritten or
// replaced since the lookup before.
TEST_F(RegistryHandles, EachLookupSeesTheFileAsItIsNow) {
  // HKLM is written short here and still names HKEY_LOCAL_MACHINE, as the reads of SOFTWARE\Lukora
  // below require.
  const std::string header = "Windows Registry Editor Version 5.00\n[HKLM\\SOFTWARE\\Lukora]\n";
  const std::string path = (folder_.Path() / "changing.reg").string();
  auto write = [&](const std::string& bytes) { folder_.Write("changing.reg", bytes); };
  struct Step {
    const char* what;
    std::function<void()> change;
    LSTATUS status;
    const char* name;  // the value "Name" read after the change
  };
  const Step steps[] = {
      {"no file yet", [] {}, ERROR_FILE_NOT_FOUND, ""},
      {"the file made", [&] { write(header + "\"Name\"=\"made\"\n"); }, ERROR_SUCCESS, "made"},
      {"rewritten in place, longer", [&] { write(header + "\"Name\"=\"rewritten\"\n"); },
       ERROR_SUCCESS, "rewritten"},
      {"broken", [&] { write(header + "\"Name\"=dword:zz\n"); }, ERROR_BADDB, ""},
      {"fixed", [&] { write(header + "\"Name\"=\"fixed\"\n"); }, ERROR_SUCCESS, "fixed"},
      {"replaced by another file of the same size",
       [&] {
         // The new file is written beside the old one and renamed over it; other has as many
         // letters as fixed, so the size stays the same and only the content differs.
         std::filesystem::rename(folder_.Write("changing.reg.new", header + "\"Name\"=\"other\"\n"), path);
       },
       ERROR_SUCCESS, "other"},
      {"removed", [&] { std::filesystem::remove(path); }, ERROR_FILE_NOT_FOUND, ""},
  };
  // The path does not exist yet, so the first step reads an empty registry.
  SetRegistryFile(path);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    ::testing::internal::CaptureStderr();
    const Read read = ReadValue("SOFTWARE\\Lukora", "Name");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(read.status, step.status);
    // c_str() stops at the first zero, so only the text read is compared; a failed read leaves
    // data empty, matching the empty name.
    EXPECT_EQ(read.data.c_str(), std::string(step.name));
  }
}

// A file changed while a key is open: the handle reads the new file.
TEST_F(RegistryHandles, AnOpenHandleReadsTheChangedFile) {
  // Same name as in SetUp, so the write below replaces the file under the open handle.
  Use(kFile, "registry.reg");
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lukora", 0, KEY_READ, &key), 0);
  folder_.Write("registry.reg", "Windows Registry Editor Version 5.00\n"
                                "[HKLM\\SOFTWARE\\Lukora]\n\"Name\"=\"second\"\n");
  char data[16] = {};
  uint32_t size = sizeof data;
  ASSERT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<uint8_t*>(data), &size), 0);
  EXPECT_STREQ(data, "second");
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryHandles, HandleOfAKeyGoneFromTheNewFile) {
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Lukora\\Sub", 0, KEY_READ, &key), 0);
  // Points the registry at a file with only the header; the open handle's key is not in it, so a
  // query reports ERROR_KEY_DELETED, yet the handle still closes.
  Use("Windows Registry Editor Version 5.00\n", "other.reg");
  uint32_t size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryHandles, MissingFileIsAnEmptyRegistry) {
  SetRegistryFile((folder_.Path() / "absent.reg").string());
  // A path that does not exist is accepted and reported back as given.
  EXPECT_EQ(RegistryFile(), (folder_.Path() / "absent.reg").string());
  ::testing::internal::CaptureStderr();
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", 0,
                          KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  // The root still opens with nothing in it.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, nullptr, 0, KEY_READ, &key), ERROR_SUCCESS);
  uint32_t size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a missing file is no fault";
}

TEST(RegistryFile, FixedPathUnlessSet) {
  // Plain TEST with no fixture: the default holds here because each RegistryFileTest resets the
  // path to "" in TearDown.
  EXPECT_EQ(RegistryFile(), "/etc/lukora/registry.reg");
  SetRegistryFile("/tmp/x.reg");
  EXPECT_EQ(RegistryFile(), "/tmp/x.reg");
  SetRegistryFile("");
  EXPECT_EQ(RegistryFile(), "/etc/lukora/registry.reg");
}

}  // namespace
}  // namespace lukora::platform
