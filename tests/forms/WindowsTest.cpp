// The program's three windows as the build embeds them: record counts,
// control ids, tab orders, stored orders, how each description ends, sizes,
// pictures, the window settings and the external controls' data.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "description/ClassTables.h"
#include "description/ControlIds.h"
#include "description/ExternalData.h"
#include "description/Reader.h"
#include "description/Rules.h"
#include "forms/EmbeddedForms.h"

namespace lukora::description {
namespace {

using ByteVector = std::vector<uint8_t>;

// One embedded window, read.
struct Window {
  Bytes bytes;
  Description tree;
  // The window's own record, tree.form, is not in this list, which is why
  // RecordCountsSizesAndPictures adds one.
  std::vector<const Record*> records;  // controls then menu entries, in stored order

  // Gives every record with that name in stored order: several for a control array, none for an
  // unknown name.
  std::vector<const Record*> Named(std::string_view name) const {
    std::vector<const Record*> out;
    for (const Record* r : records)
      if (r->name == name) out.push_back(r);
    return out;
  }
  // Expects exactly one match. With none, at(0) throws std::out_of_range after the failed
  // expectation, which ends the test. With several, it returns the first in stored order.
  const Record& One(std::string_view name) const {
    const auto found = Named(name);
    EXPECT_EQ(found.size(), 1u) << name;
    return *found.at(0);
  }
  // A record's own bytes, from its size word through its closing 0xFF.
  Bytes RecordBytes(const Record& r) const {
    // Assembles the little-endian 32-bit size word. The top byte is cast first because a promoted
    // int shifted left by 24 would overflow for values of 0x80 and up. The top bit is masked off
    // and the low 31 bits are the length, counted from the word itself; 0x8000036A, for instance,
    // gives 874 bytes.
    const uint32_t word = bytes[r.offset] | bytes[r.offset + 1] << 8 | bytes[r.offset + 2] << 16 |
                          uint32_t{bytes[r.offset + 3]} << 24;
    return bytes.subspan(r.offset, word & 0x7FFFFFFFu);
  }
};

// Each window is read once and kept in a function-local static map for later calls. The
// std::less<> comparator lets a string_view find an entry without building a string. Returned
// references stay valid because std::map never moves its nodes when others are inserted. A name
// with no embedded entry, or a description that fails to read, throws std::runtime_error.
const Window& Load(std::string_view name) {
  static std::map<std::string, Window, std::less<>> windows;
  if (auto it = windows.find(name); it != windows.end()) return it->second;
  const auto entries = EmbeddedDescriptions();
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&](const DescriptionEntry& e) { return e.name == name; });
  if (entry == entries.end()) throw std::runtime_error("no embedded window " + std::string(name));
  const Bytes bytes(entry->data, entry->size);
  auto read = ReadDescription(bytes);
  if (!read) throw std::runtime_error(std::string(name) + ": " + read.error().ToString());
  // The entry is created only after a successful read, so a failure leaves nothing cached and the
  // next call tries again.
  Window& w = windows[std::string(name)];
  w.bytes = bytes;
  w.tree = std::move(read.value());
  // Flattened only after the tree has moved into the map entry, so the pointers address the cached
  // tree and not the local result.
  w.records = RecordsInOrder(w.tree);
  return w;
}

// Finds the property's spec by name for the record's class, then the stored value by the spec's
// id. A name the class lacks, or one the record does not store, throws std::runtime_error. A wrong
// T makes std::get throw std::bad_variant_access.
template <typename T>
const T& Get(const Record& r, std::string_view property) {
  const PropertySpec* spec = FindProperty(r.classCode, property);
  const Property* p = spec ? r.Find(spec->id) : nullptr;
  if (!p) throw std::runtime_error(r.name + " has no " + std::string(property));
  return std::get<T>(p->value);
}

// The same lookup as Get, answering false instead of throwing.
bool Has(const Record& r, std::string_view property) {
  const PropertySpec* spec = FindProperty(r.classCode, property);
  return spec && r.Find(spec->id);
}

// The arrayIndex of each member of a control array, in the order the members are stored.
std::vector<uint16_t> StoredIndexes(const Window& w, std::string_view name) {
  std::vector<uint16_t> out;
  for (const Record* r : w.Named(name)) out.push_back(r->arrayIndex);
  return out;
}

TEST(Windows, RecordCountsSizesAndPictures) {
  struct Case {
    const char* window;
    size_t records;      // the window's own record included
    size_t pictureBytes; // the picture files' bytes
  };
  for (const Case& c : {Case{"frmMain", 57, 798976}, Case{"frmSplash", 9, 169974},
                        Case{"frmAbout", 10, 169974}}) {
    SCOPED_TRACE(c.window);
    const Window& w = Load(c.window);
    // The expected count includes the window's own record, which records leaves out.
    EXPECT_EQ(w.records.size() + 1, c.records);
    size_t pictures = 0;
    for (const Record* r : w.records)
      if (r->classCode == ClassCode::Image) pictures += Get<Picture>(*r, "Picture").data.size();
    const Picture& icon = Get<Picture>(w.tree.form, "Icon");
    pictures += icon.data.size();
    EXPECT_EQ(pictures, c.pictureBytes);
    // The icon is marked present only on frmMain, though its data size is added for every window.
    EXPECT_EQ(icon.present, c.window == std::string("frmMain"));
  }
  const Window& frmMain = Load("frmMain");
  EXPECT_EQ(frmMain.bytes.size(), 805690u);
  EXPECT_EQ(frmMain.RecordBytes(frmMain.tree.form).size(), 874u);
  EXPECT_EQ(Get<Picture>(frmMain.tree.form, "Icon").data.size(), 766u);
}

TEST(Windows, ControlIds) {
  const Window& frmMain = Load("frmMain");
  const std::map<std::string, uint8_t> given = {
      {"fraRootTab", 1},    {"Frame4", 2},        {"cmdChooseNum3", 3}, {"lblNum3", 4},
      {"Label1", 22},       {"mnuFile", 23},      {"mnuFileExit", 24},  {"mnuHelp", 25},
      {"mnuHelpAbout", 26}, {"sstRoot", 27},      {"xLabel1", 28},      {"xLabel2", 29},
      {"xLabel3", 30},      {"xLabel4", 31},      {"sbStatusBar", 32}};
  std::map<std::string, uint8_t> ids;
  for (const Record* r : frmMain.records) {
    // emplace keeps the first id seen for a name. Each later member of the same array is then
    // checked against that id, so all members must share one.
    const auto [it, added] = ids.emplace(r->name, r->controlId);
    EXPECT_EQ(it->second, r->controlId) << r->name << ": array members share one id";
  }
  for (const auto& [name, id] : given) EXPECT_EQ(ids[name], id) << name;
  // 22 built-in controls take 1 to 22, each once.
  std::vector<uint8_t> builtIn;
  // Names with ids up to 22, once sorted, must equal 1..22 exactly, so a repeated id or a gap
  // fails.
  for (const auto& [name, id] : ids)
    if (id <= 22) builtIn.push_back(id);
  std::sort(builtIn.begin(), builtIn.end());
  std::vector<uint8_t> oneTo22(22);
  std::iota(oneTo22.begin(), oneTo22.end(), uint8_t{1});
  EXPECT_EQ(builtIn, oneTo22);

  struct Stored {
    const char* window;
    std::vector<std::string> names;  // in stored order, taking ids 1, 2, ...
  };
  for (const Stored& s :
       {Stored{"frmSplash", {"fraMainFrame", "Image1", "lblCopyright", "lblWarning", "lblPlatform",
                             "lblProductName", "lblCompanyProduct", "lblVersion"}},
        Stored{"frmAbout", {"cmdOK", "cmdSysInfo", "Image1", "lblDescription", "lblTitle", "Line1",
                            "Line1", "lblVersion", "lblDisclaimer"}}}) {
    SCOPED_TRACE(s.window);
    const Window& w = Load(s.window);
    ASSERT_EQ(w.records.size(), s.names.size());
    // The id goes up only when the name differs from the one before. In frmAbout, cmdOK gets 1 and
    // lblTitle gets 5. Both Line1 records get 6, lblVersion gets 7 and lblDisclaimer gets 8.
    uint8_t id = 0;
    for (size_t i = 0; i < s.names.size(); ++i) {
      if (i == 0 || s.names[i] != s.names[i - 1]) ++id;
      EXPECT_EQ(w.records[i]->name, s.names[i]);
      EXPECT_EQ(w.records[i]->controlId, id) << s.names[i];
    }
  }
}

TEST(Windows, TabOrdersAreDistinctAndComplete) {
  for (const auto& [window, count] :
       {std::pair{"frmMain", 47}, std::pair{"frmSplash", 7}, std::pair{"frmAbout", 6}}) {
    SCOPED_TRACE(window);
    std::vector<int> tabs;
    for (const Record* r : Load(window).records)
      if (Has(*r, "TabIndex")) tabs.push_back(Get<uint16_t>(*r, "TabIndex"));
    std::sort(tabs.begin(), tabs.end());
    std::vector<int> expected(static_cast<size_t>(count));
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(tabs, expected);
  }
}

TEST(Windows, StoredOrderOfControlArraysAndPages) {
  const Window& frmMain = Load("frmMain");
  using V = std::vector<uint16_t>;
  // Some control arrays are stored from the highest index down, others from 0 up.
  EXPECT_EQ(StoredIndexes(frmMain, "lblNum4"), (V{3, 2, 1, 0}));
  EXPECT_EQ(StoredIndexes(frmMain, "cobLoto5Like"), (V{3, 2, 1, 0}));
  EXPECT_EQ(StoredIndexes(frmMain, "lblNumLOTO5"), (V{0, 1, 2, 3, 4}));
  EXPECT_EQ(StoredIndexes(Load("frmAbout"), "Line1"), (V{1, 0}));

  // The window holds the tab control, then the status bar; the tab control
  // the pages, Numbers 3 first. Pages off the current tab stand 75000 twips
  // to the left.
  const auto& top = frmMain.tree.form.children;
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].name, "sstRoot");
  EXPECT_EQ(top[1].name, "sbStatusBar");
  ASSERT_EQ(top[0].children.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const Record& page = top[0].children[i];
    EXPECT_EQ(page.name, "fraRootTab");
    // Pages are stored from index 3 down to 0.
    EXPECT_EQ(page.arrayIndex, 3 - i);
    // Only the page with index 0 sits at left 120. The others sit at 120 - 75000 = -74880.
    const int32_t left = page.arrayIndex == 0 ? 120 : 120 - 75000;
    EXPECT_EQ(Get<Position>(page, "Position"), (Position{left, 360, 7155, 2175}));
  }
  EXPECT_EQ(top[0].children[0].children.at(0).name, "Frame4");
}

TEST(Windows, HowEachDescriptionEnds) {
  const Window& frmMain = Load("frmMain");
  // The last record of the first tab page closes the frame, the page and the
  // tab control; the status bar closes the window's list; the menus follow.
  const Record& frame1 = frmMain.tree.form.children[0].children.back().children.back();
  const Record& lastOfPage0 = frame1.children.back();
  EXPECT_EQ(lastOfPage0.name, "xLabel4");
  ByteVector expected;
  // The expected tail is built by appending record bytes and literal token bytes in order. It is
  // then compared with the same number of bytes at the very end of the description, so nothing may
  // follow the last token.
  auto record = [&](const Record& r) {
    const Bytes b = frmMain.RecordBytes(r);
    expected.insert(expected.end(), b.begin(), b.end());
  };
  auto tokens = [&](std::initializer_list<uint8_t> t) { expected.insert(expected.end(), t); };
  record(lastOfPage0);
  tokens({0x02, 0x02, 0x02, 0x03});
  record(frmMain.One("sbStatusBar"));
  tokens({0x02, 0x05});
  record(frmMain.One("mnuFile"));
  tokens({0x02});
  record(frmMain.One("mnuFileExit"));
  tokens({0x03, 0x02});
  record(frmMain.One("mnuHelp"));
  tokens({0x02});
  record(frmMain.One("mnuHelpAbout"));
  tokens({0x03, 0x03, 0x04});
  const Bytes closing = frmMain.bytes.last(expected.size());
  EXPECT_EQ(ByteVector(closing.begin(), closing.end()), expected);

  for (const auto& [window, tail] : {std::pair{"frmSplash", ByteVector{0x02, 0x02, 0x04}},
                                     std::pair{"frmAbout", ByteVector{0x02, 0x04}}}) {
    SCOPED_TRACE(window);
    const Window& w = Load(window);
    // For the two smaller windows, everything after the last record's bytes must be exactly the
    // given tail.
    const Bytes last = w.RecordBytes(*w.records.back());
    EXPECT_EQ(ByteVector(last.end(), w.bytes.end()), tail);
  }
}

TEST(Windows, FormSettings) {
  struct Case {
    const char* window;
    std::vector<std::string_view> properties;  // in id order
    ClientRect clientRect;
    uint8_t startUpPosition;
  };
  const Case cases[] = {
      {"frmMain",
       {"Caption", "Reserved19", "BorderStyle", "Icon", "LinkTopic", "MaxButton", "MinButton",
        "ClientRect", "Font", "ShowInTaskbar", "StartUpPosition"},
       {150, 720, 7440, 3015}, 2},
      {"frmSplash",
       {"Reserved19", "BorderStyle", "Icon", "LinkTopic", "MaxButton", "MinButton", "ControlBox",
        "Moveable", "ClientRect", "ShowInTaskbar", "StartUpPosition"},
       {45, 45, 7095, 2955}, 2},
      {"frmAbout",
       {"Caption", "Reserved19", "BorderStyle", "Icon", "LinkTopic", "MaxButton", "MinButton", "Tag",
        "Reserved32", "ClientRect", "ShowInTaskbar", "StartUpPosition"},
       {45, 330, 5100, 2310}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    const Record& form = Load(c.window).tree.form;
    std::vector<std::string_view> names;
    // Names come from stored order, so the expected lists also check that properties are stored in
    // id order.
    for (const Property& p : form.properties) {
      names.push_back(FindProperty(ClassCode::Form, p.id)->name);
      // Any property holding a bool must hold false.
      if (std::holds_alternative<bool>(p.value)) {
        EXPECT_FALSE(std::get<bool>(p.value)) << names.back();  // every stored flag is False
      }
    }
    EXPECT_EQ(names, c.properties);
    EXPECT_EQ(Get<uint32_t>(form, "Reserved19"), 0x00420001u);
    EXPECT_EQ(Get<uint8_t>(form, "BorderStyle"), 3);
    EXPECT_EQ(Get<Text>(form, "LinkTopic"), u"Form1");
    EXPECT_EQ(Get<ClientRect>(form, "ClientRect"), c.clientRect);
    EXPECT_EQ(Get<uint8_t>(form, "StartUpPosition"), c.startUpPosition);
  }
  EXPECT_EQ(Get<Text>(Load("frmMain").tree.form, "Caption"), u"Lukora");
  EXPECT_EQ(Get<Text>(Load("frmAbout").tree.form, "Caption"), u"ﾊﾞｰｼﾞｮﾝ情報 Lukora");
}

TEST(Windows, FavouritesBoxes) {
  const Window& frmMain = Load("frmMain");
  // The list expected on each cobLoto6Like box: the entry u"無" followed by "1" to "43", 44 entries
  // in all.
  List::Entries loto6{u"無"};
  for (int n = 1; n <= 43; ++n) {
    const std::string s = std::to_string(n);
    // The ASCII digits are widened one by one into the list's entry type.
    loto6.emplace_back(s.begin(), s.end());
  }
  for (const auto& [name, entries] :
       {std::pair{"cobLoto6Like", loto6}, std::pair{"cobLoto5Like", List::Entries{}}}) {
    for (const Record* box : frmMain.Named(name)) {
      SCOPED_TRACE(RecordLabel(*box));
      EXPECT_EQ(Get<uint8_t>(*box, "Style"), 2);
      EXPECT_TRUE(Has(*box, "Flag0C"));
      EXPECT_EQ(Get<List>(*box, "List").entries(), entries);
      // ItemData holds one u"0" per list entry, so the empty cobLoto5Like list has an empty
      // ItemData as well.
      EXPECT_EQ(Get<List>(*box, "ItemData").entries(), List::Entries(entries.size(), u"0"));
    }
  }
  EXPECT_EQ(frmMain.Named("cobLoto6Like").size(), 5u);
  EXPECT_EQ(frmMain.Named("cobLoto5Like").size(), 4u);
}

TEST(Windows, ExternalControlsData) {
  const Window& frmMain = Load("frmMain");
  size_t titles = 0;
  for (const Record* r : frmMain.records) {
    if (r->classCode != ClassCode::External) continue;
    SCOPED_TRACE(r->name);
    // Each external control's data carries its own extent. That extent must equal the one
    // ExtentFromTwips derives from the record's Position width and height.
    const Bytes data = Get<ExternalData>(*r, "Data").data;
    const Position& at = Get<Position>(*r, "Position");
    const Extent extent = ExtentFromTwips(at.width, at.height);
    if (r->progId == "TabDlg.SSTab") {
      EXPECT_EQ(data.size(), 578u);
      auto tab = ReadTabControl(data);
      ASSERT_TRUE(tab.ok()) << tab.error().ToString();
      // The tab control's extent is also checked against fixed numbers, not only against the
      // Position.
      EXPECT_EQ(tab->extent, (Extent{13044, 4789}));
      EXPECT_EQ(tab->extent, extent);
      ASSERT_EQ(tab->tabs.size(), 4u);
      EXPECT_TRUE(tab->tabs[0].current);
    } else if (r->progId == "MSComctlLib.StatusBar") {
      EXPECT_EQ(data.size(), 242u);
      auto bar = ReadStatusBar(data);
      ASSERT_TRUE(bar.ok()) << bar.error().ToString();
      EXPECT_EQ(bar->extent, extent);
      EXPECT_EQ(Get<uint8_t>(*r, "Align"), 2);
    } else {
      // Any external control that is neither the tab control nor the status bar must be a title
      // label. Each one is counted.
      ASSERT_EQ(r->progId, "xLabelLib.xLabel");
      ++titles;
      EXPECT_GE(data.size(), 129u);
      EXPECT_LE(data.size(), 135u);
      auto title = ReadTitleLabel(data);
      ASSERT_TRUE(title.ok()) << title.error().ToString();
      EXPECT_EQ(title->extent, extent);
    }
  }
  // frmMain holds exactly four title labels.
  EXPECT_EQ(titles, 4u);
}

}  // namespace
}  // namespace lukora::description
