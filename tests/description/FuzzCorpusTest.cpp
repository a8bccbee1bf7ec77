// The fuzzer's seed corpus: every file in it reads without harm, and what
// reads writes back the same. Inputs that once broke the reader are kept
// there, so this is their regression test.
//
// LUKORA_WRITE_SEEDS=1 rewrites the seeds built from the sample window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "SampleWindow.h"
#include "description/ClassTables.h"
#include "description/ControlIds.h"
#include "description/Reader.h"
#include "description/Rules.h"
#include "description/SourceFiles.h"
#include "description/Writer.h"

namespace lukora::description {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(LUKORA_TEST_DATA) / ".." / ".." / "fuzz" / "corpus" / "reader";

TEST(FuzzCorpus, SeedsFromTheSampleWindow) {
  if (!std::getenv("LUKORA_WRITE_SEEDS")) GTEST_SKIP() << "set LUKORA_WRITE_SEEDS=1 to rewrite";
  Description full = sample::Window();
  Description noMenu = sample::Window();
  noMenu.menus.clear();
  Description small = sample::Window();
  small.form.children.resize(1);
  small.form.children[0] = *sample::Find(full, "lblCaption");
  for (Property& p : small.form.children[0].properties)
    if (p.id == *TabIndexPropertyId(ClassCode::Label)) p.value = uint16_t{0};  // its only control
  small.menus.resize(1);
  fs::create_directories(kCorpus);
  for (const auto& [name, d] : {std::pair{"sample.desc", &full}, std::pair{"no-menu.desc", &noMenu},
                                std::pair{"small.desc", &small}}) {
    auto bytes = WriteDescription(*d);
    ASSERT_TRUE(bytes) << bytes.error().ToString();
    ASSERT_TRUE(WriteFileBytes(kCorpus / name, *bytes));
  }
}

TEST(FuzzCorpus, EverySeedReadsWithoutHarmAndWritesBackTheSame) {
  ASSERT_TRUE(fs::is_directory(kCorpus)) << kCorpus;
  int valid = 0;
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    auto bytes = ReadFileBytes(entry.path());
    ASSERT_TRUE(bytes);
    auto read = ReadDescription(*bytes);
    if (!read) continue;
    ++valid;
    auto written = WriteDescription(*read);
    if (!FindRuleBreak(*read, RecordLabel)) {
      // Read, as the reader is lenient; the writer keeps the format's rules.
      EXPECT_FALSE(written) << "the writer wrote a window that breaks the format's rules";
      continue;
    }
    ASSERT_TRUE(written) << written.error().ToString();
    EXPECT_EQ(*written, *bytes);
  }
  EXPECT_GE(valid, 3);
}

}  // namespace
}  // namespace lukora::description
