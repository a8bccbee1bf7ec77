// Reading and writing the sample window: the round trip, the numbering of
// control ids, and the format's edge cases as the written bytes show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "SampleWindow.h"
#include "description/ClassTables.h"
#include "description/Reader.h"
#include "description/Writer.h"

namespace lukora::description {
namespace {

using sample::FindInRecord;
using sample::RecordSize;

// Values are equal only as the same alternative. Pictures and external data are views into read
// bytes, so they are compared by content and presence. Every other alternative uses its own ==.
bool SameValue(const Value& a, const Value& b) {
  // Checking the alternative first also keeps the std::get calls below from throwing.
  if (a.index() != b.index()) return false;
  if (const auto* p = std::get_if<Picture>(&a)) {
    const auto& q = std::get<Picture>(b);
    return p->present == q.present && std::ranges::equal(p->data, q.data);
  }
  if (const auto* e = std::get_if<ExternalData>(&a))
    return std::ranges::equal(e->data, std::get<ExternalData>(b).data);
  return std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        // Picture and ExternalData have already returned above. This branch only lets the generic
        // lambda compile for them.
        if constexpr (std::is_same_v<T, Picture> || std::is_same_v<T, ExternalData>) return false;
        else return x == std::get<T>(b);
      },
      a);
}

// Compares what a tree says, leaving out what the writer derives (control
// ids, the Index property) and the order of properties.
void ExpectSameRecord(const Record& want, const Record& got) {
  SCOPED_TRACE(want.name);
  EXPECT_EQ(want.name, got.name);
  EXPECT_EQ(want.classCode, got.classCode);
  EXPECT_EQ(want.progId, got.progId);
  EXPECT_EQ(want.isArrayMember, got.isArrayMember);
  EXPECT_EQ(want.arrayIndex, got.arrayIndex);
  // Drops the Index property and sorts by id, so property order and the written Index do not count
  // as differences.
  auto sorted = [](const Record& r) {
    std::vector<const Property*> out;
    for (const auto& p : r.properties)
      if (p.id != IndexPropertyId(r.classCode)) out.push_back(&p);
    std::ranges::sort(out, {}, &Property::id);
    return out;
  };
  const auto a = sorted(want), b = sorted(got);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->id, b[i]->id);
    EXPECT_TRUE(SameValue(a[i]->value, b[i]->value)) << "property " << int(a[i]->id);
  }
  // ASSERT rather than EXPECT, because the loop below indexes both child lists by the same
  // position.
  ASSERT_EQ(want.children.size(), got.children.size());
  for (size_t i = 0; i < want.children.size(); ++i)
    ExpectSameRecord(want.children[i], got.children[i]);
}

class SampleBytes : public ::testing::Test {
protected:
  // Each test sees both the written bytes and the tree read back from them. That tree's views
  // point into bytes, which lives as long as the fixture.
  void SetUp() override {
    auto written = WriteDescription(window);
    ASSERT_TRUE(written) << written.error().ToString();
    bytes = std::move(*written);
    auto r = ReadDescription(bytes);
    ASSERT_TRUE(r) << r.error().ToString();
    read = std::move(*r);
  }
  const Record& At(std::string_view name, int index = -1) {
    const Record* r = sample::Find(read, name, index);
    EXPECT_NE(r, nullptr) << name;
    return *r;
  }
  // Where a record ends.
  size_t End(const Record& r) { return sample::RecordEnd(bytes, r); }

  Description window = sample::Window();
  std::vector<uint8_t> bytes;
  Description read;
};

TEST_F(SampleBytes, ReadingGivesTheTreeBackAndWritingItGivesTheSameBytes) {
  EXPECT_EQ(read.header.flags, window.header.flags);
  EXPECT_EQ(read.header.window, window.header.window);
  EXPECT_EQ(read.header.interfaceId, window.header.interfaceId);
  ExpectSameRecord(window.form, read.form);
  ASSERT_EQ(read.menus.size(), window.menus.size());
  for (size_t i = 0; i < read.menus.size(); ++i) ExpectSameRecord(window.menus[i], read.menus[i]);

  // A second write of the tree that was read must match byte for byte, not just describe the same
  // window.
  auto again = WriteDescription(read);
  ASSERT_TRUE(again) << again.error().ToString();
  EXPECT_EQ(*again, bytes);
}

// A tree read from bytes keeps its texts and lists in its Description's
// arena: whatever is copied or assigned from it must live on after it goes.
TEST_F(SampleBytes, CopiesAndAssignmentsOutliveTheTreeTheyCameFrom) {
  // moveAssignedOverATree already holds a tree, so its move-assignment must release its own
  // contents and take the other's.
  Description copied, copyAssigned, moveAssigned, moveAssignedOverATree;
  moveAssignedOverATree = sample::Window();
  std::optional<Description> moved;
  {
    auto fresh = ReadDescription(bytes);
    ASSERT_TRUE(fresh) << fresh.error().ToString();
    copied = Description(*fresh);
    copyAssigned = *fresh;
    Description other = *fresh;
    moveAssigned = std::move(other);
    Description yetAnother = *fresh;
    moveAssignedOverATree = std::move(yetAnother);
    moved.emplace(std::move(*fresh));
  }
  for (const Description* d : {&copied, &copyAssigned, &moveAssigned, &moveAssignedOverATree, &*moved}) {
    auto again = WriteDescription(*d);
    ASSERT_TRUE(again) << again.error().ToString();
    EXPECT_EQ(*again, bytes);
  }
}

TEST_F(SampleBytes, PicturesAndExternalDataAreViewsIntoTheBytes) {
  const auto& picture = std::get<Picture>(At("imgChest").Find(0x02)->value);
  const auto& data = std::get<ExternalData>(At("xLabel1").Find(0x2D)->value);
  // True only when the whole span lies inside bytes, so the values are views and not copies.
  const auto inside = [&](Bytes b) {
    return b.data() >= bytes.data() && b.data() + b.size() <= bytes.data() + bytes.size();
  };
  EXPECT_TRUE(inside(picture.data));
  EXPECT_TRUE(inside(data.data));
  EXPECT_TRUE(std::ranges::equal(picture.data, sample::TinyBmp()));
}

TEST_F(SampleBytes, HeaderAndSizeWords) {
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xCC);
  EXPECT_EQ(bytes[4], 0x20);
  // The remaining-size word is little-endian at 0x59. It counts from its own first byte up to and
  // including the final TokenEnd.
  const uint32_t remaining = bytes[0x59] | bytes[0x5A] << 8 | bytes[0x5B] << 16 | bytes[0x5C] << 24;
  EXPECT_EQ(remaining, bytes.size() - 0x59);  // counts itself and TokenEnd
  // The window's record begins right after the four bytes of that word, at 0x59 + 4.
  EXPECT_EQ(read.form.offset, 0x5Du);
  EXPECT_EQ(bytes.back(), 0x04);
}

TEST_F(SampleBytes, ControlIdsFollowTheNumbering) {
  // Built-in controls by first occurrence (arrays share), then menu
  // entries, then external controls, although xLabel1 is stored first.
  const std::pair<const char*, int> expected[] = {
      {"fraOuter", 1}, {"lblNum", 2},     {"cobLoto5Like", 3}, {"fraInner", 4},
      {"fraDeep", 5},  {"lblDeep", 6},    {"imgChest", 7},     {"fraPage", 8},
      {"cmdOK", 9},    {"Line1", 10},     {"cobLoto6Like", 11}, {"lblCaption", 12},
      {"mnuFile", 13}, {"mnuFileExit", 14}, {"mnuHelp", 15},   {"mnuHelpAbout", 16},
      {"xLabel1", 17}};
  for (const auto& [name, id] : expected) EXPECT_EQ(At(name).controlId, id) << name;
  // Every member of the lblNum array shares control id 2.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At("lblNum", i).controlId, 2);
  EXPECT_EQ(At("Line1", 0).controlId, 10);
  EXPECT_EQ(read.form.controlId, 0);
}

TEST_F(SampleBytes, ArrayMembersKeepTheirStoredOrder) {
  const auto& outer = At("fraOuter").children;
  for (uint16_t i = 0; i < 4; ++i) {
    EXPECT_EQ(outer[i].name, "lblNum");
    EXPECT_TRUE(outer[i].isArrayMember);
    // The members are stored in descending order, 3, 2, 1, 0, and are read back in that order.
    EXPECT_EQ(outer[i].arrayIndex, 3 - i);
    EXPECT_EQ(std::get<uint16_t>(outer[i].Find(0x02)->value), 3 - i);  // Index written from the header
  }
  EXPECT_EQ(At("Line1").arrayIndex, 1);  // stored first
}

TEST_F(SampleBytes, ArrayFlagDecidesTheIndexField) {
  // Bit 0x80 of the byte at offset + 3 is the array flag. Without it, the name length is at offset
  // + 5. With it, offset + 5 holds the two-byte index and the name length moves to offset + 7.
  const Record& ok = At("cmdOK");  // no array member: the name length follows the id
  EXPECT_EQ(bytes[ok.offset + 3] & 0x80, 0);
  EXPECT_EQ(bytes[ok.offset + 5], 5);
  EXPECT_EQ(bytes[ok.offset + 6], 0);
  const Record& num = At("lblNum", 2);  // member: two index bytes, then the name length
  EXPECT_EQ(bytes[num.offset + 3] & 0x80, 0x80);
  EXPECT_EQ(bytes[num.offset + 5], 2);
  EXPECT_EQ(bytes[num.offset + 7], 6);
}

TEST_F(SampleBytes, ComboBoxMemberRecordIs75Bytes) {
  const Record& r = At("cobLoto5Like", 3);
  EXPECT_EQ(RecordSize(bytes, r.offset), 75u);
  EXPECT_EQ(bytes[r.offset + 3], 0x80);
  // 0x0C stands alone, the next byte is the next id; empty lists are two bytes.
  FindInRecord(bytes, r, {0x0C, 0x13, 5, 0, 0x16, 0, 0, 0x21, 0, 0, 0x26});
}

TEST_F(SampleBytes, ListWithEntriesHasTheWordThree) {
  const Record& r = At("cobLoto6Like");
  FindInRecord(bytes, r, {0x16, 3, 0, 3, 0, 2, 0, 0x96, 0xB3, 1, 0, '1', 1, 0, '2', 0x21, 3, 0, 3, 0});
  const auto& list = std::get<List>(r.Find(0x16)->value);
  EXPECT_EQ(list.entries(), (List::Entries{u"無", u"1", u"2"}));
}

TEST_F(SampleBytes, EscapedPosition) {
  const Record& r = At("fraPage", 0);
  // An escaped position is the word 00 80 followed by four 4-byte little-endian values, 18 bytes
  // in all. The short form's four 2-byte values take 8.
  FindInRecord(bytes, r, {0x05, 0x00, 0x80, 0x80, 0xDB, 0xFE, 0xFF, 0x68, 0x01, 0, 0, 0xF3, 0x1B,
                         0, 0, 0x7F, 0x08, 0, 0});
  EXPECT_EQ(std::get<Position>(r.Find(0x05)->value), (Position{-74880, 360, 7155, 2175}));
}

TEST_F(SampleBytes, PictureHoldingNothingAndPictureWithData) {
  // A picture holding nothing is stored as four 0xFF bytes and reads back with present false.
  FindInRecord(bytes, read.form, {0x23, 0xFF, 0xFF, 0xFF, 0xFF, 0x24});
  EXPECT_FALSE(std::get<Picture>(read.form.Find(0x23)->value).present);
  const Record& img = At("imgChest");
  FindInRecord(bytes, img, {0x02, 62 + 8, 0, 0, 0, 0x6C, 0x74, 0, 0, 62, 0, 0, 0, 'B', 'M'});
}

TEST_F(SampleBytes, ThreeListEndsCloseThreeLevels) {
  // lblDeep is the last of fraDeep, which is the last of fraInner, which is
  // the last of fraOuter; the window's list goes on with imgChest.
  const Record& deep = At("lblDeep");
  // Three list ends close fraDeep, fraInner and fraOuter in turn. The sibling token then continues
  // the window's list at imgChest.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + End(deep), bytes.begin() + End(deep) + 4),
            (std::vector<uint8_t>{0x02, 0x02, 0x02, 0x03}));
  EXPECT_EQ(End(deep) + 4, At("imgChest").offset);
}

TEST_F(SampleBytes, MenuTokensHaveTheirOwnMeaning) {
  const Record& file = At("mnuFile");
  const Record& exit = At("mnuFileExit");
  const Record& help = At("mnuHelp");
  const Record& about = At("mnuHelpAbout");
  EXPECT_EQ(bytes[file.offset - 1], 0x05);     // TokenMenus
  EXPECT_EQ(bytes[End(file)], 0x02);           // opens mnuFile's sub-list
  EXPECT_EQ(End(file) + 1, exit.offset);
  EXPECT_EQ(bytes[End(exit)], 0x03);           // closes it
  EXPECT_EQ(bytes[End(exit) + 1], 0x02);       // the next entry of the top level
  EXPECT_EQ(End(exit) + 2, help.offset);
  EXPECT_EQ(bytes[End(help)], 0x02);
  // After the last entry, two list ends close mnuHelp's sub-list and the top level, then TokenEnd
  // ends the description.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + End(about), bytes.end()),
            (std::vector<uint8_t>{0x03, 0x03, 0x04}));
  ASSERT_EQ(read.menus.size(), 2u);
  EXPECT_EQ(read.menus[0].children.at(0).name, "mnuFileExit");
  EXPECT_EQ(read.menus[1].children.at(0).name, "mnuHelpAbout");
}

TEST(ExternalControl, OfAnUnknownProgIdReadsWithItsDataAsStored) {
  Description d = sample::Window();
  const std::vector<uint8_t> data = {1, 2, 3, 0xFF};
  // Find gives a const pointer. The tree d is not const, so changing it through const_cast is well
  // defined.
  Record& label = const_cast<Record&>(*sample::Find(d, "xLabel1"));
  label.progId = "Some.Control";
  label.properties[2].value = ExternalData{data};
  auto bytes = WriteDescription(d);
  ASSERT_TRUE(bytes) << bytes.error().ToString();
  auto read = ReadDescription(*bytes);
  ASSERT_TRUE(read) << read.error().ToString();
  const Record* back = sample::Find(*read, "xLabel1");
  EXPECT_EQ(back->progId, "Some.Control");
  EXPECT_TRUE(std::ranges::equal(std::get<ExternalData>(back->Find(0x2D)->value).data, data));
}

TEST(WindowWithoutMenu, EndsWithListEndThenEnd) {
  Description d = sample::Window();
  d.menus.clear();
  auto bytes = WriteDescription(d);
  ASSERT_TRUE(bytes) << bytes.error().ToString();
  // With no menus, TokenMenus never appears: the window's list end is followed directly by
  // TokenEnd.
  EXPECT_EQ(bytes->at(bytes->size() - 2), 0x02);
  EXPECT_EQ(bytes->back(), 0x04);
  auto read = ReadDescription(*bytes);
  ASSERT_TRUE(read) << read.error().ToString();
  EXPECT_TRUE(read->menus.empty());
  EXPECT_EQ(read->form.children.size(), d.form.children.size());
}

TEST(PositionForms, ShortUnlessAValueNeedsTheEscape) {
  struct Case {
    Position position;
    size_t bytes;  // of the value
  };
  // The short form holds −32767 to 32767 in each field. −32768 and 32768 force the 18-byte escaped
  // form.
  const Case cases[] = {
      {{-32767, 0, 32767, 0}, 8},
      {{-32768, 0, 0, 0}, 18},  // would read as the escape word
      {{0, 0, 0, -32768}, 18},
      {{0, 32768, 0, 0}, 18},
      {{-74880, 360, 7155, 2175}, 18},
  };
  for (const auto& c : cases) {
    Description d = sample::Window();
    const Record* r = sample::Find(d, "lblDeep");
    const_cast<Record*>(r)->properties[1].value = c.position;
    Description small = sample::Window();
    auto base = WriteDescription(small);
    auto bytes = WriteDescription(d);
    ASSERT_TRUE(bytes && base);
    // The sample's lblDeep position is short, 8 bytes, so the size difference plus 8 is the new
    // value's size. An escaped value adds 10 bytes, giving 18.
    EXPECT_EQ(bytes->size() - base->size() + 8, c.bytes) << c.position.left;
    auto back = ReadDescription(*bytes);
    ASSERT_TRUE(back) << back.error().ToString();
    EXPECT_EQ(std::get<Position>(sample::Find(*back, "lblDeep")->Find(0x05)->value), c.position);
  }
}

}  // namespace
}  // namespace lukora::description
