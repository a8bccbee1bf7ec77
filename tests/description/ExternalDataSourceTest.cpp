// The JSON form of the external controls' data: the main window's sources
// compile to the same bytes as its structs and dump back unchanged; a dump
// refuses bytes it cannot say; source errors name their JSON path.
#include "description/ExternalSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ExternalDataFixtures.h"
#include "description/ExternalData.h"

namespace lukora::description {
namespace {

using namespace fixtures;
using json = nlohmann::ordered_json;
using ByteVector = std::vector<uint8_t>;

// These ProgIDs choose the layout that both ExternalDataFromSource and ExternalDataToSource apply.
// Any other name is refused, as the last dump and source error cases show.
constexpr const char* kTabControl = "TabDlg.SSTab";
constexpr const char* kStatusBar = "MSComctlLib.StatusBar";
constexpr const char* kTitleLabel = "xLabelLib.xLabel";

// The last two values, width and height in twips, become the block's extent. So 7395 x 2715 here
// yields the 13044 x 4789 HIMETRIC that MainTabControl holds, and a dump compares the stored
// extent against them.
const Position kTabPosition{0, 0, 7395, 2715};
const Position kStatusBarPosition{0, 2745, 7440, 270};
const Position kTitlePosition{30, 180, 1635, 735};  // xLabel3

// The source names only what it sets. currentTab 0 stands for the first tab's current flag, and
// any settings it leaves out must hold the values the dump cases below treat as fixed.
const json kTabSource = json::parse(R"json({
  "tabsPerRow": 4, "tabHeight": 520, "backColor": "0x8000000F", "currentTab": 0,
  "font": { "name": "ＭＳ Ｐゴシック", "size": 9 },
  "tabs": [ { "caption": "ロトシックス", "controls": ["fraRootTab(0)"] },
            { "caption": "ミニロト", "controls": ["fraRootTab(1)"] },
            { "caption": "ナンバーズ フォー", "controls": ["fraRootTab(2)"] },
            { "caption": "ナンバーズ スリー", "controls": ["fraRootTab(3)"] } ] })json");

// Panel widths here are twips, while the structs hold HIMETRIC: 4500 twips is 7937.5 and rounds to
// 7938, and 1440 twips is 2540. Only the first panel has a key as well as a text.
const json kStatusBarSource = json::parse(R"json({
  "font": { "name": "ＭＳ Ｐゴシック", "size": 9 },
  "panels": [
    { "flags": "0x000005A0", "width": 4500, "minWidth": 1440, "text": "ｽﾃｰﾀｽ", "key": "ｽﾃｰﾀｽ" },
    { "flags": "0xFFFFFEA6", "width": 1440, "minWidth": 1440, "text": "2006/05/08" },
    { "flags": "0xFFFFFEA5", "width": 1440, "minWidth": 1440, "text": "9:01" } ] })json");

// A size of 26.25 points is the struct's 262500, so sizes count ten-thousandths of a point. Weight
// and italic match BoldItalicMincho, and each colour is the 0x hex text of its word.
const json kTitleSource = json::parse(R"json({
  "caption": "ミニロト", "foreColor": "0x80000008", "backColor": "0x0080FFFF",
  "font": { "name": "ＭＳ Ｐ明朝", "size": 26.25, "weight": 700, "italic": true } })json");

// A failed result is recorded as a test failure and yields an empty vector, so the caller's
// comparisons still run and fail instead of the test stopping.
ByteVector Value(const Result<ByteVector>& r) {
  EXPECT_TRUE(r.ok()) << r.error().ToString();
  return r.ok() ? r.value() : ByteVector{};
}

// Each source must compile to exactly the bytes the struct writer gives, at the listed size, and
// dump back equal to the JSON it came from.
TEST(ExternalDataSource, MainWindowSourcesCompileToTheBlocksAndDumpBack) {
  struct Case {
    const char* progId;
    // Refers to one of the global sources above, which outlive the cases array.
    const json& source;
    Position position;
    Result<ByteVector> expected;
    size_t size;
  };
  const Case cases[] = {
      {kTabControl, kTabSource, kTabPosition, WriteTabControl(MainTabControl()), 578},
      {kStatusBar, kStatusBarSource, kStatusBarPosition, WriteStatusBar(MainStatusBar()), 242},
      {kTitleLabel, kTitleSource, kTitlePosition,
       WriteTitleLabel(MainTitleLabel(u"ミニロト", 262500, 1635, 735)), 131},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progId);
    const ByteVector bytes = Value(ExternalDataFromSource(c.progId, c.source, c.position, "/d"));
    EXPECT_EQ(bytes.size(), c.size);
    EXPECT_EQ(bytes, Value(c.expected));
    // The dump takes the same position because it checks the stored extent against it; the first
    // dump refusal case shows a one-twip difference being refused.
    auto dumped = ExternalDataToSource(c.progId, bytes, c.position);
    ASSERT_TRUE(dumped.ok()) << dumped.error().ToString();
    EXPECT_EQ(*dumped, c.source) << dumped->dump();  // same keys in the same order
  }
}

// No current tab, a tab without controls, a panel without texts, every
// font setting away from its default and a size that is no whole point.
TEST(ExternalDataSource, OtherShapesDumpBackUnchanged) {
  // Both cases compile and dump with kTabPosition, the status bar too. The extent comes from the
  // position and not from the JSON, so it only has to agree between compile and dump.
  const std::pair<const char*, json> cases[] = {
      {kTabControl, json::parse(R"json({
         "tabsPerRow": 2, "tabHeight": 300, "backColor": "0x00C0C0C0",
         "font": { "name": "ＭＳ 明朝", "size": 9.0001, "weight": 100, "italic": true,
                   "underline": true, "strikeout": true, "charset": 0 },
         "tabs": [ { "caption": "", "controls": [] },
                   { "caption": "b", "controls": ["x", "y(1)"] } ] })json")},
      {kStatusBar, json::parse(R"json({
         "font": { "name": "", "size": 0 },
         "panels": [ { "flags": "0x00000000", "width": 0, "minWidth": 36, "key": "k" },
                     { "flags": "0x00000001", "width": 1, "minWidth": 2 } ] })json")},
  };
  for (const auto& [progId, source] : cases) {
    SCOPED_TRACE(progId);
    const ByteVector bytes = Value(ExternalDataFromSource(progId, source, kTabPosition, ""));
    auto dumped = ExternalDataToSource(progId, bytes, kTabPosition);
    ASSERT_TRUE(dumped.ok()) << dumped.error().ToString();
    EXPECT_EQ(*dumped, source) << dumped->dump();
  }
}

// A dump refuses bytes whose source, once compiled, would not give the same bytes back. Each case
// names the message fragment and the offset of the first such byte.
TEST(ExternalDataSource, DumpRefusesBytesTheSourceCannotSay) {
  struct Case {
    const char* name;
    const char* progId;
    std::function<Result<ByteVector>()> bytes;
    Position position;
    const char* fragment;
    size_t offset;
  };
  // Each factory returns a lambda that builds the main window's data, applies one change and
  // writes it. A case's bytes are therefore made only when the loop calls it.
  auto tabs = [](std::function<void(TabControlData&)> change) {
    return [=] {
      auto d = MainTabControl();
      change(d);
      return WriteTabControl(d);
    };
  };
  auto bar = [](std::function<void(StatusBarData&)> change) {
    return [=] {
      auto d = MainStatusBar();
      change(d);
      return WriteStatusBar(d);
    };
  };
  auto label = [](std::function<void(TitleLabelData&)> change) {
    return [=] {
      auto d = MainTitleLabel(u"ミニロト", 262500, 1635, 735);
      change(d);
      return WriteTitleLabel(d);
    };
  };
  // The bytes with two of them replaced.
  auto second = [](std::function<Result<ByteVector>()> bytes, size_t at, uint8_t b0, uint8_t b1) {
    // Writes first, then overwrites the bytes at at and at + 1. This produces a form that a writer
    // never makes from a struct.
    return [=]() -> Result<ByteVector> {
      ByteVector b = Value(bytes());
      b[at] = b0;
      b[at + 1] = b1;
      return b;
    };
  };
  // Offsets follow the tab layout. The first tab entry spans 0x72 to 0xE3, so the second caption
  // starts at 0xE6 after its count. The second entry is 110 bytes long, so the third tab's current
  // flag lies at 0x152 + 2 + 18 + 30 = 0x184. A width of 7937 HIMETRIC is refused because no whole
  // twips value rounds to it: 4499 gives 7936 and 4500 gives 7938.
  const Case cases[] = {
      {"tab extent off the position", kTabControl, tabs([](auto&) {}), {0, 0, 7396, 2715},
       "extent 13044 x 4789 HIMETRIC differs from the 13046 x 4789", 0x08},
      {"first setting", kTabControl, tabs([](auto& d) { d.settings[0] = 1; }), kTabPosition,
       "setting 0 is 0x1, not the fixed 0x0", 0x1C},
      {"seventh setting", kTabControl, tabs([](auto& d) { d.settings[6] = 0; }), kTabPosition,
       "setting 6 is 0x0", 0x34},
      {"two current tabs", kTabControl, tabs([](auto& d) { d.tabs[2].current = true; }),
       kTabPosition, "tabs 0 and 2 are both marked current", 0x184},
      {"caption not UTF-16", kTabControl, tabs([](auto& d) { d.tabs[1].caption = u"a\xD800"; }),
       kTabPosition, "the tab caption is not valid UTF-16", 0xE6},
      {"panel key not UTF-16", kStatusBar, bar([](auto& d) { d.panels[0].key = u"\xDC00"; }),
       kStatusBarPosition, "the panel key is not valid UTF-16", 0x5C},
      {"panel width", kStatusBar, bar([](auto& d) { d.panels[0].width = 7937; }),
       kStatusBarPosition, "panel 0's width 7937 HIMETRIC is no whole number of twips", 0x4C},
      {"panel minimum width", kStatusBar, bar([](auto& d) { d.panels[1].minWidth = 1; }),
       kStatusBarPosition, "panel 1's minimum width 1 HIMETRIC", 0x7C},
      {"label extent", kTitleLabel, label([](auto& d) { d.extent.height += 1; }), kTitlePosition,
       "extent 2884 x 1297 HIMETRIC", 0x04},
      // A character in a second form of code page 932: its source would
      // compile to the standard form, other bytes.
      {"caption in a second form", kTitleLabel, second(label([](auto&) {}), 0x54, 0x87, 0x90),
       kTitlePosition,
       "the caption's character 1 (U+2252) is stored as 87 90, which the standard form writes "
       "81 E0",
       0x54},
      {"font name in a second form", kStatusBar, second(bar([](auto&) {}), 0xE3, 0xFA, 0x4A),
       kStatusBarPosition,
       "the font name's character 0 (U+2160) is stored as FA 4A, which the standard form writes "
       "87 54",
       0xD8},  // the font block, which ends the data
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ByteVector bytes = Value(c.bytes());
    // Every refusal must also carry the common closing phrase checked below, besides its own
    // fragment.
    const auto r = ExternalDataToSource(c.progId, bytes, c.position);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find(c.fragment), std::string::npos) << r.error().ToString();
    EXPECT_NE(r.error().message.find("the source form cannot say it"), std::string::npos);
    EXPECT_EQ(r.error().offset, c.offset) << r.error().ToString();
  }
}

// A reader's own error passes through with its offset. Flipping a bit of byte 0x10 spoils the tab
// control magic number that the reader checks there.
TEST(ExternalDataSource, DumpPassesOnReadErrorsAndUnknownProgIds) {
  ByteVector bytes = Value(WriteTabControl(MainTabControl()));
  bytes[0x10] ^= 1;
  auto damaged = ExternalDataToSource(kTabControl, bytes, kTabPosition);
  ASSERT_FALSE(damaged.ok());
  EXPECT_EQ(damaged.error().offset, 0x10u);
  EXPECT_NE(damaged.error().message.find("tab control magic number"), std::string::npos);

  // The same bytes under an unknown ProgID are refused, with the ProgID quoted in the message.
  auto unknown = ExternalDataToSource("Other.Control", bytes, kTabPosition);
  ASSERT_FALSE(unknown.ok());
  EXPECT_NE(unknown.error().message.find("\"Other.Control\""), std::string::npos);
}

// Source errors join the caller's path and the steps to the bad value. Under "/d" the steps read
// "/tabs/1/controls/0"; under a dotted path they read ".tabs[2].caption".
TEST(ExternalDataSource, SourceErrorsNameThePathAndTheExpectation) {
  struct Case {
    const char* name;
    const char* progId;
    json source;
    std::string path;
    const char* message;  // the whole message, path first
  };
  // Each helper copies a main source and applies one change, so every case differs from a valid
  // source in exactly one place.
  auto tab = [](std::function<void(json&)> change) {
    json j = kTabSource;
    change(j);
    return j;
  };
  auto bar = [](std::function<void(json&)> change) {
    json j = kStatusBarSource;
    change(j);
    return j;
  };
  auto title = [](std::function<void(json&)> change) {
    json j = kTitleSource;
    change(j);
    return j;
  };
  // The ranges follow from the data. currentTab runs 0 to 3 because there are four tabs. Widths
  // stop at 2147483647, the largest int32. Sizes stop at 429496.7295 points, the largest uint32 in
  // ten-thousandths. A caption of 256 one-byte characters passes the code page check but not the
  // 255-byte limit.
  const Case cases[] = {
      {"not an object", kTabControl, json::array(), "/d", "/d: expected an object"},
      {"missing key", kTabControl, tab([](json& j) { j.erase("tabHeight"); }), "/d",
       "/d/tabHeight: expected a value, found none"},
      {"unknown key", kTitleLabel, title([](json& j) { j["forecolor"] = "0x0"; }), "/d",
       "/d/forecolor: expected one of the keys caption, foreColor, backColor, font"},
      {"colour not hex", kTabControl, tab([](json& j) { j["backColor"] = "red"; }), "/d",
       "/d/backColor: expected a text \"0x\" and up to eight hex digits, such as "
       "\"0x8000000F\""},
      {"colour too long", kTitleLabel, title([](json& j) { j["backColor"] = "0x100000000"; }),
       "/d", "/d/backColor: expected a text \"0x\" and up to eight hex digits, such as "
       "\"0x8000000F\""},
      {"current tab out of range", kTabControl, tab([](json& j) { j["currentTab"] = 4; }), "/d",
       "/d/currentTab: expected a whole number from 0 to 3"},
      {"control name not a text", kTabControl,
       tab([](json& j) { j["tabs"][1]["controls"][0] = 5; }), "/d",
       "/d/tabs/1/controls/0: expected a text in UTF-8"},
      {"dotted path", kTabControl, tab([](json& j) { j["tabs"][2]["caption"] = nullptr; }),
       "form.children[1].properties.ExternalData",
       "form.children[1].properties.ExternalData.tabs[2].caption: expected a text in UTF-8"},
      {"negative width", kStatusBar, bar([](json& j) { j["panels"][0]["width"] = -1; }), "/d",
       "/d/panels/0/width: expected a whole number from 0 to 2147483647"},
      {"flags as a number", kStatusBar, bar([](json& j) { j["panels"][2]["flags"] = 5; }), "/d",
       "/d/panels/2/flags: expected a text \"0x\" and up to eight hex digits, such as "
       "\"0x8000000F\""},
      {"font size as a text", kStatusBar, bar([](json& j) { j["font"]["size"] = "9"; }), "/d",
       "/d/font/size: expected a size in points from 0 to 429496.7295"},
      {"font flag not boolean", kTitleLabel, title([](json& j) { j["font"]["italic"] = 1; }),
       "/d", "/d/font/italic: expected true or false"},
      {"caption outside cp932", kTitleLabel, title([](json& j) { j["caption"] = "ロト€"; }), "/d",
       "/d/caption: expected a text that code page 932 can hold, found character 2 (U+20AC), "
       "which it cannot"},
      {"caption beyond the BMP", kTitleLabel, title([](json& j) { j["caption"] = "ロ😀"; }),
       "form.children[1].properties.ExternalData",
       "form.children[1].properties.ExternalData.caption: expected a text that code page 932 "
       "can hold, found character 1 (U+1F600), which it cannot"},
      {"caption over 255 bytes", kTitleLabel,
       title([](json& j) { j["caption"] = std::string(256, 'x'); }), "/d",
       "/d/caption: expected a text of at most 255 bytes in code page 932, found 256"},
      {"font name outside cp932", kStatusBar, bar([](json& j) { j["font"]["name"] = "😀"; }),
       "/d",
       "/d/font/name: expected a text that code page 932 can hold, found character 0 "
       "(U+1F600), which it cannot"},
      {"unknown ProgID", "Other.Control", kTitleSource, "/d",
       "/d: no data layout is known for the ProgID \"Other.Control\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case uses kTitlePosition, because the position is not what these cases test.
    const auto r = ExternalDataFromSource(c.progId, c.source, kTitlePosition, c.path);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().ToString(), c.message);
  }
}

}  // namespace
}  // namespace lukora::description
