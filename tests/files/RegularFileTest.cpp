// Reading a regular file: the whole file up to the limit and not a byte past
// it, and anything else refused at once, saying what it is, without waiting
// on it.
#include "files/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/TempFolder.h"

namespace lukora::files {
namespace {

namespace fs = std::filesystem;
using Fault = FileRead::Fault;

TEST(RegularFile, ReadsTheWholeFileUpToTheLimitIntoEitherBuffer) {
  const test::TempFolder folder;
  const struct {
    size_t size;
    uint64_t limit;
    Fault fault;
  } cases[] = {
      {0, 8, Fault::None},
      {7, 8, Fault::None},
      {8, 8, Fault::None},  // exactly the limit
      {9, 8, Fault::TooLarge},
      {70000, 70000, Fault::None},  // more than one read's worth
      {70001, 70000, Fault::TooLarge},
  };
  for (const auto& c : cases) {
    std::string contents(c.size, '\0');
    for (size_t i = 0; i < c.size; ++i) contents[i] = static_cast<char>(i * 7 + 1);
    const fs::path file = folder.Write("f" + std::to_string(c.size), contents);

    std::string text;
    const FileRead asText = ReadRegularFile(file.c_str(), c.limit, text);
    EXPECT_EQ(asText.fault, c.fault) << c.size << " bytes, limit " << c.limit;
    std::vector<uint8_t> bytes;
    const FileRead asBytes = ReadRegularFile(file.c_str(), c.limit, bytes);
    EXPECT_EQ(asBytes.fault, c.fault) << c.size << " bytes, limit " << c.limit;
    if (c.fault != Fault::None) continue;
    EXPECT_EQ(text, contents) << c.size;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), contents) << c.size;
    EXPECT_TRUE(S_ISREG(asText.status.st_mode));
  }
}

TEST(RegularFile, RefusesWhatIsNoRegularFileAtOnceSayingWhatItIs) {
  const test::TempFolder folder;
  const fs::path fifo = folder.Fifo("fifo");  // no writer: opening it to read would wait
  const struct {
    fs::path path;
    Fault fault;
    int error;
    const char* kind;  // for NotRegular
  } cases[] = {
      {folder.Path(), Fault::NotRegular, 0, "a folder"},
      {fifo, Fault::NotRegular, 0, "a FIFO"},
      {"/dev/null", Fault::NotRegular, 0, "a character device"},
      {folder.Path() / "missing", Fault::Open, ENOENT, nullptr},
  };
  for (const auto& c : cases) {
    std::string bytes;
    const FileRead read = ReadRegularFile(c.path.c_str(), 1 << 20, bytes);
    EXPECT_EQ(read.fault, c.fault) << c.path;
    EXPECT_EQ(read.error, c.error) << c.path;
    if (c.kind) {
      EXPECT_STREQ(FileKindOf(read.status.st_mode), c.kind) << c.path;
    }
  }
}

}  // namespace
}  // namespace lukora::files
