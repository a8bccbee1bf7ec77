// The readable source: round trips, the form it gives a record, and the
// JSON path that every complaint about a source names.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "../support/CaseName.h"
#include "SampleWindow.h"
#include "description/Reader.h"
#include "description/Source.h"
#include "description/SourceFiles.h"
#include "description/Writer.h"

namespace lukora::description {
namespace {

using json = nlohmann::ordered_json;

// Pictures kept in memory under the names the saver gives them.
struct PictureShelf {
  // Keyed by the name that Saver returns, which is also the text the source stores for the
  // picture.
  std::map<std::string, std::vector<uint8_t>> files;

  // Every picture is named pictures/<record>.<property>.bmp, whatever its bytes, and a second save
  // under the same name replaces the first. The lambda captures this, so the shelf must outlive
  // the saver.
  PictureSaver Saver() {
    return [this](const PictureToSave& p) -> Result<std::string> {
      const std::string name = "pictures/" + p.record.name + "." + std::string(p.property) + ".bmp";
      files[name].assign(p.data.begin(), p.data.end());
      return name;
    };
  }
  // A name the shelf lacks becomes "cannot open <name>", the message the missing-picture case
  // expects after its path.
  PictureLoader Loader() {
    return [this](const std::string& name) -> Result<std::vector<uint8_t>> {
      auto it = files.find(name);
      if (it == files.end()) return Error{.message = "cannot open " + name};
      return it->second;
    };
  }
};

class SampleSource : public ::testing::Test {
protected:
  // Each test starts from bytes that the writer made and a source dumped from the reader's tree of
  // them, with pictures on this fixture's shelf.
  void SetUp() override {
    auto written = WriteDescription(sample::Window());
    ASSERT_TRUE(written) << written.error().ToString();
    bytes = std::move(*written);
    auto read = ReadDescription(bytes);
    ASSERT_TRUE(read) << read.error().ToString();
    auto text = DescriptionToSource(*read, shelf.Saver());
    ASSERT_TRUE(text) << text.error().message;
    source = std::move(*text);
  }
  // The error that compiling the sample's source gives after a change.
  std::string ErrorAfter(const std::function<void(json&)>& change) {
    json j = json::parse(source);
    change(j);
    auto tree = JsonToDescription(j, shelf.Loader());
    if (!tree) return tree.error().ToString();
    auto written = WriteDescription(*tree);
    return written ? "no error" : written.error().ToString();
  }

  PictureShelf shelf;
  std::vector<uint8_t> bytes;
  std::string source;
};

// Both directions must be exact: the rebuilt tree writes the original bytes, and dumping it again
// gives the same text, character for character.
TEST_F(SampleSource, CompilingTheDumpGivesTheBytesAndDumpingAgainTheText) {
  auto tree = SourceToDescription(source, shelf.Loader());
  ASSERT_TRUE(tree) << tree.error().message;
  auto again = WriteDescription(*tree);
  ASSERT_TRUE(again) << again.error().ToString();
  EXPECT_EQ(*again, bytes);
  auto text = DescriptionToSource(*tree, shelf.Saver());
  ASSERT_TRUE(text) << text.error().message;
  EXPECT_EQ(*text, source);
}

TEST_F(SampleSource, TreeFromSourceMatchesTreeFromBytes) {
  // Including the Index property of array members, which "index" gives.
  auto fromSource = SourceToDescription(source, shelf.Loader());
  auto fromBytes = ReadDescription(bytes);
  // Both trees come from the same bytes: one directly, and one through the source dumped in SetUp.
  ASSERT_TRUE(fromSource && fromBytes);
  const Record* a = sample::Find(*fromSource, "lblNum", 2);
  const Record* b = sample::Find(*fromBytes, "lblNum", 2);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->properties.size(), b->properties.size());
  // Properties must come back with the same ids in the same order, not merely the same set.
  for (size_t i = 0; i < a->properties.size(); ++i) EXPECT_EQ(a->properties[i].id, b->properties[i].id);
  // The value under id 0x02 must be this member's index, 2, which the source gives only as the
  // record's "index" key.
  EXPECT_EQ(std::get<uint16_t>(a->Find(0x02)->value), 2);
}

TEST_F(SampleSource, RecordsReadAsTheDocumentSays) {
  const json j = json::parse(source);
  // The header's flags 0x20 appear as 32, and each GUID appears as a braced registry-form text.
  EXPECT_EQ(j["header"], json::parse(R"({"flags": 32,
      "window": "{76543210-BA98-FEDC-0123-456789ABCDEF}",
      "interface": "{A3A2A1A0-A5A4-A7A6-A8A9-AAABACADAEAF}"})"));
  // form.children holds xLabel1, fraOuter, imgChest, fraPage, the two lines, cobLoto6Like and
  // lblCaption, in that order. fraOuter's children hold the four labels, then cobLoto5Like at
  // index 4.
  const json& outer = j["form"]["children"][1];
  EXPECT_EQ(outer["children"][4], json::parse(R"({"name": "cobLoto5Like", "class": "ComboBox",
      "index": 3, "properties": {"Style": 2, "Position": [3960, 600, 615, 300], "Flag0C": null,
      "TabIndex": 5, "List": [], "ItemData": [], "Font": {"name": "ＭＳ Ｐゴシック", "size": 9}}})"));
  EXPECT_EQ(outer["children"][0]["properties"]["BackColor"], "0x80000005");
  // 360000 shows as size 36. The weight shows only here because it is 700; the default 400 of the
  // record above is left out.
  EXPECT_EQ(outer["children"][0]["properties"]["Font"],
            json::parse(R"({"name": "ＭＳ Ｐゴシック", "size": 36, "weight": 700})"));
  // The Icon with no picture becomes null, while imgChest's picture becomes the shelf's file name.
  EXPECT_EQ(j["form"]["properties"]["Icon"], nullptr);
  EXPECT_EQ(j["form"]["children"][2]["properties"]["Picture"], "pictures/imgChest.Picture.bmp");
  EXPECT_EQ(j["form"]["children"][3]["properties"]["Position"], json::parse("[-74880, 360, 7155, 2175]"));
  EXPECT_EQ(j["form"]["children"][0]["progId"], "xLabelLib.xLabel");
  EXPECT_EQ(j["menus"][0]["children"][0]["properties"]["Caption"], "終了(&X)");
  // A record without children has no "children" key at all, not an empty array.
  EXPECT_FALSE(j["form"]["children"][2].contains("children"));
}

struct Case {
  const char* name;
  std::function<void(json&)> change;
  const char* message;  // the error's message starts with it
};

// Lets gtest print a failing parameter as its name and expected message instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name << ", expecting \"" << c.message << "...\"";
}

// The non-const json operator[] creates keys that are missing, so a wrong child number makes a new
// null rather than failing here.
json& Props(json& j, size_t child) { return j["form"]["children"][child]["properties"]; }

const Case kCases[] = {
    {"position of the wrong shape", [](json& j) { Props(j, 1)["Position"] = "x"; },
     "form.children[1].properties.Position: expected an array of four whole numbers"},
    {"position of three numbers", [](json& j) { Props(j, 1)["Position"] = {1, 2, 3}; },
     "form.children[1].properties.Position: expected an array of four whole numbers"},
    {"position beyond int32",
     [](json& j) { Props(j, 1)["Position"] = {1, 2, 3, 4294967296LL}; },
     "form.children[1].properties.Position: expected an array of four whole numbers"},
    {"unknown property", [](json& j) { Props(j, 0)["Colour"] = 1; },
     "form.children[0].properties.Colour: expected a property of class External: Position, "
     "TabIndex, Data, Align"},
    {"Index among the properties",
     [](json& j) { j["form"]["children"][1]["children"][0]["properties"]["Index"] = 3; },
     "form.children[1].children[0].properties.Index: expected no Index here"},
    {"unknown class", [](json& j) { j["form"]["children"][2]["class"] = "PictureBox"; },
     "form.children[2].class: expected one of \"Label\""},
    {"window among the controls", [](json& j) { j["form"]["children"][2]["class"] = "Form"; },
     "form.children[2].class: expected one of"},
    {"menu entry of another class", [](json& j) { j["menus"][0]["class"] = "Label"; },
     "menus[0].class: expected \"Menu\""},
    {"byte out of range", [](json& j) { j["form"]["properties"]["BorderStyle"] = 256; },
     "form.properties.BorderStyle: expected a whole number from 0 to 255"},
    {"word given as a fraction", [](json& j) { Props(j, 1)["TabIndex"] = 1.5; },
     "form.children[1].properties.TabIndex: expected a whole number from 0 to 65535"},
    {"colour", [](json& j) { j["form"]["children"][1]["children"][0]["properties"]["BackColor"] = "0x8000005"; },
     "form.children[1].children[0].properties.BackColor: expected a colour as a text of 0x and "
     "eight hex digits"},
    {"text that code page 932 cannot hold",
     [](json& j) { j["form"]["properties"]["Caption"] = "a😀"; },
     "form.properties.Caption: expected a text that code page 932 can hold, found character 1 "
     "(U+1F600)"},
    {"list entry that code page 932 cannot hold",
     [](json& j) { Props(j, 6)["List"][1] = "é"; },
     "form.children[6].properties.List[1]: expected a text that code page 932 can hold"},
    {"font name that code page 932 cannot hold",
     [](json& j) { Props(j, 1)["Font"]["name"] = "é"; },
     "form.children[1].properties.Font.name: expected a text that code page 932 can hold"},
    {"missing picture file", [](json& j) { Props(j, 2)["Picture"] = "pictures/none.bmp"; },
     "form.children[2].properties.Picture: cannot open pictures/none.bmp"},
    {"picture that is no BMP", [](json& j) { Props(j, 2)["Picture"] = "pictures/notes.txt"; },
     "form.children[2].properties.Picture: pictures/notes.txt, at byte 0: expected a BMP file"},
    {"picture of the wrong kind", [](json& j) { Props(j, 2)["Picture"] = 1; },
     "form.children[2].properties.Picture: expected the path of a BMP or ICO file, or null"},
    {"unknown key in a record", [](json& j) { j["form"]["children"][0]["colour"] = 1; },
     "form.children[0].colour: expected one of the keys name, class, progId, index, properties, "
     "children"},
    {"unknown key at the top", [](json& j) { j["forms"] = 1; },
     "forms: expected one of the keys header, form, menus"},
    {"GUID", [](json& j) { j["header"]["window"] = "76543210-BA98-FEDC-0123-456789ABCDEF"; },
     "header.window: expected a GUID in registry form"},
    {"missing form", [](json& j) { j.erase("form"); }, "form: expected the window's record"},
    {"value for a property without one", [](json& j) { Props(j, 6)["Flag0C"] = true; },
     "form.children[6].properties.Flag0C: expected null"},
    {"boolean as a number", [](json& j) { Props(j, 2)["Stretch"] = 1; },
     "form.children[2].properties.Stretch: expected true or false"},
    {"name that is no identifier", [](json& j) { j["form"]["children"][2]["name"] = "img Chest"; },
     "form.children[2].name: expected a name of ASCII letters"},
    {"children of a label",
     [](json& j) { j["form"]["children"][7]["children"] = json::array({j["form"]["children"][2]}); },
     "form.children[7].children: expected no children: a Label holds no controls"},
    {"index on the window", [](json& j) { j["form"]["index"] = 0; },
     "form.index: expected no index on the window"},
    {"ProgID on a built-in class", [](json& j) { j["form"]["children"][2]["progId"] = "A.B"; },
     "form.children[2].progId: expected no ProgID"},
    {"external control without ProgID", [](json& j) { j["form"]["children"][0].erase("progId"); },
     "form.children[0].progId: expected the ProgID"},
    {"external data without a position", [](json& j) { Props(j, 0).erase("Position"); },
     "form.children[0].properties.Data: expected the control's Position"},
    {"external data the control's layout refuses", [](json& j) { Props(j, 0)["Data"] = 1; },
     "form.children[0].properties.Data"},
    {"external control of an unknown ProgID", [](json& j) { j["form"]["children"][0]["progId"] = "A.B"; },
     "form.children[0].properties.Data"},
    {"menus that are empty", [](json& j) { j["menus"] = json::array(); },
     "menus: expected an array of one or more menu entries"},
    {"records nested too deep",
     [](json& j) {
       // The innermost record is fraDeep; each of the 70 passes wraps it in a frame named fra.
       // Only the prefix, the path of the appended record, is checked.
       json deep = {{"name", "fraDeep"}, {"class", "Frame"}};
       for (int i = 0; i < 70; ++i) deep = {{"name", "fra"}, {"class", "Frame"}, {"children", {deep}}};
       j["form"]["children"].push_back(deep);
     },
     "form.children[8]"},
    {"picture named by an empty text", [](json& j) { Props(j, 2)["Picture"] = ""; },
     "form.children[2].properties.Picture: expected the path of a BMP or ICO file, or null for no "
     "picture, found an empty text"},
    // The format's rules on the whole window, named by the record's path.
    {"control without its position", [](json& j) { Props(j, 7).erase("Position"); },
     "form.children[7]: expected its position (Position), which every Label record carries"},
    {"window without its client rectangle", [](json& j) { j["form"]["properties"].erase("ClientRect"); },
     "form: expected its position (ClientRect), which every Form record carries"},
    {"line without one of its coordinates", [](json& j) { Props(j, 4).erase("Y2"); },
     "form.children[4]: expected its position (Y2), which every Line record carries"},
    {"control without its tab-order position",
     [](json& j) { j["form"]["children"][3]["children"][0]["properties"].erase("TabIndex"); },
     "form.children[3].children[0]: expected its tab-order position (TabIndex), which every "
     "CommandButton record carries"},
    {"two controls at one tab-order position", [](json& j) { Props(j, 7)["TabIndex"] = 0; },
     "form.children[7]: expected a TabIndex of its own, found 0, which form.children[1] has too"},
    {"tab-order positions with a gap", [](json& j) { Props(j, 0)["TabIndex"] = 14; },
     "form.children[0]: expected a TabIndex from 0 to 13, as the window has 14 controls with one, "
     "found 14"},
    // Past the source's own checks, the writer names the record.
    {"a name used twice", [](json& j) { j["form"]["children"][2]["name"] = "lblCaption"; },
     "'lblCaption': expected a name of its own"},
};

// Each case gets a fresh fixture, so every change is applied to an unchanged source.
class SourceRefuses : public SampleSource, public ::testing::WithParamInterface<Case> {};

TEST_P(SourceRefuses, NamesThePathAndWhatWasExpected) {
  // Puts a file whose bytes are no BMP on the shelf for the "picture that is no BMP" case; the
  // "missing picture file" case names a file that is not there.
  shelf.files["pictures/notes.txt"] = {'n', 'o', 't', 'e', 's'};
  const std::string message = ErrorAfter(GetParam().change);
  // rfind with position 0 tests only whether the message starts with the expected text.
  EXPECT_EQ(message.rfind(GetParam().message, 0), 0u) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, SourceRefuses, ::testing::ValuesIn(kCases),
                         test::CaseName());

TEST_F(SampleSource, TextErrorsNameTheirPlace) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"{\"header\": ", "(source): expected JSON: parse error at line 1, column 12"},
      {R"({"header": {"flags": 8, "flags": 9}})", "header.flags: expected each key once"},
      {R"({"form": {"children": [{}, {"name": "a", "name": "b"}]}})",
       "form.children[1].name: expected each key once"},
      // Numbers beyond a double, where the parser stops.
      {R"({"header": 1e400})",
       "header: expected a number within the range of a double: number overflow parsing '1e400'"},
      {R"({"form": {"properties": {"Position": [1, 2, -1e999, 4]}}})",
       "form.properties.Position[2]: expected a number within the range of a double"},
      {"1e400", "(source): expected a number within the range of a double"},
  };
  // These texts fail before any record is built, so the message's path comes from where parsing or
  // key checking stopped, or "(source)" for the whole text.
  for (const auto& c : cases) {
    auto tree = SourceToDescription(c.text, shelf.Loader());
    ASSERT_FALSE(tree) << c.text;
    EXPECT_EQ(tree.error().ToString().rfind(c.message, 0), 0u) << tree.error().ToString();
  }
}

// Whatever the JSON library throws while a source is read becomes an error
// at the innermost JSON path.
TEST_F(SampleSource, AFaultOfTheJsonLibraryIsAnErrorAtItsPath) {
  // The first loader call comes for imgChest's Picture, the one picture with a file, so the
  // exception surfaces at form.children[2].properties.Picture.
  const PictureLoader throwing = [](const std::string&) -> Result<std::vector<uint8_t>> {
    throw json::type_error::create(302, "type must be string, but is number", nullptr);
  };
  auto tree = SourceToDescription(source, throwing);
  ASSERT_FALSE(tree);
  EXPECT_EQ(tree.error().ToString(),
            "form.children[2].properties.Picture: expected a value that can be read here: type "
            "must be string, but is number");
}

TEST_F(SampleSource, WhatTheSourceCannotSayIsAnError) {
  auto tree = SourceToDescription(source, shelf.Loader());
  ASSERT_TRUE(tree);
  // A lone high surrogate has no UTF-8 form, so dumping must fail at the Tag's path rather than
  // write a broken text.
  std::get<Text>(sample::ValueOf(*tree, "cmdOK", "Tag")) = Text(1, char16_t{0xD800});
  auto text = DescriptionToSource(*tree, shelf.Saver());
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error().ToString().rfind("form.children[3].children[0].properties.Tag: cannot "
                                          "write the text in UTF-8", 0),
            0u)
      << text.error().ToString();

  // The tree keeps xLabel1's data, but the dump cannot read it as the data of this ProgID and
  // reports that at the Data path.
  sample::Get(*tree, "xLabel1").progId = "Some.Control";
  text = DescriptionToSource(*tree, shelf.Saver());
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error().ToString().rfind("form.children[0].properties.Data: the data of "
                                          "Some.Control", 0),
            0u)
      << text.error().ToString();
}

// A tree built from a source keeps its pictures and external data in its
// own storage; a copy must keep them in its own too.
TEST(Source, ACopyOfABuiltTreeOutlivesTheOriginal) {
  std::optional<Description> copy;
  std::vector<uint8_t> want;
  {
    PictureShelf shelf;
    auto text = DescriptionToSource(sample::Window(), shelf.Saver());
    ASSERT_TRUE(text) << text.error().message;
    auto built = SourceToDescription(*text, shelf.Loader());
    ASSERT_TRUE(built) << built.error().message;
    ASSERT_FALSE(built->storage.empty());
    auto bytes = WriteDescription(*built);
    ASSERT_TRUE(bytes) << bytes.error().ToString();
    want = *bytes;
    copy.emplace(*built);
  }
  auto again = WriteDescription(*copy);
  ASSERT_TRUE(again) << again.error().ToString();
  EXPECT_EQ(*again, want);
}

TEST(SourceFiles, PicturesGoToFilesOnceAndAreNeverOverwritten) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / "lukora-source-files";
  // Clearing the directory first keeps files from an earlier run from making the first save meet
  // "exists with other bytes".
  fs::remove_all(dir);
  fs::create_directories(dir / "pictures");

  Description d = sample::Window();
  // The copy gets a new name because a name used twice is refused by the writer.
  d.form.children.push_back(*sample::Find(d, "imgChest"));  // the same picture twice
  d.form.children.back().name = "imgCopy";
  auto bytes = WriteDescription(d);
  ASSERT_TRUE(bytes) << bytes.error().ToString();
  auto read = ReadDescription(*bytes);
  ASSERT_TRUE(read);
  auto text = DescriptionToSource(*read, SavePicturesInto(dir / "pictures", "pictures", "frmSample"));
  ASSERT_TRUE(text) << text.error().message;
  // Both records hold the same picture, and only one file is written. The source names imgChest's
  // file for both, so imgCopy never appears in a file name.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "pictures"), fs::directory_iterator()), 1);
  EXPECT_NE(text->find("\"Picture\": \"pictures/frmSample.imgChest.Picture.bmp\""), std::string::npos);
  EXPECT_EQ(text->find("imgCopy.Picture"), std::string::npos);

  ASSERT_TRUE(WriteFileBytes(dir / "frmSample.json",
                              Bytes(reinterpret_cast<const uint8_t*>(text->data()), text->size())));
  auto back = ReadSourceFile(dir / "frmSample.json");
  ASSERT_TRUE(back) << back.error().message;
  auto again = WriteDescription(*back);
  ASSERT_TRUE(again);
  // The file round trip must give back the original bytes, pictures included.
  EXPECT_EQ(*again, *bytes);

  // Another window's picture of the same name is refused, not written over.
  std::vector<uint8_t> other = sample::TinyBmp();
  // The last byte of the bitmap is padding. Changing it gives other bytes under the same record
  // and property name, so the same file name.
  other.back() = 1;
  Description changed = *back;
  sample::ValueOf(changed, "imgChest", "Picture") = Picture{true, other};
  auto refused = DescriptionToSource(changed, SavePicturesInto(dir / "pictures", "pictures", "frmSample"));
  ASSERT_FALSE(refused);
  // The save is refused rather than replacing the file that the first dump wrote.
  EXPECT_NE(refused.error().message.find("exists with other bytes"), std::string::npos);
}

}  // namespace
}  // namespace lukora::description
