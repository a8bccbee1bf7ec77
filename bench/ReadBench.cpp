// Reading a main-window-sized description against copying its bytes.
//
// The window is synthetic but shaped like the main window: about fifty
// controls in nested frames, control arrays, fonts on nearly every control,
// two combo boxes' worth of long lists, four menu entries, and 798,976 bytes
// of pictures (four bitmap sizes and an icon). Pictures are views into the
// bytes read, so reading should cost a fraction of copying them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "description/ClassTables.h"
#include "description/Reader.h"
#include "description/Writer.h"

namespace {

using namespace lukora::description;
using C = ClassCode;

std::vector<uint8_t> Bitmap(uint32_t width, uint32_t height, uint8_t shade) {
  const uint32_t row = (width * 3 + 3) / 4 * 4;
  const uint32_t size = 54 + row * height;
  std::vector<uint8_t> b(size, shade);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  std::memset(b.data(), 0, 54);
  b[0] = 'B', b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  b[26] = 1, b[28] = 24;
  put32(34, row * height);
  return b;
}

std::vector<uint8_t> Icon() {  // 766 bytes: 32 x 32, 16 colours
  std::vector<uint8_t> ico(766, 0);
  ico[2] = 1, ico[4] = 1;                  // an icon of one image
  ico[6] = 32, ico[7] = 32, ico[8] = 16;   // 32 x 32, 16 colours
  ico[10] = 1, ico[12] = 4;                // 1 plane, 4 bits
  ico[14] = 0xE8, ico[15] = 0x02;          // 744 bytes
  ico[18] = 22;                            // at 22
  return ico;
}

Property P(C cls, const char* name, Value v) { return {FindProperty(cls, name)->id, std::move(v)}; }

Font Gothic(uint32_t size = 90000, uint16_t weight = 400) {
  Font f;
  f.name = u"ＭＳ Ｐゴシック";
  f.size = size;
  f.weight = weight;
  return f;
}

Record Make(std::string name, C cls, std::vector<Property> props) {
  Record r;
  r.name = std::move(name);
  r.classCode = cls;
  r.properties = std::move(props);
  return r;
}

Record Member(std::string name, C cls, uint16_t index, std::vector<Property> props) {
  Record r = Make(std::move(name), cls, std::move(props));
  r.isArrayMember = true;
  r.arrayIndex = index;
  return r;
}

uint16_t tabIndex = 0;

Record ResultLabel(const char* name, uint16_t i) {
  return Member(name, C::Label, i,
                {P(C::Label, "BackColor", Colour{0x80000005}),
                 P(C::Label, "Position", Position{60 + 840 * i, 1020, 795, 795}),
                 P(C::Label, "TabIndex", tabIndex++), P(C::Label, "BorderStyle", uint8_t{1}),
                 P(C::Label, "Alignment", uint8_t{1}), P(C::Label, "Font", Gothic(360000, 700))});
}

Record Combo(const char* name, uint16_t i, bool filled) {
  List entries, items;
  if (filled) {
    entries.entries.push_back(u"無");
    items.entries.push_back(u"0");
    for (int n = 1; n <= 43; ++n) {
      const std::string s = std::to_string(n);
      entries.entries.push_back(Text(s.begin(), s.end()));
      items.entries.push_back(u"0");
    }
  }
  return Member(name, C::ComboBox, i,
                {P(C::ComboBox, "Style", uint8_t{2}),
                 P(C::ComboBox, "Position", Position{1800 + 720 * i, 600, 615, 300}),
                 P(C::ComboBox, "Flag0C", NoValue{}), P(C::ComboBox, "TabIndex", tabIndex++),
                 P(C::ComboBox, "List", entries), P(C::ComboBox, "ItemData", items),
                 P(C::ComboBox, "Font", Gothic())});
}

Record Button(std::string name) {
  Font mincho = Gothic(262500, 700);
  mincho.name = u"ＭＳ 明朝";
  return Make(std::move(name), C::CommandButton,
              {P(C::CommandButton, "Caption", Text(u"抽選")),
               P(C::CommandButton, "Position", Position{5100, 1020, 1815, 795}),
               P(C::CommandButton, "TabIndex", tabIndex++),
               P(C::CommandButton, "Font", mincho)});
}

Record Image(std::string name, Bytes picture) {
  return Make(std::move(name), C::Image,
              {P(C::Image, "Picture", Picture{true, picture}),
               P(C::Image, "Position", Position{5640, 120, 1245, 870}),
               P(C::Image, "Stretch", true)});
}

Record External(std::string name, std::string progId, Bytes data) {
  Record r = Make(std::move(name), C::External,
                  {P(C::External, "Position", Position{30, 150, 2625, 525}),
                   P(C::External, "TabIndex", tabIndex++), P(C::External, "Data", ExternalData{data})});
  r.progId = std::move(progId);
  return r;
}

Record Frame(std::string name, std::vector<Record> children) {
  Record r = Make(std::move(name), C::Frame,
                  {P(C::Frame, "Position", Position{60, 120, 7035, 1935}),
                   P(C::Frame, "TabIndex", tabIndex++), P(C::Frame, "Font", Gothic())});
  r.children = std::move(children);
  return r;
}

Description MainWindowSized() {
  Description d;
  d.header.flags = 0x20;
  const uint32_t sizes[][2] = {{240, 236}, {255, 384}, {187, 129}, {191, 157}};
  std::vector<Bytes> pictures;
  for (int i = 0; i < 4; ++i) {
    d.storage.push_back(Bitmap(sizes[i][0], sizes[i][1], static_cast<uint8_t>(40 * i)));
    pictures.push_back(d.storage.back());
  }
  d.storage.push_back(Icon());
  const Bytes icon = d.storage.back();
  d.storage.push_back(std::vector<uint8_t>(578, 0x11));  // the tab control's data, as an opaque block
  const Bytes tabData = d.storage.back();
  d.storage.push_back(std::vector<uint8_t>(130, 0x22));
  const Bytes labelData = d.storage.back();

  d.form = Make("frmMain", C::Form,
                {P(C::Form, "Caption", Text(u"Lukora")), P(C::Form, "Reserved19", uint32_t{0x00420001}),
                 P(C::Form, "BorderStyle", uint8_t{3}), P(C::Form, "Icon", Picture{true, icon}),
                 P(C::Form, "LinkTopic", Text(u"Form1")), P(C::Form, "MaxButton", false),
                 P(C::Form, "MinButton", false),
                 P(C::Form, "ClientRect", ClientRect{150, 720, 7440, 3015}),
                 P(C::Form, "Font", Gothic()), P(C::Form, "ShowInTaskbar", false),
                 P(C::Form, "StartUpPosition", uint8_t{2})});

  // Four pages, each an inner frame with a title, result labels, a button
  // and, on two of them, favourites boxes; the first two pictures repeat.
  const char* results[] = {"lblNumLOTO6", "lblNumLOTO5", "lblNum4", "lblNum3"};
  const uint16_t counts[] = {6, 5, 4, 3};
  Record tabs = External("sstRoot", "TabDlg.SSTab", tabData);
  for (uint16_t page = 0; page < 4; ++page) {
    std::vector<Record> inner;
    inner.push_back(External("xLabel" + std::to_string(4 - page), "xLabelLib.xLabel", labelData));
    for (uint16_t i = 0; i < counts[page]; ++i) inner.push_back(ResultLabel(results[page], i));
    if (page < 2) {
      inner.push_back(Make("Label" + std::to_string(page + 1), C::Label,
                           {P(C::Label, "Caption", Text(u"お気に入りの番号")),
                            P(C::Label, "Position", Position{1740, 360, 1395, 255}),
                            P(C::Label, "TabIndex", tabIndex++), P(C::Label, "Font", Gothic())}));
      for (uint16_t i = 0; i < counts[page] - 1; ++i)
        inner.push_back(Combo(page == 0 ? "cobLoto6Like" : "cobLoto5Like", i, page == 0));
    }
    inner.push_back(Button(std::string("cmdChoose") + std::to_string(page)));
    inner.push_back(Image("Image" + std::to_string(page + 1), pictures[page]));
    Record pageFrame = Frame("fraRootTab", {Frame("Frame" + std::to_string(page + 1), std::move(inner))});
    pageFrame.isArrayMember = true;
    pageFrame.arrayIndex = page;
    if (page > 0) std::get<Position>(pageFrame.properties[0].value).left = -74880;
    tabs.children.push_back(std::move(pageFrame));
  }
  tabs.children[1].children.push_back(Image("Image5", pictures[0]));
  d.form.children.push_back(std::move(tabs));
  d.form.children.push_back(External("sbStatusBar", "MSComctlLib.StatusBar", labelData));

  auto menu = [](std::string name, Text caption, bool sub) {
    std::vector<Property> p = {P(C::Menu, "Caption", std::move(caption))};
    if (sub) p.push_back(P(C::Menu, "HasSubEntries", true));
    return Make(std::move(name), C::Menu, std::move(p));
  };
  d.menus.push_back(menu("mnuFile", u"ﾌｧｲﾙ(&F)", true));
  d.menus.back().children.push_back(menu("mnuFileExit", u"終了(&X)", false));
  d.menus.push_back(menu("mnuHelp", u"ﾍﾙﾌﾟ(&H)", true));
  d.menus.back().children.push_back(menu("mnuHelpAbout", u"ﾊﾞｰｼﾞｮﾝ情報(&A)", false));
  return d;
}

const std::vector<uint8_t>& Bytes_() {
  static const std::vector<uint8_t> bytes = [] {
    auto written = WriteDescription(MainWindowSized());
    if (!written) {
      std::fprintf(stderr, "read_bench: %s\n", written.error().ToString().c_str());
      std::abort();
    }
    return std::move(*written);
  }();
  return bytes;
}

size_t CountRecords(const std::vector<Record>& list) {
  size_t n = list.size();
  for (const Record& r : list) n += CountRecords(r.children);
  return n;
}

void BM_ReadDescription(benchmark::State& state) {
  const auto& bytes = Bytes_();
  for (auto _ : state) {
    auto tree = ReadDescription(bytes);
    if (!tree) state.SkipWithError(tree.error().ToString().c_str());
    benchmark::DoNotOptimize(tree);
  }
  const auto tree = ReadDescription(bytes);
  state.counters["records"] = static_cast<double>(1 + CountRecords(tree->form.children) +
                                                  CountRecords(tree->menus));
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadDescription);

void BM_MemcpyDescription(benchmark::State& state) {
  const auto& bytes = Bytes_();
  std::vector<uint8_t> copy(bytes.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemcpyDescription);

}  // namespace

BENCHMARK_MAIN();
