// The locating table of the embedded descriptions, and the descriptions'
// round trip through formc: dumping one and compiling the dump gives it
// back byte for byte.
#include "forms/EmbeddedForms.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "description/Reader.h"

namespace lukora {
namespace {

namespace fs = std::filesystem;
using ByteVector = std::vector<uint8_t>;

const fs::path kBuiltForms = fs::path(LUKORA_BUILD_DIR) / "forms";

ByteVector ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return ByteVector(std::istreambuf_iterator<char>(in), {});
}

// Runs a command line; true when it exits with 0.
bool RunCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(EmbeddedForms, OneEntryPerWindowWithItsHeadersGuid) {
  const auto entries = EmbeddedDescriptions();
  ASSERT_EQ(entries.size(), 3u);
  std::set<std::array<uint8_t, 16>> guids;
  for (const auto& [name, entry] :
       {std::pair{"frmMain", &entries[0]}, std::pair{"frmSplash", &entries[1]},
        std::pair{"frmAbout", &entries[2]}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(entry->name, name);
    // The embedded bytes are the description the build left in its tree.
    const ByteVector built = ReadFile(kBuiltForms / (std::string(name) + ".frm"));
    EXPECT_EQ(ByteVector(entry->data, entry->data + entry->size), built);
    auto read = description::ReadDescription({entry->data, entry->size});
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    EXPECT_EQ(entry->guid, read->header.window.bytes);
    guids.insert(entry->guid);
    guids.insert(read->header.interfaceId.bytes);
  }
  EXPECT_EQ(guids.size(), 6u) << "window and interface GUIDs are unique";
}

TEST(EmbeddedForms, DumpThenCompileGivesTheDescriptionBack) {
  const fs::path work = fs::path(testing::TempDir()) / "forms_round_trip";
  fs::remove_all(work);
  fs::create_directories(work);
  for (const char* name : {"frmMain", "frmSplash", "frmAbout"}) {
    SCOPED_TRACE(name);
    const fs::path built = kBuiltForms / (std::string(name) + ".frm");
    const fs::path source = work / (std::string(name) + ".json");
    const fs::path again = work / (std::string(name) + ".frm");
    // The dump writes the pictures beside the source and names them from there.
    ASSERT_TRUE(RunCommand("cd " + Quoted(work) + " && " + Quoted(LUKORA_FORMC) + " dump " +
                           Quoted(built) + " pictures > " + Quoted(source)));
    ASSERT_TRUE(
        RunCommand(Quoted(LUKORA_FORMC) + " compile " + Quoted(source) + " " + Quoted(again)));
    const ByteVector original = ReadFile(built);
    ASSERT_FALSE(original.empty());
    EXPECT_TRUE(ReadFile(again) == original);
  }
}

}  // namespace
}  // namespace lukora
