/*
 * Tests FindFile, which resolves a path in the program's backslash syntax against the real file
 * system, case-blind, and returns the stored name of the first matching entry, or empty text. Each
 * test's fixture builds a fresh temporary folder Sub with mixed-case files, a hidden dot-file, a
 * name without an extension and a folder named like a file. Find prefixes the folder's root in
 * program syntax. Attribute bits widen the match to folders or hidden files, and paths the file
 * system cannot take raise FileError.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "TestSupport.h"
#include "runtime/Files.h"

namespace lukora {
namespace {

namespace fs = std::filesystem;
using test::RaisedKind;

// A folder with files of mixed case, a hidden file and a folder that looks
// like a file.
class FindFileTest : public ::testing::Test {
protected:
  // Runs for each test against that test's own TempFolder, so files added by one test never reach
  // another.
  void SetUp() override {
    sub_ = temp_.Path() / "Sub";
    fs::create_directory(sub_);
    for (const char* name : {"MsInfo32.Exe", "notes.TXT", "b.txt", "a.b.txt", ".hidden.txt", "noext"})
      std::ofstream(sub_ / name) << "x";
    fs::create_directory(sub_ / "Folder.txt");
  }

  // The temporary folder in the program's syntax ("C:\TMP\LUKORA-TEST-...").
  std::string Root() const { return test::ProgramSyntax(temp_.Path()); }
  // With attributes 0, only ordinary, visible files match.
  Text Find(const std::string& rest, int attributes = 0) const {
    return FindFile(FromUtf8(Root() + rest), attributes);
  }

  test::TempFolder temp_;
  fs::path sub_;
};

TEST_F(FindFileTest, FindsTheFirstOrdinaryFileThatMatches) {
  struct Case {
    const char* rest;
    const char16_t* expected;
  };
  // Names match in any case, "/" also separates, and ".", ".." and doubled separators are
  // resolved. Among several matches the first in name order wins: "*.TXT" gives a.b.txt ahead of
  // b.txt and notes.TXT. "*." matches only noext.
  const Case cases[] = {
      {"\\SUB\\MSINFO32.EXE", u"MsInfo32.Exe"},
      {"\\sub\\msinfo32.exe", u"MsInfo32.Exe"},
      {"/Sub/MsInfo32.Exe", u"MsInfo32.Exe"},
      {"\\SUB\\.\\MSINFO32.EXE", u"MsInfo32.Exe"},
      {"\\SUB\\..\\SUB\\\\MSINFO32.EXE", u"MsInfo32.Exe"},
      {"\\SUB\\MISSING.EXE", u""},
      {"\\NOSUCH\\MSINFO32.EXE", u""},
      {"\\SUB\\MSINFO32.EXE\\X", u""},  // a file used as a folder
      {"\\SUB\\*.TXT", u"a.b.txt"},      // in name order, folders and hidden files left out
      {"\\SUB\\N*.TXT", u"notes.TXT"},
      {"\\SUB\\*.", u"noext"},
      {"\\SUB\\B?.TXT", u"b.txt"},
      {"\\SUB\\FOLDER.TXT", u""},
      {"\\SUB\\.HIDDEN.TXT", u""},
      {"\\SUB\\", u""},
      {"\\SU?\\MSINFO32.EXE", u""},  // wildcards only in the last name
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.rest), c.expected) << c.rest;
}

TEST_F(FindFileTest, AttributesAddFoldersAndHiddenFiles) {
  // 16 admits folders and 2 admits hidden files; 8 is not accepted and raises InvalidArgument.
  EXPECT_EQ(Find("\\SUB\\FOLDER.*", 16), u"Folder.txt");
  EXPECT_EQ(Find("\\SUB\\.HIDDEN.TXT", 2), u".hidden.txt");
  EXPECT_EQ(RaisedKind([&] { Find("\\SUB\\*", 8); }), ErrorKind::InvalidArgument);
}

// Changes the process's current folder, and puts it back before the checks.
TEST_F(FindFileTest, RelativePathsStartInTheCurrentFolder) {
  const fs::path before = fs::current_path();
  fs::current_path(temp_.Path());
  const Text found = FindFile(u"sub\\MSINFO32.EXE");
  // A drive with no separator after it is also read from the current folder.
  const Text withDrive = FindFile(u"C:SUB\\NOTES.TXT");
  fs::current_path(before);
  EXPECT_EQ(found, u"MsInfo32.Exe");
  EXPECT_EQ(withDrive, u"notes.TXT");
}

TEST_F(FindFileTest, ExactNameWinsOverOtherCases) {
  // Both files now match case-blind; MsInfo32.Exe comes first because 'M' sorts before 'm'.
  std::ofstream(sub_ / "msinfo32.exe") << "x";
  EXPECT_EQ(Find("\\SUB\\MSINFO32.EXE"), u"MsInfo32.Exe") << "first in name order, then by bytes";
  // A native path to the exact name returns that file's own spelling.
  EXPECT_EQ(FindFile(FromUtf8((sub_ / "msinfo32.exe").string())), u"msinfo32.exe");
}

TEST_F(FindFileTest, PathsTheFileSystemRejectsRaiseFileError) {
  const Text withZero = FromUtf8(Root()) + Text(1, u'\0') + u"\\SUB\\MSINFO32.EXE";
  const Text loneSurrogate = FromUtf8(Root() + "\\SUB\\") + Text(1, char16_t{0xD800});
  const Text tooLong = FromUtf8(Root() + "\\SUB\\" + std::string(256, 'a'));
  // A zero, a lone surrogate with no UTF-8 form, a 256-byte name and empty text each raise
  // FileError; the printed path is cut to 60 bytes.
  for (const Text& path : {withZero, loneSurrogate, tooLong, Text()})
    EXPECT_EQ(RaisedKind([&] { FindFile(path); }), ErrorKind::FileError) << ToUtf8(path).substr(0, 60);
  // 255 bytes is the longest name accepted: it is simply not found.
  EXPECT_EQ(FindFile(FromUtf8(Root() + "\\SUB\\" + std::string(255, 'a'))), u"") << "255 bytes is a name";
}

TEST_F(FindFileTest, AFolderThatCannotBeReadRaisesFileError) {
  // Root ignores permission bits, so the folder could not be made unreadable.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  fs::permissions(sub_, fs::perms::none);
  EXPECT_EQ(RaisedKind([&] { Find("\\SUB\\*.TXT"); }), ErrorKind::FileError);
  // Gives the folder back its permissions so TempFolder can remove it.
  fs::permissions(sub_, fs::perms::owner_all);
}

}  // namespace
}  // namespace lukora
