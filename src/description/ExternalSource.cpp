/*
 * Turns the data blocks of three external control kinds, picked by ProgID, into an ordered JSON
 * source form and back. Each ToSource path reads the bytes with a Read call, checks the stored
 * extent against the position and refuses anything the JSON cannot say. It then builds the JSON,
 * tracking byte offsets alongside only to place its errors. Each FromSource path fills a data
 * struct through a SourceReader, which keeps only the first error, and hands that struct to a
 * Write call. ExternalDataToSource ties the two together: every dump is compiled back and compared
 * byte for byte before it is returned.
 */
#include "description/ExternalSource.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "codepage/Utf8.h"
#include "description/ByteReader.h"
#include "description/ExternalData.h"
#include "description/Format.h"
#include "description/SourceValues.h"
#include "description/TextCodec.h"

namespace lukora::description {
namespace {

using json = nlohmann::ordered_json;

// The ProgIDs that both ToSourceByProgId and ExternalDataFromSource dispatch on; a ProgID equal to
// none of the three is an error in both directions.
constexpr std::string_view kTabControl = "TabDlg.SSTab";
constexpr std::string_view kStatusBar = "MSComctlLib.StatusBar";
constexpr std::string_view kTitleLabel = "xLabelLib.xLabel";

// The tab control's settings that the source form does not name, by index,
// with the only value it writes for each.
constexpr std::pair<size_t, uint32_t> kFixedSettings[] = {
    {0, 0}, {1, 0}, {5, 0}, {6, 0xFFFFFFFF}, {7, 0x0001FFFF}, {8, 0}, {10, 0}};
// Setting i is four bytes at kSettingsAt + 4 * i, so setting 6 is reported at base + 0x1C + 24 =
// base + 0x34.
constexpr size_t kSettingsAt = 0x1C;  // where the settings start in the bytes
// Where things stand in the bytes.
constexpr size_t kExtentAt = 0x08, kLabelExtentAt = 0x04;
// Offsets of the font block from the start of the data, for the tab control and the title label;
// FontAt reports a refused font here.
constexpr size_t kTabFontAt = 0x58, kLabelFontAt = 0x29;  // the font blocks
// The status bar's first panel starts here; how long each panel is depends on whether it has a key
// and a text.
constexpr size_t kPanelsAt = 0x48;

// ---- from bytes to the source form ----

Error Unsayable(std::optional<size_t> offset, std::string message) {
  // offset is optional: nullopt stands where no single byte can be named, such as a font checked
  // apart from its block.
  return Error{.message = std::move(message) + "; the source form cannot say it", .offset = offset};
}

// The source form has no extent: every FromSource rebuilds it from the position with
// ExtentFromTwips. A stored extent that this does not reproduce exactly would be lost, so it is
// refused and reported at `at`.
Result<void> CheckExtent(const Extent& got, const Position& position, size_t at) {
  const Extent want = ExtentFromTwips(position.width, position.height);
  if (got == want) return {};
  return Unsayable(at, "extent " + std::to_string(got.width) + " x " + std::to_string(got.height) +
                           " HIMETRIC differs from the " + std::to_string(want.width) + " x " +
                           std::to_string(want.height) + " that the position's " +
                           std::to_string(position.width) + " x " +
                           std::to_string(position.height) + " twips give");
}

// `what` names the text in the error message, which is placed at `at` when that is known.
Result<json> TextToSource(const Text& t, std::string_view what, std::optional<size_t> at) {
  auto s = codepage::Utf16ToUtf8(t);
  if (!s) return Unsayable(at, std::string(what) + " is not valid UTF-16");
  return json(std::move(*s));
}

// The source form of a font whose block stands at `at` in the data.
Result<json> FontAt(const Font& font, std::optional<size_t> at) {
  // FontToSource reports no offset, so the block's offset is put into its error here, letting the
  // failure point at bytes.
  auto j = FontToSource(font);
  if (j) return j;
  Error e = j.error();
  e.offset = at;
  return e;
}

// The twips value that gives exactly this HIMETRIC width, if there is one.
std::optional<int32_t> HimetricToTwips(uint32_t himetric) {
  // Rounds to the nearest twip: 2540 HIMETRIC gives (2540 * 1440 + 1270) / 2540 = 1440. The int64
  // keeps a uint32 times 1440 from overflowing.
  const int64_t twips = (int64_t{himetric} * 1440 + 1270) / 2540;
  if (twips > std::numeric_limits<int32_t>::max()) return std::nullopt;
  const auto t = static_cast<int32_t>(twips);
  // Only a value that TwipsToHimetric maps back to the same HIMETRIC is kept, because
  // StatusBarFromSource stores TwipsToHimetric of the twips; any other value would change the
  // bytes.
  if (TwipsToHimetric(t) != himetric) return std::nullopt;
  return t;
}

// FromSource fills settings 3, 4 and 9 from tabsPerRow, tabHeight and backColor, setting 2 from
// the tab count, and the rest from kFixedSettings. Any fixed setting holding another value is
// therefore refused here, reported at its own four bytes.
Result<json> TabControlToSource(Bytes data, const Position& position, size_t base) {
  auto read = ReadTabControl(data, base);
  if (!read) return read.error();
  const TabControlData& d = *read;
  if (auto extent = CheckExtent(d.extent, position, base + kExtentAt); !extent) return extent.error();
  for (auto [index, value] : kFixedSettings)
    if (d.settings[index] != value)
      return Unsayable(base + kSettingsAt + 4 * index,
                       "tab control setting " + std::to_string(index) + " is " +
                           Hex(d.settings[index]) + ", not the fixed " + Hex(value));
  auto font = FontAt(d.font, base + kTabFontAt);
  if (!font) return font.error();

  json j;
  j["tabsPerRow"] = d.TabsPerRow();
  j["tabHeight"] = d.TabHeight();
  j["backColor"] = HexWord(d.BackColor().value);
  j["currentTab"] = nullptr;  // keeps its place in the order; dropped if no tab is current
  j["font"] = std::move(*font);
  json tabs = json::array();
  // The entries follow the font block, whose name count is its eleventh byte.
  size_t entryAt = kTabFontAt + 11 + data[kTabFontAt + 10];
  // The entry offsets only place error messages. The first entry follows the font block, which
  // ReadFontBlock reads as ten fixed bytes, a name count at byte 10, then the name. A name count
  // of 5 puts the first entry at 0x58 + 11 + 5 = 0x68. The count is read from data, not from base.
  for (size_t i = 0; i < d.tabs.size(); ++i) {
    const auto& tab = d.tabs[i];
    // Each entry has two bytes, then two bytes per caption element, then 30 more bytes before the
    // current flag: a caption of 4 elements puts the flag at entryAt + 40.
    const size_t flagAt = entryAt + 2 + 2 * tab.caption.size() + 30;
    // The source form holds a single index, so a second current tab is refused; the error names
    // the earlier index and this one.
    if (tab.current && !j["currentTab"].is_null())
      return Unsayable(base + flagAt, "tabs " + j["currentTab"].dump() + " and " + std::to_string(i) +
                                   " are both marked current");
    if (tab.current) j["currentTab"] = i;
    auto caption = TextToSource(tab.caption, "the tab caption", base + entryAt + 2);
    if (!caption) return caption;
    json controls = json::array();
    // Control names start four bytes past the flag. Each name is two bytes, then two per element,
    // with its text at +2.
    size_t nameAt = flagAt + 4;
    for (const auto& name : tab.controls) {
      auto n = TextToSource(name, "the control name", base + nameAt + 2);
      if (!n) return n;
      controls.push_back(std::move(*n));
      nameAt += 2 + 2 * name.size();
    }
    json t;
    t["caption"] = std::move(*caption);
    t["controls"] = std::move(controls);
    tabs.push_back(std::move(t));
    entryAt = nameAt + 36 + 2;
  }
  // A tab control with no current tab gets no currentTab key, which TabControlFromSource reads as
  // optional.
  if (j["currentTab"].is_null()) j.erase("currentTab");
  j["tabs"] = std::move(tabs);
  return j;
}

// Panel widths are stored in HIMETRIC but said in twips, so each one must convert back exactly or
// the status bar is refused.
Result<json> StatusBarToSource(Bytes data, const Position& position, size_t base) {
  auto read = ReadStatusBar(data, base);
  if (!read) return read.error();
  const StatusBarData& d = *read;
  if (auto extent = CheckExtent(d.extent, position, base + kExtentAt); !extent) return extent.error();

  json panels = json::array();
  size_t at = kPanelsAt;
  for (size_t i = 0; i < d.panels.size(); ++i) {
    const auto& p = d.panels[i];
    json panel;
    panel["flags"] = HexWord(p.flags);
    const std::pair<const char*, uint32_t> widths[] = {{"width", p.width},
                                                       {"minWidth", p.minWidth}};
    for (size_t k = 0; k < 2; ++k) {
      // Inside a panel, width sits at at + 4 and minWidth at at + 8, hence at + 4 + 4 * k in the
      // error.
      const auto twips = HimetricToTwips(widths[k].second);
      if (!twips)
        return Unsayable(base + at + 4 + 4 * k, "panel " + std::to_string(i) + "'s " +
                                             (k == 0 ? "width " : "minimum width ") +
                                             std::to_string(widths[k].second) +
                                             " HIMETRIC is no whole number of twips");
      panel[widths[k].first] = *twips;
    }
    // In the bytes the key (mask bit 0) comes before the text (bit 1).
    at += 16;
    // The key's offset is kept while `at` moves past it to the text, so the text can go into the
    // JSON first and the key still be reported at its own bytes.
    const size_t keyAt = at;
    // Each present string takes four bytes, then two per element, and its text starts at +4.
    if (p.key) at += 4 + 2 * p.key->size();
    if (p.text) {
      auto t = TextToSource(*p.text, "the panel text", base + at + 4);
      if (!t) return t;
      panel["text"] = std::move(*t);
      at += 4 + 2 * p.text->size();
    }
    if (p.key) {
      auto k = TextToSource(*p.key, "the panel key", base + keyAt + 4);
      if (!k) return k;
      panel["key"] = std::move(*k);
    }
    panels.push_back(std::move(panel));
  }
  // The font block ends the data.
  const auto name = EncodeText(d.font.name);
  // Without an encoded name length the block cannot be placed, so the error then has no offset.
  // For 200 bytes of data and a 5-byte name, the block is at base + 200 - 11 - 5 = base + 184.
  auto font = FontAt(d.font, name ? std::optional(base + data.size() - 11 - name->size()) : std::nullopt);
  if (!font) return font.error();
  json j;
  j["font"] = std::move(*font);
  j["panels"] = std::move(panels);
  return j;
}

// The title label keeps its extent at kLabelExtentAt, not kExtentAt as the other two do.
Result<json> TitleLabelToSource(Bytes data, const Position& position, size_t base) {
  auto read = ReadTitleLabel(data, base);
  if (!read) return read.error();
  const TitleLabelData& d = *read;
  if (auto extent = CheckExtent(d.extent, position, base + kLabelExtentAt); !extent)
    return extent.error();
  // A caption that FindSecondForm flags is refused. Its offset is where the caption's bytes lie
  // inside data, plus the offset that FindSecondForm reports within them.
  if (auto second = FindSecondForm(d.caption))
    return Unsayable(base + static_cast<size_t>(d.caption.ReadFrom().data() - data.data()) + second->offset,
                     "the caption's " + second->Describe());
  auto caption = TextToSource(d.caption, "the caption", std::nullopt);
  if (!caption) return caption;
  auto font = FontAt(d.font, base + kLabelFontAt);
  if (!font) return font.error();
  json j;
  j["caption"] = std::move(*caption);
  j["foreColor"] = HexWord(d.foreColor.value);
  j["backColor"] = HexWord(d.backColor.value);
  j["font"] = std::move(*font);
  return j;
}

// ---- from the source form to bytes ----

// Paths follow the caller's style: a JSON pointer ("/form/children/0"), or
// dotted names with indexes in brackets ("form.children[0]").
bool PointerStyle(const std::string& path) { return path.empty() || path[0] == '/'; }
// An empty path counts as pointer style: Child("", "font") is "/font", while Child("form", "font")
// is "form.font".
std::string Child(const std::string& path, std::string_view key) {
  return path + (PointerStyle(path) ? "/" : ".") + std::string(key);
}
// Item("form.tabs", 2) gives "form.tabs[2]", and Item("/tabs", 2) gives "/tabs/2".
std::string Item(const std::string& path, size_t index) {
  return PointerStyle(path) ? path + "/" + std::to_string(index)
                            : path + "[" + std::to_string(index) + "]";
}

// Reads values out of the source, keeping the first error; after an error
// every read returns an empty value.
class SourceReader {
public:
  bool Failed() const { return error_.has_value(); }
  // Only meaningful once Failed() is true.
  const Error& GetError() const { return *error_; }
  // Later failures are dropped, so the error reported is the first one met in reading order. An
  // empty path is shown as "(root)".
  void Fail(const std::string& path, const std::string& expected) {
    if (!error_)
      error_ = Error{.message = "expected " + expected, .place = path.empty() ? "(root)" : path};
  }

  // Checks that j is an object with no keys but the known ones.
  bool Object(const json& j, const std::string& path,
              std::initializer_list<std::string_view> keys) {
    if (Failed()) return false;
    if (!j.is_object()) {
      Fail(path, "an object");
      return false;
    }
    // The first unknown key fails, with its own path and the full list of allowed keys. Missing
    // keys are checked by Member, not here.
    for (const auto& [key, value] : j.items()) {
      bool known = false;
      for (auto k : keys) known = known || key == k;
      if (!known) {
        std::string list;
        for (auto k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
        Fail(Child(path, key), "one of the keys " + list);
        return false;
      }
    }
    return true;
  }

  // The member, or nullptr when absent (an error if required).
  const json* Member(const json& obj, const std::string& path, std::string_view key,
                     bool required) {
    if (Failed()) return nullptr;
    auto it = obj.find(key);
    if (it != obj.end()) return &*it;
    if (required) Fail(Child(path, key), "a value, found none");
    return nullptr;
  }

  int64_t Integer(const json& j, const std::string& path, int64_t min, int64_t max) {
    if (Failed()) return 0;
    // Unsigned JSON numbers are compared as uint64, so values above the int64 range do not wrap.
    // Floats such as 3.0 are neither kind and fail.
    if (j.is_number_unsigned()) {
      const uint64_t v = j.get<uint64_t>();
      if (v <= static_cast<uint64_t>(max) && static_cast<int64_t>(v) >= min)
        return static_cast<int64_t>(v);
    } else if (j.is_number_integer()) {
      const int64_t v = j.get<int64_t>();
      if (v >= min && v <= max) return v;
    }
    Fail(path, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return 0;
  }

  uint32_t Unsigned(const json& j, const std::string& path) {
    // -1 fails, and 4294967295 passes.
    return static_cast<uint32_t>(Integer(j, path, 0, 0xFFFFFFFF));
  }

  // Twips for a width; at most what an int32 holds.
  int32_t Twips(const json& j, const std::string& path) {
    return static_cast<int32_t>(Integer(j, path, 0, std::numeric_limits<int32_t>::max()));
  }

  uint32_t Word(const json& j, const std::string& path) {
    if (Failed()) return 0;
    if (j.is_string()) {
      const auto& s = j.get_ref<const std::string&>();
      // Takes "0x" or "0X" and one to eight hex digits, so the value always fits 32 bits:
      // "0x8000000F" yields 0x8000000F. A bad digit ends the loop and the value is discarded.
      if (s.size() > 2 && s.size() <= 10 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        uint32_t v = 0;
        bool ok = true;
        for (size_t i = 2; i < s.size() && ok; ++i) {
          const char c = s[i];
          const int digit = c >= '0' && c <= '9'   ? c - '0'
                            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                   : -1;
          ok = digit >= 0;
          v = (v << 4) | static_cast<uint32_t>(digit & 0xF);
        }
        if (ok) return v;
      }
    }
    Fail(path, "a text \"0x\" and up to eight hex digits, such as \"0x8000000F\"");
    return 0;
  }

  Text String(const json& j, const std::string& path) {
    if (Failed()) return {};
    // Invalid UTF-8 fails just as a non-string does.
    if (j.is_string())
      if (auto t = codepage::Utf8ToUtf16(j.get_ref<const std::string&>())) return Text(*t);
    Fail(path, "a text in UTF-8");
    return {};
  }

  // A text kept in code page 932 after a one-byte count: the title
  // label's caption, a font name.
  Text ShortCp932String(const json& j, const std::string& path) {
    Text t = String(j, path);
    if (Failed()) return t;
    // The text must also fit code page 932 within a count of at most 0xFF, which is how it is
    // stored.
    if (auto held = CheckCp932Text(t, 0xFF); !held) Fail(path, held.error().message);
    return t;
  }

  bool Boolean(const json& j, const std::string& path) {
    if (Failed()) return false;
    if (j.is_boolean()) return j.get<bool>();
    Fail(path, "true or false");
    return false;
  }

  const json& Array(const json& j, const std::string& path) {
    // A failed read returns this empty array, so the callers' loops run zero times.
    static const json kEmpty = json::array();
    if (Failed()) return kEmpty;
    if (j.is_array()) return j;
    Fail(path, "an array");
    return kEmpty;
  }

  Font FontValue(const json& j, const std::string& path) {
    Font f;
    // On failure the partly filled Font is still returned; callers must check Failed().
    if (!Object(j, path, {"name", "size", "weight", "italic", "underline", "strikeout", "charset"}))
      return f;
    if (auto* name = Member(j, path, "name", true))
      f.name = ShortCp932String(*name, Child(path, "name"));
    if (auto* size = Member(j, path, "size", true)) {
      // Points are stored in ten-thousandths, so 9.75 becomes 97500. A non-number becomes -1 and
      // fails the range check.
      const double points = size->is_number() ? size->get<double>() : -1;
      const double units = std::round(points * 10000);
      if (points >= 0 && units <= 0xFFFFFFFF)
        f.size = static_cast<uint32_t>(units);
      else
        Fail(Child(path, "size"), "a size in points from 0 to 429496.7295");
    }
    // weight and charset are optional; when absent, the Font's own defaults stay.
    if (auto* weight = Member(j, path, "weight", false))
      f.weight = static_cast<uint16_t>(Integer(*weight, Child(path, "weight"), 0, 0xFFFF));
    if (auto* charset = Member(j, path, "charset", false))
      f.charset = static_cast<uint16_t>(Integer(*charset, Child(path, "charset"), 0, 0xFFFF));
    constexpr std::pair<std::string_view, uint8_t> kStyles[] = {
        {"italic", 0x02}, {"underline", 0x04}, {"strikeout", 0x08}};
    // A flag set to false leaves its bit clear, just as an absent one does.
    for (auto [key, bit] : kStyles)
      if (auto* flag = Member(j, path, key, false))
        if (Boolean(*flag, Child(path, key))) f.style = static_cast<uint8_t>(f.style | bit);
    return f;
  }

private:
  std::optional<Error> error_;
};

Result<std::vector<uint8_t>> Finish(SourceReader& in, const std::string& path,
                                    Result<std::vector<uint8_t>> written) {
  // A read error wins over a write error, since the write then ran on partly filled data.
  if (in.Failed()) return in.GetError();
  if (!written)
    return Error{.message = "cannot be written: " + written.error().message,
                 .place = path.empty() ? "(root)" : path};
  return written;
}

// The extent comes from the position and the fixed settings from kFixedSettings; neither comes
// from the JSON.
Result<std::vector<uint8_t>> TabControlFromSource(const json& j, const Position& position,
                                                  const std::string& path) {
  SourceReader in;
  TabControlData d;
  d.extent = ExtentFromTwips(position.width, position.height);
  for (auto [index, value] : kFixedSettings) d.settings[index] = value;
  if (in.Object(j, path, {"tabsPerRow", "tabHeight", "backColor", "currentTab", "font", "tabs"})) {
    if (auto* v = in.Member(j, path, "tabsPerRow", true))
      d.settings[3] = in.Unsigned(*v, Child(path, "tabsPerRow"));
    if (auto* v = in.Member(j, path, "tabHeight", true))
      d.settings[4] = in.Unsigned(*v, Child(path, "tabHeight"));
    if (auto* v = in.Member(j, path, "backColor", true))
      d.settings[9] = in.Word(*v, Child(path, "backColor"));
    if (auto* v = in.Member(j, path, "font", true)) d.font = in.FontValue(*v, Child(path, "font"));
    const std::string tabsPath = Child(path, "tabs");
    if (auto* v = in.Member(j, path, "tabs", true)) {
      const json& tabs = in.Array(*v, tabsPath);
      // Reading stops at the first failing tab.
      for (size_t i = 0; i < tabs.size() && !in.Failed(); ++i) {
        const std::string tabPath = Item(tabsPath, i);
        TabControlData::Tab tab;
        if (in.Object(tabs[i], tabPath, {"caption", "controls"})) {
          if (auto* c = in.Member(tabs[i], tabPath, "caption", true))
            tab.caption = in.String(*c, Child(tabPath, "caption"));
          const std::string controlsPath = Child(tabPath, "controls");
          if (auto* c = in.Member(tabs[i], tabPath, "controls", true)) {
            const json& controls = in.Array(*c, controlsPath);
            for (size_t k = 0; k < controls.size(); ++k)
              tab.controls.push_back(in.String(controls[k], Item(controlsPath, k)));
          }
        }
        d.tabs.push_back(std::move(tab));
      }
    }
    // currentTab is read after the tabs because its range, 0 to the last index, depends on how
    // many tabs were read. With no tabs, any value fails.
    if (auto* v = in.Member(j, path, "currentTab", false)) {
      const auto last = static_cast<int64_t>(d.tabs.size()) - 1;
      if (last < 0)
        in.Fail(Child(path, "currentTab"), "no current tab where there are no tabs");
      const auto current = in.Integer(*v, Child(path, "currentTab"), 0, last);
      if (!in.Failed()) d.tabs[static_cast<size_t>(current)].current = true;
    }
    // Setting 2 holds the tab count, so it always matches the tabs written.
    d.settings[2] = static_cast<uint32_t>(d.tabs.size());
  }
  return Finish(in, path, WriteTabControl(d));
}

// Widths given in twips are stored through TwipsToHimetric. text and key are optional and stay
// unset when absent.
Result<std::vector<uint8_t>> StatusBarFromSource(const json& j, const Position& position,
                                                 const std::string& path) {
  SourceReader in;
  StatusBarData d;
  d.extent = ExtentFromTwips(position.width, position.height);
  if (in.Object(j, path, {"font", "panels"})) {
    if (auto* v = in.Member(j, path, "font", true)) d.font = in.FontValue(*v, Child(path, "font"));
    const std::string panelsPath = Child(path, "panels");
    if (auto* v = in.Member(j, path, "panels", true)) {
      const json& panels = in.Array(*v, panelsPath);
      for (size_t i = 0; i < panels.size() && !in.Failed(); ++i) {
        const std::string p = Item(panelsPath, i);
        StatusBarData::Panel panel;
        if (in.Object(panels[i], p, {"flags", "width", "minWidth", "text", "key"})) {
          if (auto* f = in.Member(panels[i], p, "flags", true))
            panel.flags = in.Word(*f, Child(p, "flags"));
          if (auto* w = in.Member(panels[i], p, "width", true))
            panel.width = TwipsToHimetric(in.Twips(*w, Child(p, "width")));
          if (auto* w = in.Member(panels[i], p, "minWidth", true))
            panel.minWidth = TwipsToHimetric(in.Twips(*w, Child(p, "minWidth")));
          if (auto* t = in.Member(panels[i], p, "text", false))
            panel.text = in.String(*t, Child(p, "text"));
          if (auto* k = in.Member(panels[i], p, "key", false))
            panel.key = in.String(*k, Child(p, "key"));
        }
        d.panels.push_back(std::move(panel));
      }
    }
  }
  return Finish(in, path, WriteStatusBar(d));
}

// The caption, like a font name, must fit code page 932 within a one-byte count.
Result<std::vector<uint8_t>> TitleLabelFromSource(const json& j, const Position& position,
                                                  const std::string& path) {
  SourceReader in;
  TitleLabelData d;
  d.extent = ExtentFromTwips(position.width, position.height);
  if (in.Object(j, path, {"caption", "foreColor", "backColor", "font"})) {
    if (auto* v = in.Member(j, path, "caption", true))
      d.caption = in.ShortCp932String(*v, Child(path, "caption"));
    if (auto* v = in.Member(j, path, "foreColor", true))
      d.foreColor = Colour{in.Word(*v, Child(path, "foreColor"))};
    if (auto* v = in.Member(j, path, "backColor", true))
      d.backColor = Colour{in.Word(*v, Child(path, "backColor"))};
    if (auto* v = in.Member(j, path, "font", true)) d.font = in.FontValue(*v, Child(path, "font"));
  }
  return Finish(in, path, WriteTitleLabel(d));
}

// Errors name offsets from `base`, where data[0] stands.
Result<json> ToSourceByProgId(std::string_view progId, Bytes data, const Position& position,
                              size_t base) {
  if (progId == kTabControl) return TabControlToSource(data, position, base);
  if (progId == kStatusBar) return StatusBarToSource(data, position, base);
  if (progId == kTitleLabel) return TitleLabelToSource(data, position, base);
  return Error{.message = "no data layout is known for the ProgID \"" + std::string(progId) + "\""};
}

}  // namespace

// A size of 97500 is written as 9.75 and 100000 as the integer 10, so whole sizes stay whole. A
// weight of 400 and a charset of 128 are left out.
Result<json> FontToSource(const Font& font) {
  if (font.version != format::kFontVersion)
    return Unsayable(std::nullopt, "font version " + std::to_string(font.version) + " is not 1");
  if ((font.style & ~format::kFontStyleMask) != 0)
    return Unsayable(std::nullopt, "font style flags " + Hex(font.style) +
                            " hold bits other than italic, underline and strikeout");
  if (auto second = FindSecondForm(font.name))
    return Unsayable(std::nullopt, "the font name's " + second->Describe());
  auto name = codepage::Utf16ToUtf8(font.name);
  if (!name) return Unsayable(std::nullopt, "the font name is not valid UTF-16");
  json j;
  j["name"] = std::move(*name);
  if (font.size % 10000 == 0)
    j["size"] = font.size / 10000;
  else
    j["size"] = font.size / 10000.0;
  if (font.weight != 400) j["weight"] = font.weight;
  if (font.Italic()) j["italic"] = true;
  if (font.Underline()) j["underline"] = true;
  if (font.Strikeout()) j["strikeout"] = true;
  if (font.charset != 128) j["charset"] = font.charset;
  return j;
}

Result<Font> FontFromSource(const json& source, const std::string& jsonPath) {
  SourceReader in;
  Font f = in.FontValue(source, jsonPath);
  if (in.Failed()) return in.GetError();
  return f;
}

Result<json> ExternalDataToSource(std::string_view progId, Bytes data, const Position& position,
                                  size_t baseOffset) {
  auto source = ToSourceByProgId(progId, data, position, baseOffset);
  if (!source) return source;
  // A guard for whatever the checks above miss: the source must give the
  // very same bytes back.
  auto again = ExternalDataFromSource(progId, *source, position, "");
  // The form is compiled back with an empty path, so its error paths start at the root.
  if (!again)
    return Unsayable(std::nullopt, "its source form does not compile: " + again.error().ToString());
  const auto& bytes = *again;
  // Reports the first byte that differs. When one side is a prefix of the other, it reports the
  // first missing byte: 100 bytes read back as 98 are reported at baseOffset + 98.
  for (size_t i = 0; i < std::max(bytes.size(), data.size()); ++i)
    if (i >= bytes.size() || i >= data.size() || bytes[i] != data[i])
      return Unsayable(baseOffset + i, "the byte here does not come back from the source form");
  return source;
}

Result<std::vector<uint8_t>> ExternalDataFromSource(std::string_view progId, const json& source,
                                                    const Position& position,
                                                    const std::string& jsonPath) {
  if (progId == kTabControl) return TabControlFromSource(source, position, jsonPath);
  if (progId == kStatusBar) return StatusBarFromSource(source, position, jsonPath);
  if (progId == kTitleLabel) return TitleLabelFromSource(source, position, jsonPath);
  return Error{.message = "no data layout is known for the ProgID \"" + std::string(progId) + "\"",
               .place = jsonPath.empty() ? "(root)" : jsonPath};
}

}  // namespace lukora::description
