// The one place through which formc and the window source read and write
// files: only regular files, never a wait on a FIFO, the system's reason
// and the path in every refusal, and nothing left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../support/CaseName.h"
#include "../support/TempFolder.h"
#include "description/Files.h"

namespace lukora::description {
namespace {

namespace fs = std::filesystem;

// One way a path can be refused. The name labels the case through CaseName and PrintTo. The make
// callback builds the path inside a fresh TempFolder for each test. The reason is the text
// expected after "<verb> <path>: ".
struct FileCase {
  const char* name;
  // Makes the file in the folder and gives its path.
  std::function<fs::path(const test::TempFolder& temp)> make;
  const char* reason;  // the message is "<verb> <path>: <reason>"
};

// gtest finds this overload by argument-dependent lookup, so a failing parameter prints its name
// and expected reason instead of its raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.name << ", expecting \"...: " << c.reason << "\"";
}

fs::path Folder(const test::TempFolder& temp) {
  fs::create_directory(temp.Path() / "sub");
  return temp.Path() / "sub";
}
// The FIFO has no writer, so any blocking open of it for reading would hang the test rather than
// fail it.
fs::path Fifo(const test::TempFolder& temp) { return temp.Fifo("fifo"); }

const FileCase kUnreadable[] = {
    {"folder", Folder, "not a regular file (a folder)"},
    // Opened without waiting for a writer: a blocking open would hang here.
    {"FIFO", Fifo, "not a regular file (a FIFO)"},
    {"device", [](const test::TempFolder&) { return fs::path("/dev/zero"); },
     "not a regular file (a character device)"},
    {"link to a device",
     [](const test::TempFolder& temp) {
       // The path itself is a symlink, yet the expected reason names a character device: the
       // refusal is judged by what the link resolves to.
       fs::create_symlink("/dev/zero", temp.Path() / "zero");
       return temp.Path() / "zero";
     },
     "not a regular file (a character device)"},
    {"missing file", [](const test::TempFolder& temp) { return temp.Path() / "none.json"; },
     "No such file or directory"},
    {"file beyond the size limit",
     [](const test::TempFolder& temp) {
       const fs::path file = temp.Path() / "huge.frm";
       { std::ofstream touch(file); }  // made sparse: no disk is used
       // kMaxFileSize + 1 is the smallest size that must be refused. The expected message states
       // the limit as 268435456 bytes.
       fs::resize_file(file, kMaxFileSize + 1);
       return file;
     },
     "larger than the 268435456 bytes (256 MiB) that are read of a file"},
};

class ReadRefuses : public ::testing::TestWithParam<FileCase> {};

TEST_P(ReadRefuses, NamingThePathAndTheReason) {
  test::TempFolder temp;
  const fs::path path = GetParam().make(temp);
  // The error's message has the form "cannot read <path>: <reason>", with the path exactly as
  // given, not resolved.
  const auto bytes = ReadFileBytes(path);
  ASSERT_FALSE(bytes);
  EXPECT_EQ(bytes.error().message, "cannot read " + path.string() + ": " + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadRefuses, ::testing::ValuesIn(kUnreadable), test::CaseName());

const FileCase kUnwritable[] = {
    {"folder", Folder, "not a regular file (a folder)"},
    {"FIFO", Fifo, "not a regular file (a FIFO)"},
    {"link to a folder",
     [](const test::TempFolder& temp) {
       fs::create_symlink(Folder(temp), temp.Path() / "link");
       return temp.Path() / "link";
     },
     "not a regular file (a folder)"},
};

class WriteRefuses : public ::testing::TestWithParam<FileCase> {};

TEST_P(WriteRefuses, LeavingTheTargetAndNoTemporaryFile) {
  test::TempFolder temp;
  const fs::path path = GetParam().make(temp);
  // The type is taken before the write so that the check after it can prove the refusal left a
  // folder a folder and a FIFO a FIFO.
  const auto type = fs::status(path).type();
  const uint8_t data[] = {1, 2, 3};
  const auto written = WriteFileBytes(path, data);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, "cannot write " + path.string() + ": " + GetParam().reason);
  EXPECT_EQ(fs::status(path).type(), type);
  // symlink_status is used so that even a dangling link named "<path>.part" would count as a
  // leftover temporary file.
  EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(path.string() + ".part"))));
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteRefuses, ::testing::ValuesIn(kUnwritable), test::CaseName());

TEST(Files, WriteReplacesARegularFileAndReadGivesItBack) {
  test::TempFolder temp;
  // The target already holds other bytes, so this checks replacement, and that no "out.frm.part"
  // remains afterwards.
  const fs::path path = temp.Write("out.frm", "old bytes");
  const std::vector<uint8_t> data = {0xFF, 0xCC, 0x31, 0x00};
  ASSERT_TRUE(WriteFileBytes(path, data));
  const auto back = ReadFileBytes(path);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(*back, data);
  EXPECT_FALSE(fs::exists(temp.Path() / "out.frm.part"));

  // A zero-length regular file reads as an empty vector, not as an error.
  const fs::path empty = temp.Write("empty.frm", "");
  const auto none = ReadFileBytes(empty);
  ASSERT_TRUE(none) << none.error().message;
  EXPECT_TRUE(none->empty());
}

TEST(Files, ATemporaryNameTakenByAFolderIsRefusedAndTheTargetKept) {
  test::TempFolder temp;
  const fs::path path = temp.Write("out.frm", "old bytes");
  // A folder takes the temporary name, so creating "<path>.part" fails with the system's reason,
  // and the target keeps its 9 bytes ("old bytes").
  fs::create_directory(temp.Path() / "out.frm.part");
  const uint8_t data[] = {1};
  const auto written = WriteFileBytes(path, data);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, "cannot create " + path.string() + ".part: Is a directory");
  EXPECT_EQ(fs::file_size(path), 9u);
  EXPECT_TRUE(fs::is_directory(temp.Path() / "out.frm.part"));
}

}  // namespace
}  // namespace lukora::description
