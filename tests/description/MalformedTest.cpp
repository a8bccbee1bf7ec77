// The reader given a broken description: each case patches the sample
// window's bytes and names the message and the offset that must come back.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "../support/CaseName.h"
#include "SampleWindow.h"
#include "description/Reader.h"
#include "description/Writer.h"

namespace lukora::description {
namespace {

// The bytes being patched, next to an untouched copy. Offsets are looked up in tree and original,
// so a patch that shifts or changes bytes does not move the offsets it asks for.
struct Sample {
  std::vector<uint8_t> bytes;
  Description tree;  // read from a copy of the bytes, for the offsets
  std::vector<uint8_t> original;

  // The offset of the record's first byte, where its size word starts.
  size_t At(std::string_view name, int index = -1) const {
    return sample::Get(tree, name, index).offset;
  }
  // One past the record's last byte, measured in the unpatched bytes. The structure token that
  // follows the record sits there.
  size_t End(std::string_view name, int index = -1) const {
    return sample::RecordEnd(original, sample::Get(tree, name, index));
  }
  // The offset of a pattern inside one record.
  size_t In(std::string_view name, std::initializer_list<uint8_t> pattern, int index = -1) const {
    return sample::FindInRecord(original, tree, name, pattern, index);
  }
  // Writes v little-endian, lowest byte first: 71 becomes 47 00 00 00.
  void U32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
};

// One patch of the sample bytes. The reader must fail at exactly the returned offset, with message
// somewhere in its text.
struct Case {
  const char* name;
  std::function<size_t(Sample&)> patch;  // returns the offset the error must name
  const char* message;                   // a fragment of the error's message
};

const Case kCases[] = {
    // Truncated anywhere.
    {"truncated in the header", [](Sample& s) { s.bytes.resize(0x30); return size_t{0x25}; },
     "but only 11 remain"},
    {"truncated in a picture",
     [](Sample& s) {
       // The picture's data starts at "BM". Keeping only 10 of its 62 bytes makes the read fail at
       // the data's first byte.
       const size_t data = s.In("imgChest", {'B', 'M'});
       s.bytes.resize(data + 10);
       return data;
     },
     "the picture's data (62 bytes), but only 10 remain"},
    {"truncated before TokenEnd",
     [](Sample& s) { s.bytes.pop_back(); return s.bytes.size(); }, "TokenEnd (0x04)"},
    {"empty", [](Sample& s) { s.bytes.clear(); return size_t{0}; }, "but only 0 remain"},

    // The header.
    {"first byte", [](Sample& s) { s.bytes[0] = 0xFE; return size_t{0}; },
     "expected the description's first byte 0xFF, found 0xFE"},
    {"Form class GUID", [](Sample& s) { s.bytes[0x26] ^= 1; return size_t{0x26}; },
     "the Form class GUID"},
    {"header padding", [](Sample& s) { s.bytes[0x58] = 1; return size_t{0x58}; },
     "the header's 36 zero bytes"},
    {"remaining-size word",
     [](Sample& s) { s.U32(0x59, static_cast<uint32_t>(s.bytes.size() - 0x58)); return size_t{0x59}; },
     "expected the remaining-size word to be"},
    {"bytes after TokenEnd",
     [](Sample& s) { s.bytes.push_back(0x04); return s.bytes.size() - 1; },
     "expected the description to end after TokenEnd, found 1 more bytes"},

    // Structure tokens.
    {"token after a record",
     [](Sample& s) { const size_t at = s.End("lblNum", 3); s.bytes[at] = 0x07; return at; },
     "expected a structure token (0x01 children, 0x02 list end or 0x03 sibling), found 0x07"},
    {"token after a child list",
     [](Sample& s) { const size_t at = s.End("lblDeep") + 3; s.bytes[at] = 0x07; return at; },
     "expected a structure token (0x02 list end or 0x03 sibling), found 0x07"},
    {"children after a label",
     [](Sample& s) { const size_t at = s.End("lblCaption"); s.bytes[at] = 0x01; return at; },
     "a Label holds no controls"},
    {"TokenChildren after the window",
     [](Sample& s) { const size_t at = s.End("frmSample"); s.bytes[at] = 0x03; return at; },
     "expected TokenChildren (0x01) after the window's record, found 0x03"},
    {"TokenMenus",
     [](Sample& s) { const size_t at = s.At("mnuFile") - 1; s.bytes[at] = 0x06; return at; },
     "expected TokenMenus (0x05) or TokenEnd (0x04)"},
    {"menu sub-list not opened",
     [](Sample& s) { const size_t at = s.End("mnuFile"); s.bytes[at] = 0x03; return at; },
     "expected TokenMenuNext (0x02) opening the sub-entries of 'mnuFile', found 0x03"},
    {"menu token",
     [](Sample& s) { const size_t at = s.End("mnuFileExit"); s.bytes[at] = 0x04; return at; },
     "expected a menu token (0x02 next entry or 0x03 list end), found 0x04"},
    {"menu entry of another class",
     [](Sample& s) { const size_t at = s.At("mnuFileExit") + 19; s.bytes[at] = 0x01; return at; },
     "expected a menu entry, of class Menu (0x13), found Label (0x01)"},

    // Records.
    {"size word too large",
     [](Sample& s) { const size_t at = s.At("cmdOK"); s.bytes[at] += 1; return at; },
     "expected the size word of record 'cmdOK' to give its length"},
    {"size word too small",
     [](Sample& s) { const size_t at = s.At("lblNum", 0); s.bytes[at] -= 1; return at; },
     "expected the size word of record 'lblNum'(0) to give its length"},
    {"unknown class",
     [](Sample& s) { const size_t at = s.At("lblCaption") + 18; s.bytes[at] = 0x02; return at; },
     "expected a class code"},
    {"window of another class",
     [](Sample& s) { const size_t at = s.At("frmSample") + 17; s.bytes[at] = 0x01; return at; },
     "expected the window's record to be of class Form (0x0D), found Label (0x01)"},
    {"a name that is not an identifier",
     [](Sample& s) { const size_t at = s.At("cmdOK") + 7; s.bytes[at + 1] = '('; return at; },
     "expected a name of ASCII letters"},
    {"property the class does not have",
     [](Sample& s) { const size_t at = s.In("Line1", {0x01, 1, 0}, 1); s.bytes[at] = 0x07; return at; },
     "Line (0x17) or the record's end 0xFF, found 0x07, which the class does not have"},
    {"property ids not ascending",
     [](Sample& s) {
       // The pattern's first byte in Line1(1) becomes 0x03, which is lower than the 0x04 id read
       // before it, so ascending order breaks there.
       const size_t at = s.In("Line1", {0x05, 0x38, 0x13, 0, 0}, 1);
       s.bytes[at] = 0x03;
       return at;
     },
     "expected property ids in ascending order, found 0x03 after 0x04"},

    // Values.
    {"boolean neither 00 nor FF",
     [](Sample& s) { const size_t at = s.In("imgChest", {0x0A, 0xFF}) + 1; s.bytes[at] = 0x01; return at; },
     "expected a boolean (0x00 or 0xFF), found 0x01"},
    {"picture count disagrees with its data size",
     [](Sample& s) {
       // The stored count is 70, that is 62 + 8. Making it 71 leaves the count one above what the
       // data size allows.
       const size_t at = s.In("imgChest", {0x02, 70, 0, 0, 0}) + 1;
       s.U32(at, 71);
       return at;
     },
     "expected the picture's byte count to be its data size 62 + 8, found 71"},
    {"picture data overruns",
     [](Sample& s) {
       // The count and the data size at at + 8 are kept in step (0x7FFFFFF0 + 8 and 0x7FFFFFF0),
       // so the count check passes. Only the overrun remains, named where the data would start, at
       // at + 12.
       const size_t at = s.In("imgChest", {0x02, 70, 0, 0, 0}) + 1;
       s.U32(at, 0x7FFFFFF0 + 8);
       s.U32(at + 8, 0x7FFFFFF0);
       return at + 12;
     },
     "expected the picture's data (2147483632 bytes), but only"},
    {"BMP size field disagrees",
     [](Sample& s) { const size_t at = s.In("imgChest", {'B', 'M'}) + 2; s.bytes[at] = 63; return at; },
     "expected the BMP's own file size field to equal its data size 62, found 63"},
    {"picture that is neither BMP nor ICO",
     [](Sample& s) { const size_t at = s.In("imgChest", {'B', 'M'}); s.bytes[at] = 'P'; return at; },
     "expected a BMP file (\"BM\") or an ICO file"},
    {"external data overruns",
     [](Sample& s) {
       // The four bytes after the marker give the data's length. 0xFFFF claims 65535 bytes, more
       // than the rest of the description holds.
       const size_t at = s.In("xLabel1", {0x4C, 0x42, 0x09, 0x00}) + 4;
       s.U32(at, 0xFFFF);
       return at + 4;
     },
     "expected the external control's data (65535 bytes), but only"},
    {"external data marker",
     [](Sample& s) { const size_t at = s.In("xLabel1", {0x4C, 0x42, 0x09, 0x00}); s.bytes[at] = 0; return at; },
     "the external data marker 4C 42 09 00"},
    {"list marker word",
     [](Sample& s) { const size_t at = s.In("cobLoto6Like", {0x16, 3, 0, 3, 0}) + 3; s.bytes[at] = 4; return at; },
     "expected the list marker word 0x3, found 0x4"},
    {"escaped position that fits the short form",
     [](Sample& s) {
       // at points at the escape word. at + 2 is the first of the four 4-byte values, and with 120
       // there every value fits the short form, so the escape is not allowed.
       const size_t at = s.In("fraPage", {0x05, 0x00, 0x80}, 0) + 1;
       s.U32(at + 2, 120);
       return at;
     },
     "expected the short position form"},
    {"short position of -32768",
     [](Sample& s) {
       // The second short word becomes 00 80, that is −32768. The short form cannot hold that
       // value, and the error names the position's first byte.
       const size_t at = s.In("lblDeep", {0x05, 0, 0, 0, 0, 100, 0}) + 1;
       s.bytes[at + 2] = 0x00, s.bytes[at + 3] = 0x80;
       return at;
     },
     "found -32768, which only the escaped form holds"},
    {"text not in code page 932",
     [](Sample& s) { const size_t at = s.In("lblDeep", {0xC3, 0xBD}); s.bytes[at + 1] = 0x80; return at + 1; },
     "expected a text in code page 932, found byte 0x80"},
    {"text without its terminator",
     [](Sample& s) { const size_t at = s.In("cmdOK", {2, 0, 'O', 'K', 0}) + 4; s.bytes[at] = 1; return at; },
     "expected the text's terminator 0x0, found 0x1"},
    {"font version",
     [](Sample& s) { const size_t at = s.In("fraPage", {0x1B, 1, 0x80, 0}, 0) + 1; s.bytes[at] = 2; return at; },
     "expected font version 0x1, found 0x2"},
    {"font style",
     [](Sample& s) { const size_t at = s.In("fraPage", {0x1B, 1, 0x80, 0}, 0) + 4; s.bytes[at] = 0x01; return at; },
     "expected font style flags of 0x02 italic, 0x04 underline and 0x08 strikeout only"},

    // What ties records together.
    {"Index property disagrees with the header",
     [](Sample& s) { const size_t at = s.In("lblNum", {0x02, 2, 0, 0x03}, 2) + 1; s.bytes[at] = 5; return at; },
     "expected the Index property to equal the array index 2 in the record's header, found 5"},
    {"array member without its Index property",
     [](Sample& s) {
       // Removing the three bytes of the Index property moves the record's last byte from End − 1
       // to End − 4. The error is named there, where the record closes without its Index.
       const size_t at = s.In("lblNum", {0x02, 2, 0, 0x03}, 2);
       s.bytes.erase(s.bytes.begin() + at, s.bytes.begin() + at + 3);
       return s.End("lblNum", 2) - 4;
     },
     "expected the Index property (0x02) on control-array member 'lblNum'(2)"},
    {"control id out of the numbering",
     [](Sample& s) { const size_t at = s.At("cmdOK") + 4; s.bytes[at] = 7; return at; },
     "expected control id 9 for 'cmdOK'"},
    {"a name used twice",
     [](Sample& s) {
       // Only the five letters are copied, not the terminating NUL, over cmdOK's name at offset +
       // 7. Both names are five letters, so no size changes. cmdOK is stored before Line1(1), so
       // the repeat is found at Line1(1).
       std::copy_n("Line1", 5, s.bytes.begin() + s.At("cmdOK") + 7);  // stored before Line1(1)
       return s.At("Line1", 1) + 7;
     },
     "expected a name of its own, found 'Line1'(1) again"},
    {"names that differ only in case",
     [](Sample& s) {
       std::copy_n("LINE1", 5, s.bytes.begin() + s.At("cmdOK") + 7);
       return s.At("Line1", 1) + 7;
     },
     "differs from it only in case"},
    {"an array index used twice",
     [](Sample& s) {
       // The header's index at offset + 5 and the Index property both become 3, so they agree with
       // each other. Only the clash with the member already holding index 3 is left to report.
       s.bytes[s.At("lblNum", 2) + 5] = 3;
       s.bytes[s.In("lblNum", {0x02, 2, 0, 0x03}, 2) + 1] = 3;
       return s.At("lblNum", 2) + 5;
     },
     "to have its own index, found index 3 twice"},
};

// How ctest and a failure name a case: its name and the message it expects.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name << " (expects \"" << c.message << "\")";
}

class MalformedDescription : public ::testing::TestWithParam<Case> {};

TEST_P(MalformedDescription, NamesOffsetAndExpectation) {
  const Case& c = GetParam();
  auto written = WriteDescription(sample::Window());
  ASSERT_TRUE(written) << written.error().ToString();
  // Both fields start as the same written bytes. The patch changes bytes while original stays as
  // written.
  Sample s{*written, {}, *written};
  // The tree is read from original, so its offsets and views refer to unpatched bytes.
  auto tree = ReadDescription(s.original);
  ASSERT_TRUE(tree);
  s.tree = std::move(*tree);

  const size_t offset = c.patch(s);
  auto read = ReadDescription(s.bytes);
  ASSERT_FALSE(read) << c.name << ": read without error";
  EXPECT_EQ(read.error().offset, offset)
      << c.name << ": " << read.error().ToString();
  EXPECT_NE(read.error().message.find(c.message), std::string::npos)
      << c.name << ": " << read.error().ToString();
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedDescription, ::testing::ValuesIn(kCases),
                         test::CaseName());

}  // namespace
}  // namespace lukora::description

namespace lukora::description {
namespace {

// A record of the given class with one name letter and, for a menu entry,
// HasSubEntries True.
std::vector<uint8_t> Nested(uint8_t cls, const std::vector<uint8_t>& properties) {
  // The whole record length goes into the first byte, and the other size bytes stay zero. This
  // holds only while a record stays under 256 bytes.
  std::vector<uint8_t> r = {0, 0, 0, 0, 1, 1, 0, 'N', 0, cls};
  for (uint8_t b : properties) r.push_back(b);
  r.push_back(0xFF);
  r[0] = static_cast<uint8_t>(r.size());
  return r;
}

TEST(MalformedDescription, NestingStopsAtTheLimit) {
  const auto written = WriteDescription(sample::Window());
  ASSERT_TRUE(written);
  const auto tree = ReadDescription(*written);
  ASSERT_TRUE(tree);
  struct Level {
    size_t prefix;  // bytes of the sample kept: up to where the nesting starts
    std::vector<uint8_t> record;
    uint8_t opens;  // the token that opens the next level
  };
  // xLabel1 is the first control stored, so the prefix keeps everything before the window's first
  // child, and the nesting takes the child list's place.
  const size_t controls = sample::Find(*tree, "xLabel1")->offset;
  const size_t menus = sample::Find(*tree, "mnuFile")->offset;
  for (const Level& level : {Level{controls, Nested(0x03, {}), 0x01},
                             Level{menus, Nested(0x13, {0x07, 0xFF}), 0x02}}) {
    std::vector<uint8_t> bytes(written->begin(), written->begin() + static_cast<ptrdiff_t>(level.prefix));
    // Each pass adds one record and the token that opens a level inside it.
    for (int i = 0; i < 100000; ++i) {  // far deeper than a stack would take
      bytes.insert(bytes.end(), level.record.begin(), level.record.end());
      bytes.push_back(level.opens);
    }
    const auto read = ReadDescription(bytes);
    ASSERT_FALSE(read);
    // Each level takes the record plus one token, and 64 levels are accepted. For the control
    // record of 11 bytes, the error is at prefix + 64 × 12 = prefix + 768, the first byte of the
    // 65th record.
    EXPECT_EQ(read.error().offset, level.prefix + 64 * (level.record.size() + 1));
    EXPECT_NE(read.error().message.find("nested at most 64 deep"), std::string::npos)
        << read.error().ToString();
  }
}

}  // namespace
}  // namespace lukora::description
