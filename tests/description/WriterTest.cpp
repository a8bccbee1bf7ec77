// The writer: what it derives itself, and the trees it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "../support/CaseName.h"
#include "SampleWindow.h"
#include "description/ClassTables.h"
#include "description/Reader.h"
#include "description/Writer.h"

namespace lukora::description {
namespace {

using C = ClassCode;
using sample::Get;
using sample::Prop;
using sample::ValueOf;

void ForEach(Records& list, const std::function<void(Record&)>& f) {
  for (Record& r : list) {
    f(r);
    ForEach(r.children, f);
  }
}

// The sample window is written twice: once as built, and once after every control below the window
// gets controlId 99 and its properties shuffled. The bytes must match, so the writer sets ids and
// property order itself and ignores both as given.
TEST(Writer, DerivesIdsOrderAndIndexItself) {
  const auto base = WriteDescription(sample::Window());
  ASSERT_TRUE(base) << base.error().ToString();

  Description d = sample::Window();
  // The fixed seed gives the same shuffle on every run, so a failure repeats.
  std::mt19937 random(7);
  ForEach(d.form.children, [&](Record& r) {
    r.controlId = 99;  // ignored
    std::shuffle(r.properties.begin(), r.properties.end(), random);
  });
  // An Index that agrees with the header may be given or left out.
  Record& combo = Get(d, "cobLoto5Like", 3);
  // Taking id 0x02 off array member 3 and adding a matching Index of 1 to member 1 of lblNum must
  // both leave the bytes equal to base.
  std::erase_if(combo.properties, [](const Property& p) { return p.id == 0x02; });
  Get(d, "lblNum", 1).properties.push_back(Prop(C::Label, "Index", uint16_t{1}));
  const auto bytes = WriteDescription(d);
  ASSERT_TRUE(bytes) << bytes.error().ToString();
  EXPECT_EQ(*bytes, *base);
}

// One rule broken on purpose. change edits a fresh sample window, and message is a fragment that
// the writer's error text must contain somewhere.
struct Case {
  const char* name;
  std::function<void(Description&)> change;
  const char* message;
};

// gtest finds this overload by argument-dependent lookup and uses it to show a Case in failure
// output in place of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name << ", expecting \"..." << c.message << "...\"";
}

// Takes the property of that name off the record.
void Drop(Record& r, std::string_view name) {
  // The name must be a property of the record's class, because the lookup result is dereferenced
  // without a check.
  const uint8_t id = FindProperty(r.classCode, name)->id;
  std::erase_if(r.properties, [&](const Property& p) { return p.id == id; });
}

// Dropping first leaves exactly one TabIndex, so the case hits its own error and not "found
// TabIndex twice".
void SetTabIndex(Record& r, uint16_t value) {
  Drop(r, "TabIndex");
  r.properties.push_back(Prop(r.classCode, "TabIndex", value));
}

// The sample window's controls take the tab-order positions 0 to 13.
constexpr uint16_t kSampleTabStops = 14;

// A control that keeps the format's rules, taking the next tab-order
// position.
Record Placed(std::string name, C cls, uint16_t& tabIndex) {
  // tabIndex is post-incremented, so calls in a row take positions in a row. Starting at 14, the
  // first control gets 14 and the counter moves to 15.
  return sample::Control(std::move(name), cls,
                         {Prop(cls, "Position", Position{0, 0, 100, 100}),
                          Prop(cls, "TabIndex", tabIndex++)});
}

// The frame takes a position before its labels, so this adds count + 1 controls and advances
// tabIndex by count + 1.
Record Labels(int count, uint16_t& tabIndex) {
  Record frame = Placed("fraMany", C::Frame, tabIndex);
  for (int i = 0; i < count; ++i)
    frame.children.push_back(Placed(std::string("lbl").append(std::to_string(i)), C::Label, tabIndex));
  return frame;
}

// Messages are matched as substrings, so each one may be the start, middle or end of the full
// error.
const Case kCases[] = {
    {"text with no code page 932 form",
     [](Description& d) { ValueOf(d, "lblDeep", "Caption") = Text(u"a😀"); },
     "'lblDeep': property Caption: the text: character 1 (U+1F600) has no code page 932 form"},
    {"text too long for its count",
     [](Description& d) { ValueOf(d, "lblDeep", "Caption") = Text(70000, u'a'); },
     "70000 bytes in code page 932, at most 65535 fit its count"},
    {"list entry with no code page 932 form",
     [](Description& d) {
       // The entries are copied out, edited and built back into a new List, so the List changes
       // only through its constructor.
       List& list = std::get<List>(ValueOf(d, "cobLoto6Like", "List"));
       List::Entries entries = list.entries();
       entries[1] = Text(1, u'\u00E9');
       list = List(std::move(entries));
     },
     "list entry 1: character 0 (U+00E9) has no code page 932 form"},
    {"font name too long",
     [](Description& d) {
       // 128 of 'あ' at two bytes each in code page 932 make 256 bytes, one over the limit of 255.
       // Likewise, 70000 of 'a' at one byte each pass 65535.
       std::get<Font>(ValueOf(d, "frmSample", "Font")).name = Text(128, u'あ');
     },
     "window 'frmSample': property Font: font name: 256 bytes in code page 932, at most 255"},
    {"font version",
     [](Description& d) { std::get<Font>(ValueOf(d, "frmSample", "Font")).version = 2; },
     "only version 1 is stored"},
    {"font style bits",
     [](Description& d) { std::get<Font>(ValueOf(d, "frmSample", "Font")).style = 0x01; },
     "only 0x02 italic, 0x04 underline and 0x08 strikeout are stored"},
    {"picture that is not BMP or ICO",
     [](Description& d) {
       // The bytes go into d.storage first, and the Picture is made from storage's last element.
       d.storage.push_back({0x89, 'P', 'N', 'G'});
       ValueOf(d, "imgChest", "Picture") = Picture{true, d.storage.back()};
     },
     "property Picture: the picture, at byte 0: expected a BMP file"},
    {"empty picture",
     [](Description& d) { ValueOf(d, "imgChest", "Picture") = Picture{true, {}}; },
     "found no bytes"},
    {"Index that disagrees",
     [](Description& d) { ValueOf(d, "cobLoto5Like", "Index", 3) = uint16_t{2}; },
     "'cobLoto5Like'(3): expected its Index property to equal its array index 3, found 2"},
    {"Index on a control that is no array member",
     [](Description& d) { Get(d, "lblCaption").properties.push_back(Prop(C::Label, "Index", uint16_t{0})); },
     "'lblCaption': expected no Index property"},
    {"property the class does not have",
     [](Description& d) { Get(d, "lblCaption").properties.push_back(Property{0x07, true}); },
     "expected properties of class Label, found id 0x07"},
    {"value of the wrong kind",
     [](Description& d) { ValueOf(d, "lblCaption", "Caption") = uint16_t{1}; },
     "property Caption: expected a value of kind Text"},
    {"property given twice",
     [](Description& d) { Get(d, "lblCaption").properties.push_back(Prop(C::Label, "TabIndex", uint16_t{1})); },
     "found TabIndex twice"},
    {"a name used twice",
     [](Description& d) { Get(d, "cmdOK").name = "lblCaption"; },
     "'lblCaption': expected a name of its own"},
    {"array members of two classes",
     [](Description& d) { Get(d, "Line1", 0).classCode = C::Label; Get(d, "Line1", 0).properties.clear(); },
     "to be of one class, found Line and Label"},
    {"a name that is no identifier",
     [](Description& d) { Get(d, "cmdOK").name = "cmd OK"; },
     "expected a name of ASCII letters"},
    {"menu entry flagged with sub-entries but without any",
     [](Description& d) { d.menus[0].children.clear(); },
     "'mnuFile': expected sub-entries, since its HasSubEntries is True"},
    {"menu entry with sub-entries but not flagged",
     [](Description& d) { d.menus[1].properties.pop_back(); },
     "'mnuHelp': expected HasSubEntries True, since it has sub-entries"},
    {"menu entry of another class",
     [](Description& d) { d.menus[1].children[0].classCode = C::Label; },
     "expected a menu entry, of class Menu"},
    {"a menu entry among the controls",
     [](Description& d) { d.form.children.push_back(d.menus[1].children[0]); },
     "expected the class of a control in the control tree"},
    {"controls inside a label",
     [](Description& d) { Get(d, "lblCaption").children.push_back(sample::Control("lblIn", C::Label, {})); },
     "only frames and external controls hold controls"},
    {"external control without ProgID",
     [](Description& d) { Get(d, "xLabel1").progId.clear(); },
     "expected a ProgID"},
    {"window without controls", [](Description& d) { d.form.children.clear(); },
     "expected one or more controls"},
    {"more ids than a byte holds",
     [](Description& d) {
       // Starting from the sample's 14 positions, Labels(250) adds 251 controls, which takes the
       // window past 255.
       uint16_t tabIndex = kSampleTabStops;
       d.form.children.push_back(Labels(250, tabIndex));
     },
     "expected at most 255 controls"},
    {"nesting beyond the limit",
     [](Description& d) {
       // The loop wraps the chain 64 times, so fraDeepest ends up inside 65 nested frames, one
       // more than the 64 that the sibling test below writes successfully.
       Record deep = sample::Control("fraDeepest", C::Frame, {});
       for (int i = 0; i < 64; ++i) {
         Record outer = sample::Control(std::string("fra").append(std::to_string(i)), C::Frame, {});
         outer.children.push_back(std::move(deep));
         deep = std::move(outer);
       }
       d.form.children.push_back(std::move(deep));
     },
     "nested at most 64 deep"},
    // The format's rules on the whole window.
    {"control without its position", [](Description& d) { Drop(Get(d, "lblDeep"), "Position"); },
     "'lblDeep': expected its position (Position), which every Label record carries, "
     "found none"},
    {"window without its client rectangle", [](Description& d) { Drop(d.form, "ClientRect"); },
     "window 'frmSample': expected its position (ClientRect), which every Form record carries"},
    {"line without two of its coordinates",
     [](Description& d) { Drop(Get(d, "Line1", 0), "X1"); Drop(Get(d, "Line1", 0), "Y2"); },
     "'Line1'(0): expected its position (X1, Y2), which every Line record carries"},
    {"control without its tab-order position",
     [](Description& d) { Drop(Get(d, "cobLoto5Like", 3), "TabIndex"); },
     "'cobLoto5Like'(3): expected its tab-order position (TabIndex), which every ComboBox record "
     "carries, found none"},
    {"two controls at one tab-order position",
     [](Description& d) { SetTabIndex(Get(d, "lblCaption"), 5); },
     "'lblCaption': expected a TabIndex of its own, found 5, which 'cobLoto5Like'(3) has "
     "too"},
    {"tab-order positions that do not start at 0",
     [](Description& d) { SetTabIndex(Get(d, "fraOuter"), 14); },
     "'fraOuter': expected a TabIndex from 0 to 13, as the window has 14 controls with one, found 14"},
    {"another Form class GUID",
     [](Description& d) { d.header.formClass.bytes[0] = 1; },
     "header: expected the Form class GUID"},
};

class WriterRefuses : public ::testing::TestWithParam<Case> {};

// Each kCases entry is applied to a fresh window. The write must fail, and the error's full text
// is printed when the fragment is not found.
TEST_P(WriterRefuses, NamesRecordAndReason) {
  Description d = sample::Window();
  GetParam().change(d);
  const auto bytes = WriteDescription(d);
  ASSERT_FALSE(bytes) << GetParam().name;
  EXPECT_NE(bytes.error().ToString().find(GetParam().message), std::string::npos)
      << bytes.error().ToString();
}

// This makes one instance per kCases entry, each named through the support helper.
INSTANTIATE_TEST_SUITE_P(Cases, WriterRefuses, ::testing::ValuesIn(kCases),
                         test::CaseName());

// This builds a window at both limits at once: nesting 64 deep, counting the window's list, and as
// many controls as ids allow. It then checks that the result writes and reads back.
TEST(Writer, WritesAWindowOfTheGreatestDepthAndIdsItAllows) {
  Description d = sample::Window();
  uint16_t tabIndex = kSampleTabStops;
  Record deep = Placed("fraDeepest", C::Frame, tabIndex);
  for (int i = 0; i < 62; ++i) {  // with the window's list, 64 levels
    Record outer = Placed(std::string("fra").append(std::to_string(i)), C::Frame, tabIndex);
    outer.children.push_back(std::move(deep));
    deep = std::move(outer);
  }
  d.form.children.push_back(std::move(deep));
  // 255 - 17 - 64 = 174 labels. With their frame and the 63 nested frames above, that adds 238
  // controls.
  d.form.children.push_back(Labels(255 - 17 - 64, tabIndex));
  const auto bytes = WriteDescription(d);
  ASSERT_TRUE(bytes) << bytes.error().ToString();
  const auto read = ReadDescription(*bytes);
  ASSERT_TRUE(read) << read.error().ToString();
  // After the additions, xLabel1 is expected to get 255, the largest id a byte holds.
  EXPECT_EQ(sample::Find(*read, "xLabel1")->controlId, 255);
}

}  // namespace
}  // namespace lukora::description
