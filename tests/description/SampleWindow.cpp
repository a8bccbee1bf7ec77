/*
 * Builds the sample window that the description tests write, read and patch, and the helpers they
 * use to reach into it. Prop, Control and Member assemble records from property names looked up in
 * the class tables, and Window uses them to lay out the whole tree, putting its bitmap and
 * external-data bytes into the description's storage through Keep. Find, Get and ValueOf search
 * the form, then its controls depth first, then the menus. FindBytes, RecordSize and FindInRecord
 * locate a byte pattern inside one record's span of written bytes, using the offset that a record
 * read from those bytes carries.
 */
#include "SampleWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "description/ClassTables.h"
#include "description/ExternalData.h"

namespace lukora::description::sample {

std::vector<uint8_t> TinyBmp() {
  std::vector<uint8_t> b = {
      'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header: size 62, bits at 54
      40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,              // info header: 2 x 1
      1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0,              // 1 plane, 24 bits, 8 bytes of bits
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
      0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};        // a red and a white pixel, padding
  return b;
}

// ico holds 22 bytes before the image is appended, so the image starts at offset 22. Only the byte
// at index 14 is filled in afterwards, from imageSize, and 40 + 4 + 4 = 48 fits in that one byte.
std::vector<uint8_t> TinyIco() {
  std::vector<uint8_t> ico = {0, 0, 1, 0, 1, 0,                         // icon, 1 image
                              1, 1, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 22, 0, 0, 0};
  const uint32_t imageSize = 40 + 4 + 4;  // header, one pixel row, one mask row
  ico[14] = static_cast<uint8_t>(imageSize);
  const std::vector<uint8_t> image = {40, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
                                      0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0,
                                      0,  0, 0, 0, 0, 0, 0, 0, 0x20, 0x40, 0x80, 0, 0, 0, 0, 0};
  ico.insert(ico.end(), image.begin(), image.end());
  return ico;
}

// The source form shows these sizes divided by 10000: the default 90000 reads as size 9, and
// 360000 as 36.
Font Gothic(uint32_t size, uint16_t weight) {
  Font f;
  f.name = u"ＭＳ Ｐゴシック";
  f.size = size;
  f.weight = weight;
  return f;
}

// An unknown name fails the test without stopping it, and the property gets id 0 so that the
// caller can still build its record.
Property Prop(ClassCode cls, std::string_view name, Value value) {
  const PropertySpec* spec = FindProperty(cls, name);
  EXPECT_NE(spec, nullptr) << name;
  return Property{spec ? spec->id : uint8_t{0}, std::move(value)};
}

// Leaves isArrayMember and arrayIndex at their defaults, so Find with an index never matches a
// record built here.
Record Control(std::string name, ClassCode cls, Properties properties,
               Records children) {
  Record r;
  r.name = std::move(name);
  r.classCode = cls;
  r.properties = std::move(properties);
  r.children = std::move(children);
  return r;
}

// Same as Control, but the record is marked as a member of a control array with the given index.
Record Member(std::string name, ClassCode cls, uint16_t index, Properties properties,
              Records children) {
  Record r = Control(std::move(name), cls, std::move(properties), std::move(children));
  r.isArrayMember = true;
  r.arrayIndex = index;
  return r;
}

namespace {

using C = ClassCode;

// Returns d.storage.back() rather than the argument, so the Bytes refer to the element now held in
// d's storage and not to the moved-from vector.
Bytes Keep(Description& d, std::vector<uint8_t> bytes) {
  d.storage.push_back(std::move(bytes));
  return d.storage.back();
}

// Position and tab order follow the index. For index 3: x = 60 + 840 * 3 = 2580 and TabIndex = 4 -
// 3 = 1. For index 0: x = 60 and TabIndex = 4.
Record ResultLabel(uint16_t index) {
  return Member("lblNum", C::Label, index,
                {Prop(C::Label, "BackColor", Colour{0x80000005}),
                 Prop(C::Label, "Position", Position{60 + 840 * index, 1020, 795, 795}),
                 Prop(C::Label, "TabIndex", uint16_t(4 - index)),
                 Prop(C::Label, "BorderStyle", uint8_t{1}), Prop(C::Label, "Alignment", uint8_t{1}),
                 Prop(C::Label, "Font", Gothic(360000, 700))});
}

// Each line is horizontal: both ends sit at y, and the right end is at 4920. Member 1 alone gets
// BorderStyle 6 and member 0 alone gets BorderWidth 2, so the two records carry different property
// sets.
Record Line(uint16_t index, uint32_t colour, int32_t x1, int32_t y) {
  Properties p = {Prop(C::Line, "BorderColor", Colour{colour}),
                             Prop(C::Line, "X1", x1), Prop(C::Line, "Y1", y),
                             Prop(C::Line, "X2", int32_t{4920}), Prop(C::Line, "Y2", y)};
  if (index == 1) p.push_back(Prop(C::Line, "BorderStyle", uint8_t{6}));
  if (index == 0) p.push_back(Prop(C::Line, "BorderWidth", uint16_t{2}));
  return Member("Line1", C::Line, index, std::move(p));
}

}  // namespace

Description Window() {
  Description d;
  d.header.flags = 0x20;
  d.header.window = Guid{{0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0x01, 0x23, 0x45, 0x67,
                          0x89, 0xAB, 0xCD, 0xEF}};
  d.header.interfaceId = Guid{{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA,
                               0xAB, 0xAC, 0xAD, 0xAE, 0xAF}};

  // The bitmap is kept once in d's storage, and imgChest's Picture refers to it.
  const Bytes bmp = Keep(d, TinyBmp());
  const Position labelPosition{30, 150, 2625, 525};
  // The title's extent comes from the same 2625 x 525 size that the xLabel1 record gives as its
  // Position, so the data and the record agree.
  TitleLabelData title{ExtentFromTwips(labelPosition.width, labelPosition.height),
                       Colour{0x80000008}, Colour{0x0080FFFF}, Gothic(217500, 700), u"ナンバーズ３"};
  // The font is changed before WriteTitleLabel runs, so the stored data carries the changed name
  // and style.
  title.font.name = u"ＭＳ Ｐ明朝";
  title.font.style = 0x02;
  const Bytes titleData = Keep(d, *WriteTitleLabel(title));

  d.form = Control(
      "frmSample", C::Form,
      {Prop(C::Form, "Caption", Text(u"サンプル")), Prop(C::Form, "Reserved19", uint32_t{0x00420001}),
       Prop(C::Form, "BorderStyle", uint8_t{3}), Prop(C::Form, "Icon", Picture{}),
       Prop(C::Form, "LinkTopic", Text(u"Form1")), Prop(C::Form, "MaxButton", false),
       Prop(C::Form, "MinButton", false), Prop(C::Form, "ClientRect", ClientRect{150, 720, 7440, 3015}),
       Prop(C::Form, "Font", Gothic()), Prop(C::Form, "ShowInTaskbar", false),
       Prop(C::Form, "StartUpPosition", uint8_t{2})});

  auto& controls = d.form.children;
  controls.push_back(Control("xLabel1", C::External,
                             {Prop(C::External, "Position", labelPosition),
                              Prop(C::External, "TabIndex", uint16_t{13}),
                              Prop(C::External, "Data", ExternalData{titleData})}));
  // The ProgID is set on the record just pushed, through back(), because Control takes no ProgID.
  controls.back().progId = "xLabelLib.xLabel";

  Record outer = Control("fraOuter", C::Frame,
                         {Prop(C::Frame, "Position", Position{60, 120, 7035, 1935}),
                          Prop(C::Frame, "TabIndex", uint16_t{0}), Prop(C::Frame, "Font", Gothic())});
  // Members are pushed as 3, 2, 1, 0, so the array stands out of order. They take TabIndex 1 to 4,
  // between fraOuter's 0 and the combo box's 5.
  for (uint16_t i : {uint16_t{3}, uint16_t{2}, uint16_t{1}, uint16_t{0}}) outer.children.push_back(ResultLabel(i));
  // This combo box has empty List and ItemData, and its Flag0C property carries NoValue, which the
  // source shows as null.
  outer.children.push_back(Member(
      "cobLoto5Like", C::ComboBox, 3,
      {Prop(C::ComboBox, "Style", uint8_t{2}), Prop(C::ComboBox, "Index", uint16_t{3}),
       Prop(C::ComboBox, "Position", Position{3960, 600, 615, 300}),
       Prop(C::ComboBox, "Flag0C", NoValue{}), Prop(C::ComboBox, "TabIndex", uint16_t{5}),
       Prop(C::ComboBox, "List", List{}), Prop(C::ComboBox, "ItemData", List{}),
       Prop(C::ComboBox, "Font", Gothic())}));
  // Frames nest three deep, fraOuter > fraInner > fraDeep, with lblDeep inside the last one. Their
  // tab order continues at 6, 7 and 8.
  outer.children.push_back(Control(
      "fraInner", C::Frame,
      {Prop(C::Frame, "Position", Position{4680, 120, 2235, 1695}),
       Prop(C::Frame, "TabIndex", uint16_t{6})},
      {Control("fraDeep", C::Frame,
               {Prop(C::Frame, "Position", Position{60, 120, 2115, 1455}),
                Prop(C::Frame, "TabIndex", uint16_t{7})},
               {Control("lblDeep", C::Label,
                        {Prop(C::Label, "Caption", Text(u"ﾃｽﾄ")),
                         Prop(C::Label, "Position", Position{0, 0, 100, 100}),
                         Prop(C::Label, "TabIndex", uint16_t{8})})})}));
  controls.push_back(std::move(outer));

  controls.push_back(Control("imgChest", C::Image,
                             {Prop(C::Image, "Picture", Picture{true, bmp}),
                              Prop(C::Image, "Position", Position{5640, 120, 1245, 870}),
                              Prop(C::Image, "Stretch", true)}));

  // An array member whose Position keeps a large negative x. The cmdOK button inside it carries
  // Default and Cancel both set, and a Tag.
  controls.push_back(Member(
      "fraPage", C::Frame, 0,
      {Prop(C::Frame, "Position", Position{-74880, 360, 7155, 2175}),
       Prop(C::Frame, "TabIndex", uint16_t{9}), Prop(C::Frame, "Font", Gothic())},
      {Control("cmdOK", C::CommandButton,
               {Prop(C::CommandButton, "Caption", Text(u"OK")),
                Prop(C::CommandButton, "Position", Position{3525, 1470, 1467, 345}),
                Prop(C::CommandButton, "TabIndex", uint16_t{10}),
                Prop(C::CommandButton, "Default", true), Prop(C::CommandButton, "Cancel", true),
                Prop(C::CommandButton, "Tag", Text(u"note"))})}));

  // Pushed as member 1 and then member 0, so this array too is stored out of order.
  controls.push_back(Line(1, 0x00808080, 165, 1350));
  controls.push_back(Line(0, 0x00FFFFFF, 180, 1365));

  // Three entries and three item-data values. RepeatedValues varies these lengths against one
  // another.
  List entries{{u"無", u"1", u"2"}};
  List itemData{{u"0", u"0", u"0"}};
  controls.push_back(Control(
      "cobLoto6Like", C::ComboBox,
      {Prop(C::ComboBox, "Style", uint8_t{2}),
       Prop(C::ComboBox, "Position", Position{1800, 600, 615, 300}),
       Prop(C::ComboBox, "Flag0C", NoValue{}), Prop(C::ComboBox, "TabIndex", uint16_t{11}),
       Prop(C::ComboBox, "List", entries), Prop(C::ComboBox, "ItemData", itemData),
       Prop(C::ComboBox, "Font", Gothic())}));

  controls.push_back(Control("lblCaption", C::Label,
                             {Prop(C::Label, "Caption", Text(u"お気に入りの番号")),
                              Prop(C::Label, "ForeColor", Colour{0}),
                              Prop(C::Label, "Position", Position{1740, 360, 1395, 255}),
                              Prop(C::Label, "TabIndex", uint16_t{12}),
                              Prop(C::Label, "AutoSize", true),
                              Prop(C::Label, "Tag", Text(u"design note")),
                              Prop(C::Label, "Font", Gothic())}));

  // Only an entry that has sub-entries gets HasSubEntries; leaf entries carry just their Caption.
  auto menu = [](std::string name, std::u16string caption, bool sub) {
    Properties p = {Prop(C::Menu, "Caption", Text(std::move(caption)))};
    if (sub) p.push_back(Prop(C::Menu, "HasSubEntries", true));
    return Control(std::move(name), C::Menu, std::move(p));
  };
  // Two top-level menus, each with one child entry pushed through back().
  d.menus.push_back(menu("mnuFile", u"ﾌｧｲﾙ(&F)", true));
  d.menus.back().children.push_back(menu("mnuFileExit", u"終了(&X)", false));
  d.menus.push_back(menu("mnuHelp", u"ﾍﾙﾌﾟ(&H)", true));
  d.menus.back().children.push_back(menu("mnuHelpAbout", u"ﾊﾞｰｼﾞｮﾝ情報(&A)", false));
  return d;
}

namespace {
// Depth first in stored order: each record is tested before its children, and its children before
// its later siblings. A negative index matches any record of that name, array member or not; an
// index of 0 or more matches only an array member with that index. Names are compared exactly.
const Record* FindIn(const Records& list, std::string_view name, int index) {
  for (const Record& r : list) {
    if (r.name == name && (index < 0 || (r.isArrayMember && r.arrayIndex == index))) return &r;
    if (const Record* found = FindIn(r.children, name, index)) return found;
  }
  return nullptr;
}

// How a message names a record: its name, and its index if it has one.
std::string Naming(std::string_view name, int index) {
  std::string out(name);
  // ("lblNum", 2) gives "lblNum(2)"; a negative index gives just the name.
  if (index >= 0) out += "(" + std::to_string(index) + ")";
  return out;
}
}  // namespace

// The form is matched by name alone, whatever the index. After that come the form's controls, then
// the menus, and the first match wins.
const Record* Find(const Description& d, std::string_view name, int index) {
  if (d.form.name == name) return &d.form;
  if (const Record* r = FindIn(d.form.children, name, index)) return r;
  return FindIn(d.menus, name, index);
}

const Record& Get(const Description& d, std::string_view name, int index) {
  const Record* r = Find(d, name, index);
  // The exception fails the test that called it; there is no null to check.
  if (!r) throw std::invalid_argument("no record " + Naming(name, index));
  return *r;
}

Record& Get(Description& d, std::string_view name, int index) {
  // Reuses the const search. The record belongs to d, which the caller holds as non-const.
  return const_cast<Record&>(Get(std::as_const(d), name, index));
}

// Two steps: the property name is turned into an id through the record's class table, and then the
// record is searched for that id. Either lookup failing throws with the record named as Naming
// gives it.
const Value& ValueOf(const Description& d, std::string_view record, std::string_view property,
                     int index) {
  const Record& r = Get(d, record, index);
  if (const PropertySpec* spec = FindProperty(r.classCode, property))
    if (const Property* p = r.Find(spec->id)) return p->value;
  throw std::invalid_argument(Naming(record, index) + " has no " + std::string(property));
}

Value& ValueOf(Description& d, std::string_view record, std::string_view property, int index) {
  return const_cast<Value&>(ValueOf(std::as_const(d), record, property, index));
}

// Every match in [from, to) is counted, overlapping ones included, and the offset of the last one
// is kept. With no match the result is SIZE_MAX and a non-fatal failure is recorded.
size_t FindBytes(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> pattern,
                 size_t from, size_t to) {
  // Clamping makes the default SIZE_MAX mean the end of the bytes. A pattern longer than the
  // range, or from beyond to, finds nothing.
  to = std::min(to, bytes.size());
  size_t found = SIZE_MAX, count = 0;
  for (size_t i = from; i + pattern.size() <= to; ++i)
    if (std::equal(pattern.begin(), pattern.end(), bytes.begin() + static_cast<ptrdiff_t>(i)))
      found = i, ++count;
  EXPECT_EQ(count, 1u) << "the pattern stands " << count << " times";
  return found;
}

// Reads a little-endian 32-bit word and drops its top bit. For example, bytes 10 02 00 80 give
// 0x210 = 528.
size_t RecordSize(const std::vector<uint8_t>& bytes, size_t offset) {
  return (bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
          (bytes[offset + 3] & 0x7F) << 24);
}

// The span runs from the record's own offset through its length, so a search stays within the
// record's bytes.
size_t RecordEnd(const std::vector<uint8_t>& bytes, const Record& record) {
  return record.offset + RecordSize(bytes, record.offset);
}

size_t FindInRecord(const std::vector<uint8_t>& bytes, const Record& record,
                    std::initializer_list<uint8_t> pattern) {
  // A pattern that also stands elsewhere in the file passes here, as long as it stands exactly
  // once inside this record.
  return FindBytes(bytes, pattern, record.offset, RecordEnd(bytes, record));
}

size_t FindInRecord(const std::vector<uint8_t>& bytes, const Description& tree,
                    std::string_view name, std::initializer_list<uint8_t> pattern, int index) {
  // The record is looked up in the tree read from these same bytes, so its offset points into
  // bytes.
  return FindInRecord(bytes, Get(tree, name, index), pattern);
}

}  // namespace lukora::description::sample
