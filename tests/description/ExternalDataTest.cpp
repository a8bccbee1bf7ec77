// The external controls' data blocks: the main window's blocks byte for
// byte, reading them back, and what a reader says about damaged data.
#include "description/ExternalData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ExternalDataFixtures.h"
#include "SampleWindow.h"
#include "description/Reader.h"
#include "description/Source.h"
#include "description/Writer.h"

namespace lukora::description {
namespace {

using namespace fixtures;

using ByteVector = std::vector<uint8_t>;

// Turns hex text into bytes two digits at a time, skipping spaces and newlines between pairs. The
// expected layouts can then be grouped for reading, as long as no space falls inside a pair.
ByteVector FromHex(std::string_view hex) {
  ByteVector out;
  for (size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ' || hex[i] == '\n') {
      ++i;
      continue;
    }
    out.push_back(static_cast<uint8_t>(std::stoul(std::string(hex.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return out;
}

// Writes each UTF-16 unit low byte first, with no count and no terminator. The expected layouts
// add the counts themselves.
ByteVector Utf16Le(std::u16string_view text) {
  ByteVector out;
  for (char16_t c : text) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(static_cast<uint8_t>(c >> 8));
  }
  return out;
}

ByteVector Cat(std::initializer_list<ByteVector> parts) {
  ByteVector out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A failed result is recorded as a test failure and yields an empty vector, so later comparisons
// fail rather than the test stopping.
ByteVector Value(const Result<ByteVector>& r) {
  EXPECT_TRUE(r.ok()) << r.error().ToString();
  return r.ok() ? r.value() : ByteVector{};
}

// The 16 bytes that the readers check as the font object class ID, and the font data that follows
// them for Gothic9. Its name takes the 15 bytes after the count byte 0F.
const ByteVector kFontClassId = FromHex("03 52 E3 0B 91 8F CE 11 9D E3 00 AA 00 4B B8 51");
const ByteVector kGothic9 =
    FromHex("01 80 00 00 90 01 90 5F 01 00 0F 82 6C 82 72 20 82 6F 83 53 83 56 83 62 83 4E");

// ---- writing and reading the main window's blocks ----

TEST(ExternalDataExtent, TwipsToNearestWholeHimetric) {
  // Twips convert at 2540 HIMETRIC per 1440 twips and round to the nearest whole number. For
  // example, 7395 x 2540 / 1440 = 13043.9 gives 13044, and negative twips give 0.
  const std::pair<int32_t, uint32_t> cases[] = {
      {7395, 13044}, {2715, 4789}, {7440, 13123}, {270, 476}, {1440, 2540},
      {4500, 7938},  // exactly 7937.5: halves go up
      {36, 64},      // 63.5
      {1, 2},        {0, 0},        {-1, 0}};
  for (auto [twips, himetric] : cases) EXPECT_EQ(TwipsToHimetric(twips), himetric) << twips;
}

// The head holds the extent, the tab control magic at 0x10, eleven four-byte settings after their
// byte count 0x2C at 0x18, and the font. Each tab entry follows: caption count and text, fixed
// words, the current flag, the control names, a fixed stretch and FF FF.
TEST(ExternalDataTabControl, MainWindowBlockIsLaidOutAsStored) {
  const ByteVector bytes = Value(WriteTabControl(MainTabControl()));
  ASSERT_EQ(bytes.size(), 578u);

  const ByteVector head = Cat({
      FromHex("21 43 34 12  08 00 00 00  F4 32 00 00  B5 12 00 00"),  // 13044 x 4789
      FromHex("E2 AC E1 AC  00 00 06 00  2C 00 00 00"),
      FromHex("00 00 00 00  00 00 00 00  04 00 00 00  04 00 00 00  08 02 00 00  00 00 00 00"
              "FF FF FF FF  FF FF 01 00  00 00 00 00  0F 00 00 80  00 00 00 00"),
      kFontClassId, kGothic9});
  // The caption count 0C is 12 bytes for six characters, so it counts bytes. The tab marker sits
  // at entry offset 14, the current flag 01 at 44, and the single control name takes 0x1A bytes.
  const ByteVector firstTab = Cat({
      FromHex("0C 00"), Utf16Le(u"ロトシックス"), FromHex("01 00 00 00"),
      FromHex("04 52 E3 0B 91 8F CE 11 9D E3 00 AA 00 4B B8 51  6C 74 00 00 00 00 00 00"),
      FromHex("01 00  01 00 00 00  1A 00"), Utf16Le(u"fraRootTab(0)"),
      FromHex("05 00 01 00 06 00 01 00 07 00 01 00 08 00 01 00"), ByteVector(20, 0),
      FromHex("FF FF")});
  // 0x72 = 16 + 12 + 44 + 16 + 26, and 114 = 2 + 12 + 4 + 24 + 8 + 26 + 16 + 20 + 2.
  ASSERT_EQ(head.size(), 0x72u);
  ASSERT_EQ(firstTab.size(), 114u);
  EXPECT_EQ(ByteVector(bytes.begin(), bytes.begin() + 0x72), head);
  // The second tab begins at 0x72 + 114. Its caption ミニロト takes 8 bytes, so its current flag lies
  // 2 + 8 + 30 bytes in, just as the first tab's flag lies at 2 + 12 + 30 = 44.
  EXPECT_EQ(ByteVector(bytes.begin() + 0x72, bytes.begin() + 0x72 + 114), firstTab);
  // The other tabs are not current.
  EXPECT_EQ(bytes[0x72 + 114 + 2 + 8 + 30], 0);

  // Reading must give back the fixture exactly, and the accessors must give the values held in the
  // settings.
  auto read = ReadTabControl(bytes);
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  EXPECT_EQ(*read, MainTabControl());
  EXPECT_EQ(read->TabCount(), 4u);
  EXPECT_EQ(read->TabsPerRow(), 4u);
  EXPECT_EQ(read->TabHeight(), 520u);
  EXPECT_EQ(read->BackColor(), Colour{0x8000000F});
  // Writing what was read must reproduce the bytes exactly, so every byte read is one the struct
  // can carry.
  EXPECT_EQ(Value(WriteTabControl(*read)), bytes);
}

TEST(ExternalDataStatusBar, MainWindowBlockIsLaidOutAsStored) {
  const ByteVector bytes = Value(WriteStatusBar(MainStatusBar()));
  // After the extent and a 44-byte fixed stretch comes the panel count at 0x44. Each panel then
  // gives flags, width, minimum width, text mask and the masked texts. Each text is a count of
  // UTF-16 units (05 for five characters) and then the units. A trailer and the font close the
  // block.
  const ByteVector expected = Cat({
      FromHex("21 43 34 12  08 00 00 00  43 33 00 00  DC 01 00 00"),  // 13123 x 476
      FromHex("88 7E E1 E6  00 00 06 00"),
      FromHex("94 00 00 00 00 00 04 00 FF FF 13 00 01 EF CD AB 00 00 05 00 14 00 00 00"
              "02 00 00 00 FF FF FF FF FF FF FF FF 6C 53 83 01 00 00 00 00"),
      FromHex("03 00 00 00"),
      FromHex("A0 05 00 00  02 1F 00 00  EC 09 00 00  03 00 00 00  05 00 00 00"),
      Utf16Le(u"ｽﾃｰﾀｽ"), FromHex("05 00 00 00"), Utf16Le(u"ｽﾃｰﾀｽ"),
      FromHex("A6 FE FF FF  EC 09 00 00  EC 09 00 00  02 00 00 00  0A 00 00 00"),
      Utf16Le(u"2006/05/08"),
      FromHex("A5 FE FF FF  EC 09 00 00  EC 09 00 00  02 00 00 00  04 00 00 00"),
      Utf16Le(u"9:01"),
      FromHex("00 00 00 00  1F DE EC BD  01 00 05 00 01 00 00 00"), kFontClassId, kGothic9});
  // 16 + 8 + 44 + 4 + panels of 44, 40 and 28 + 16 + 42 = 242.
  ASSERT_EQ(expected.size(), 242u);
  EXPECT_EQ(bytes, expected);

  auto read = ReadStatusBar(bytes);
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  EXPECT_EQ(*read, MainStatusBar());
  EXPECT_EQ(Value(WriteStatusBar(*read)), bytes);
}

// Kind and Sizing are taken from the flags word alone. These three words are those of the main
// window's three panels.
TEST(ExternalDataStatusBar, PanelFlagWordsGiveKindAndSizing) {
  struct Case {
    uint32_t flags;
    uint8_t kind, sizing;
  };
  const Case cases[] = {
      {0x000005A0, StatusBarData::Panel::kText, StatusBarData::Panel::kSpring},
      {0xFFFFFEA6, StatusBarData::Panel::kDate, StatusBarData::Panel::kContents},
      {0xFFFFFEA5, StatusBarData::Panel::kTime, StatusBarData::Panel::kContents},
  };
  for (const auto& c : cases) {
    StatusBarData::Panel p;
    p.flags = c.flags;
    EXPECT_EQ(p.Kind(), c.kind) << std::hex << c.flags;
    EXPECT_EQ(p.Sizing(), c.sizing) << std::hex << c.flags;
  }
}

TEST(ExternalDataStatusBar, PanelTextsFollowTheMaskFromBitZero) {
  StatusBarData d = MainStatusBar();
  // One panel with zero flags and widths, key K and text TT.
  d.panels = {{0, 0, 0, u"K", u"TT"}};
  const ByteVector bytes = Value(WriteStatusBar(d));
  // After count 1 and three zero words, the mask 03 says bit 0 for the key and bit 1 for the text,
  // and the key comes first: count 1 and K, then count 2 and TT.
  EXPECT_EQ(ByteVector(bytes.begin() + 0x44, bytes.begin() + 0x44 + 34),
            FromHex("01 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00  03 00 00 00"
                    "01 00 00 00 4B 00  02 00 00 00 54 00 54 00"));
  auto read = ReadStatusBar(bytes);
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  EXPECT_EQ(*read, d);
}

// Each block is 123 bytes plus the caption's code page 932 bytes: ロト６ takes 6 bytes for 129, ミニロト
// 8 for 131, and ナンバーズ４ 12 for 135.
TEST(ExternalDataTitleLabel, MainWindowBlocksTakeTheirSizeFromTheCaption) {
  struct Case {
    const char* name;
    TitleLabelData data;
    size_t size;
  };
  const Case cases[] = {
      {"xLabel4", MainTitleLabel(u"ロト６", 360000, 1665, 795), 129},
      {"xLabel3", MainTitleLabel(u"ミニロト", 262500, 1635, 735), 131},
      {"xLabel2", MainTitleLabel(u"ナンバーズ４", 217500, 2625, 525), 135},
      {"xLabel1", MainTitleLabel(u"ナンバーズ３", 217500, 2625, 525), 135},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ByteVector bytes = Value(WriteTitleLabel(c.data));
    EXPECT_EQ(bytes.size(), c.size);
    auto read = ReadTitleLabel(bytes);
    ASSERT_TRUE(read.ok()) << read.error().ToString();
    EXPECT_EQ(*read, c.data);
    EXPECT_EQ(Value(WriteTitleLabel(*read)), bytes);
  }
}

// The layout runs: first word, extent, the fixed value 0x4F, colours, the font after its class ID,
// a fixed stretch, the caption as one count byte and its bytes, then a fixed tail.
TEST(ExternalDataTitleLabel, BlockIsLaidOutAsStored) {
  const ByteVector expected = Cat({
      FromHex("01 00 04 00  79 0B 00 00  7A 05 00 00  4F 00 00 00"),  // 2937 x 1402
      FromHex("08 00 00 80  FF FF 80 00  00"), kFontClassId,
      FromHex("01 80 00 02 BC 02 40 7E 05 00 0B 82 6C 82 72 20 82 6F 96 BE 92 A9"),
      FromHex("01 00 00 01 00 00 00 00 00 00 00 06 00 01 00 00 0A 00"),
      FromHex("06 83 8D 83 67 82 55"),  // ロト６
      FromHex("00 FF 00 00 FF  08 00 00 80  06 00 00 80  14 00 00 80  10 00 00 80"
              "11 00 00 80  FF FF FF FF  01 00 01 00 01 00 00 01 00 00 00 01")});
  ASSERT_EQ(expected.size(), 129u);
  EXPECT_EQ(Value(WriteTitleLabel(MainTitleLabel(u"ロト６", 360000, 1665, 795))), expected);

  // With a longer font name the stretch follows the font block directly.
  TitleLabelData longName = MainTitleLabel(u"ロト６", 360000, 1665, 795);
  longName.font.name = u"ＭＳ Ｐゴシック";  // 15 bytes instead of 11
  const ByteVector bytes = Value(WriteTitleLabel(longName));
  ASSERT_EQ(bytes.size(), 133u);
  // The four extra name bytes move the stretch from 0x3F to 0x43. Its 19th byte is the caption
  // count 06.
  EXPECT_EQ(ByteVector(bytes.begin() + 0x43, bytes.begin() + 0x43 + 19),
            FromHex("01 00 00 01 00 00 00 00 00 00 00 06 00 01 00 00 0A 00 06"));
  auto read = ReadTitleLabel(bytes);
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  EXPECT_EQ(*read, longName);
}

// Shapes the main window does not use: a tab without controls and one with
// two, a current tab other than the first, a panel with a key only or no
// text at all, an empty caption.
TEST(ExternalDataRoundTrip, OtherShapesReadBackEqual) {
  // Setting 2 has to match the three tabs or the writer refuses the data. The second tab is
  // current and the first has no controls.
  TabControlData tabs = MainTabControl();
  tabs.settings[2] = 3;
  tabs.tabs = {{u"", {}, false}, {u"二つ", {u"a", u"fraB(12)"}, true}, {u"x", {u"c"}, false}};
  const ByteVector tabBytes = Value(WriteTabControl(tabs));
  auto readTabs = ReadTabControl(tabBytes);
  ASSERT_TRUE(readTabs.ok()) << readTabs.error().ToString();
  EXPECT_EQ(*readTabs, tabs);

  StatusBarData bar = MainStatusBar();
  // The first panel has only a key and the second has no text at all, so its mask has neither bit
  // set.
  bar.panels = {{1, 0, 0, u"鍵", std::nullopt}, {2, 1, 2, std::nullopt, std::nullopt}};
  auto readBar = ReadStatusBar(Value(WriteStatusBar(bar)));
  ASSERT_TRUE(readBar.ok()) << readBar.error().ToString();
  EXPECT_EQ(*readBar, bar);

  // Empty caption and zero extent. Style 0x0C sets the underline and strikeout bits, which the
  // reader accepts alongside italic.
  TitleLabelData label = MainTitleLabel(u"", 90000, 0, 0);
  label.font.style = 0x0C;
  auto readLabel = ReadTitleLabel(Value(WriteTitleLabel(label)));
  ASSERT_TRUE(readLabel.ok()) << readLabel.error().ToString();
  EXPECT_EQ(*readLabel, label);
}

// A caption with a character in a second form of code page 932 (ED 40 is
// 纊, which encoding writes FA 5C) reads as its character and writes back
// as it was read; the same caption made afresh takes the standard form.
TEST(ExternalDataTitleLabel, CaptionInASecondFormWritesBackItsOwnBytes) {
  TitleLabelData label = MainTitleLabel(u"ロト６", 360000, 1665, 795);
  ByteVector bytes = Value(WriteTitleLabel(label));
  // 0x52 is the first caption byte, so ロ is replaced by ED 40.
  std::copy_n(FromHex("ED 40").begin(), 2, bytes.begin() + 0x52);
  auto read = ReadTitleLabel(bytes);
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  EXPECT_EQ(read->caption, u"纊ト６");
  // Writing the read data gives ED 40 again, not the FA 5C that a fresh encode gives, as the next
  // lines check.
  EXPECT_EQ(Value(WriteTitleLabel(*read)), bytes);

  label.caption = u"纊ト６";
  const ByteVector standard = Value(WriteTitleLabel(label));
  EXPECT_EQ(ByteVector(standard.begin() + 0x52, standard.begin() + 0x54), FromHex("FA 5C"));
}

// ---- damaged data ----

enum class Kind { TabControl, StatusBar, TitleLabel };

// Gives the main window's block for each kind. The title label is the 129-byte ロト６ block, whose
// offsets the title label damage cases use.
ByteVector MainBytes(Kind kind) {
  switch (kind) {
    case Kind::TabControl: return Value(WriteTabControl(MainTabControl()));
    case Kind::StatusBar: return Value(WriteStatusBar(MainStatusBar()));
    // TitleLabel leaves the switch so that every path reaches a return.
    case Kind::TitleLabel: break;
  }
  return Value(WriteTitleLabel(MainTitleLabel(u"ロト６", 360000, 1665, 795)));
}

// Runs the reader for one kind with base added to every offset it reports, and keeps only success
// or the error. This lets the damage table treat the three readers alike.
Result<void> Read(Kind kind, const ByteVector& bytes, size_t base) {
  const auto outcome = [](const auto& r) { return r.ok() ? Result<void>() : Result<void>(r.error()); };
  switch (kind) {
    case Kind::TabControl: return outcome(ReadTabControl(bytes, base));
    case Kind::StatusBar: return outcome(ReadStatusBar(bytes, base));
    case Kind::TitleLabel: break;
  }
  return outcome(ReadTitleLabel(bytes, base));
}

using Damage = std::function<void(ByteVector&)>;
Damage Patch(size_t at, ByteVector with) {
  return [=](ByteVector& b) { std::copy(with.begin(), with.end(), b.begin() + at); };
}
// Drops the last by bytes, so the reader runs out of data inside the final field.
Damage Truncate(size_t by) {
  return [=](ByteVector& b) { b.resize(b.size() - by); };
}
// Adds count zero bytes after the block's end, which the reader must refuse as trailing data.
Damage Append(size_t count) {
  return [=](ByteVector& b) { b.resize(b.size() + count, 0); };
}

// Each case damages one place in a main window block. It expects a message fragment and the offset
// the reader blames, which is the base plus the bad field's place and not always the patched byte.
TEST(ExternalDataRead, DamageIsReportedWithOffsetAndExpectation) {
  struct Case {
    const char* name;
    Kind kind;
    Damage damage;
    size_t base;
    const char* fragment;
    size_t offset;
  };
  // An overlong count is blamed where its data would start: 0x72 + 2 = 0x74, and 0x58 + 4 = 0x5C
  // for the panel key. Cutting one byte leaves 1 of the last tab's 2 end bytes at 576. Three extra
  // bytes are blamed at 578. A base of 0x1000 turns 0x0C into 0x100C.
  const Case cases[] = {
      {"extent marker", Kind::TabControl, Patch(0, {0x22}), 0, "extent marker 0x12344321", 0},
      {"extent byte count", Kind::StatusBar, Patch(4, {9}), 0, "extent byte count 0x8", 4},
      {"tab control magic", Kind::TabControl, Patch(0x10, {0xE3}), 0, "tab control magic", 0x10},
      {"settings count", Kind::TabControl, Patch(0x18, {40}), 0, "settings byte count", 0x18},
      {"font class id byte", Kind::TabControl, Patch(0x4B, {0}), 0, "font object class ID", 0x4B},
      {"font style bits", Kind::TabControl, Patch(0x5B, {0x01}), 0,
       "font style flags of 0x02 italic, 0x04 underline and 0x08 strikeout only, found 0x1",
       0x5B},
      {"odd caption count", Kind::TabControl, Patch(0x72, {13}), 0, "even byte count", 0x72},
      {"overlong caption count", Kind::TabControl, Patch(0x72, {0xFE, 0xFF}), 0,
       "tab caption (65534 bytes), but only", 0x74},
      {"tab marker", Kind::TabControl, Patch(0x72 + 14, {2}), 0, "tab marker", 0x80},
      {"picture on a tab", Kind::TabControl, Patch(0x72 + 38, {1}), 0, "empty tab picture",
       0x98},
      {"current flag", Kind::TabControl, Patch(0x72 + 44, {2}), 0, "current-tab flag 0 or 1",
       0x9E},
      {"tab stretch", Kind::TabControl, Patch(0x72 + 76 + 16, {1}), 0,
       "tab entry's fixed stretch", 0xCE},
      {"first tab's end word", Kind::TabControl, Patch(0x72 + 112, {0xFE}), 0,
       "expected end of tab entry 0xFFFF, found 0xFFFE", 0x72 + 112},
      {"last tab's end word", Kind::TabControl, Patch(576, {0xFF, 0x7F}), 0,
       "expected end of tab entry 0xFFFF, found 0x7FFF", 576},
      {"tab control truncated", Kind::TabControl, Truncate(1), 0,
       "end of tab entry (2 bytes), but only 1 remain", 576},
      {"tab control trailing", Kind::TabControl, Append(3), 0,
       "end of the tab control data, found 3 more bytes", 578},
      {"status bar stretch", Kind::StatusBar, Patch(0x18, {0x95}), 0, "status bar fixed stretch",
       0x18},
      {"unknown text mask bit", Kind::StatusBar, Patch(0x54, {7}), 0,
       "text mask of bits 0 and 1, found 0x7", 0x54},
      {"overlong panel text", Kind::StatusBar, Patch(0x58, {0xFF, 0xFF, 0xFF, 0x7F}), 0,
       "panel key", 0x5C},
      {"end of panels", Kind::StatusBar, Patch(0xB8, {1}), 0, "end of panels", 0xB8},
      {"status bar trailer", Kind::StatusBar, Patch(0xC2, {6}), 0, "status bar trailer", 0xC2},
      {"font version", Kind::StatusBar, Patch(0xD8, {2}), 0, "font version 0x1, found 0x2",
       0xD8},
      {"font name truncated", Kind::StatusBar, Truncate(1), 0x2000, "font name (15 bytes)",
       0x2000 + 0xE3},
      {"first word", Kind::TitleLabel, Patch(0, {2}), 0, "title label's first word", 0},
      {"value 0x4F", Kind::TitleLabel, Patch(0x0C, {0x50}), 0x1000, "title label value 0x4F",
       0x100C},
      {"font name outside cp932", Kind::TitleLabel, Patch(0x34, {0x80}), 0,
       "font name: expected a text in code page 932", 0x34},
      {"stretch after font", Kind::TitleLabel, Patch(0x3F + 11, {7}), 0, "after the font",
       0x4A},
      {"overlong caption", Kind::TitleLabel, Patch(0x51, {0xFF}), 0, "caption (255 bytes)", 0x52},
      {"caption outside cp932", Kind::TitleLabel, Patch(0x54, {0x83, 0xFF}), 0,
       "caption: expected a text in code page 932", 0x54},
      {"stretch after caption", Kind::TitleLabel, Patch(128, {0}), 0, "after the caption", 128},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ByteVector bytes = MainBytes(c.kind);
    c.damage(bytes);
    const auto read = Read(c.kind, bytes, c.base);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().message.find(c.fragment), std::string::npos) << read.error().ToString();
    EXPECT_EQ(read.error().offset, c.offset) << read.error().ToString();
  }
}

// A block read with a description knows where it stands in it, so that the
// data's own errors, as the runtime and a dump meet them, name the
// description's offsets rather than the block's.
TEST(ExternalDataRead, ErrorsInADescriptionNameItsOffsets) {
  // The sample window's description is written and read back. It holds xLabel1's data as an
  // ExternalData that records the block's offset in the description.
  const auto written = WriteDescription(sample::Window());
  ASSERT_TRUE(written) << written.error().ToString();
  ByteVector bytes = *written;
  const auto dataOf = [](const Description& d) {
    return std::get<ExternalData>(sample::ValueOf(d, "xLabel1", "Data"));
  };
  const auto intact = ReadDescription(bytes);
  ASSERT_TRUE(intact) << intact.error().ToString();
  const ExternalData block = dataOf(*intact);
  // The block's data must start at its offset within the buffer it was read from. Offsets inside
  // the block can then be turned into offsets within the description.
  ASSERT_EQ(block.data.data(), bytes.data() + block.offset);
  ASSERT_GT(block.offset, 0u);

  const size_t damaged = block.offset + 0x0C;  // the title label's fixed value 0x4F
  bytes[damaged] = 0x50;
  const auto read = ReadDescription(bytes);  // the reader leaves the block to its control
  ASSERT_TRUE(read) << read.error().ToString();
  const ExternalData data = dataOf(*read);

  // With data.offset as the base, the reader names the damaged byte's place in the description,
  // not 0x0C.
  const auto label = ReadTitleLabel(data.data, data.offset);
  ASSERT_FALSE(label.ok());
  EXPECT_EQ(label.error().offset, damaged) << label.error().ToString();
  EXPECT_NE(label.error().message.find("title label value 0x4F"), std::string::npos);

  // The picture callback gives every picture a name, so only the damaged block can make the dump
  // fail. That error must carry the same description offset and the property's place.
  const auto dumped = DescriptionToSource(
      *read, [](const PictureToSave&) -> Result<std::string> { return std::string("p.bmp"); });
  ASSERT_FALSE(dumped.ok());
  EXPECT_EQ(dumped.error().offset, damaged) << dumped.error().ToString();
  EXPECT_EQ(dumped.error().place, "form.children[0].properties.Data");
}

// Each case gives a writer something its format cannot store, and expects the reason in the
// message.
TEST(ExternalDataWrite, RefusesWhatTheBytesCannotHold) {
  struct Case {
    const char* name;
    std::function<Result<ByteVector>()> write;
    const char* fragment;
  };
  const Case cases[] = {
      {"tab count setting",
       [] {
         auto d = MainTabControl();
         d.tabs.pop_back();
         return WriteTabControl(d);
       },
       "tab count setting 4 differs from the 3 tabs"},
      {"caption too long for its count",
       [] {
         auto d = MainTabControl();
         // 40000 units make 80000 bytes, beyond the caption's two-byte count, which holds at most
         // 65535.
         d.tabs[1].caption.assign(40000, u'x');
         return WriteTabControl(d);
       },
       "tab caption: 80000 bytes"},
      {"font name outside cp932",
       [] {
         auto d = MainStatusBar();
         d.font.name = u"\U0001F600";
         return WriteStatusBar(d);
       },
       "font name: character 0 (U+1F600) has no code page 932 form"},
      {"font version",
       [] {
         auto d = MainTabControl();
         d.font.version = 2;
         return WriteTabControl(d);
       },
       "font version 2, only version 1 is stored"},
      {"font style bits",
       [] {
         auto d = MainTitleLabel(u"ロト６", 90000, 1, 1);
         // 0x12 sets bit 0x10, which lies outside the italic, underline and strikeout bits.
         d.font.style = 0x12;
         return WriteTitleLabel(d);
       },
       "font style flags 0x12"},
      {"caption outside cp932",
       [] {
         return WriteTitleLabel(MainTitleLabel(u"ロト\u20AC", 90000, 1, 1));
       },
       "caption: character 2 (U+20AC) has no code page 932 form"},
      {"caption over 255 bytes",
       [] {
         // 128 ロ at two bytes each make 256 bytes, one more than the single count byte's 255.
         return WriteTitleLabel(MainTitleLabel(Text(128, u'ロ'), 90000, 1, 1));
       },
       "caption: 256 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = c.write();
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find(c.fragment), std::string::npos) << r.error().ToString();
  }
}

}  // namespace
}  // namespace lukora::description
