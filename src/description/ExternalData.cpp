/*
 * Decodes and re-encodes the private bytes of three external controls (a tab control, a status bar
 * and a title label), each through a reader and a writer that go over the same fields in the same
 * order. Each reader wraps the data in a ByteReader offset by baseOffset, reads fields one after
 * another, and checks every fixed stretch with an Expect call. Finish then turns a reader fault or
 * leftover bytes into the result's error. Loops stop once the reader has failed, so a bad count
 * cannot drive a long run of reads. The writers emit the same constants and fields, returning an
 * Error where a value does not fit its count.
 */
#include "description/ExternalData.h"

#include <string>
#include <string_view>

#include "description/ByteReader.h"
#include "description/ByteWriter.h"

namespace lukora::description {
namespace {

// {0BE35203-8F91-11CE-9DE3-00AA004BB851}, the standard font object, as stored.
constexpr uint8_t kFontClassId[16] = {0x03, 0x52, 0xE3, 0x0B, 0x91, 0x8F, 0xCE, 0x11,
                                      0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51};
// {0BE35204-8F91-11CE-9DE3-00AA004BB851}, the standard picture object.
constexpr uint8_t kPictureClassId[16] = {0x04, 0x52, 0xE3, 0x0B, 0x91, 0x8F, 0xCE, 0x11,
                                         0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51};

// The tab control and status bar heads open with these two; kExtentSize is the byte count of the
// width and height that follow, two uint32s.
constexpr uint32_t kExtentMagic = 0x12344321;
constexpr uint32_t kExtentSize = 8;
constexpr uint32_t kVersion = 0x00060000;

// ---- tab control ----
constexpr uint32_t kTabControlMagic = 0xACE1ACE2;
// The byte count of the 11 uint32 settings that follow it, 11 x 4 = 44, matching
// TabControlData::settings.
constexpr uint32_t kSettingsSize = 44;
constexpr uint32_t kTabMarker = 1;
// A picture object holding no picture: "lt", two zero bytes, data size 0.
constexpr uint8_t kNoPicture[8] = {0x6C, 0x74, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// Only the first 16 bytes are given; aggregate initialisation zeroes the other 20, and Expect and
// Append use all 36.
constexpr uint8_t kTabTail[36] = {0x05, 0x00, 0x01, 0x00, 0x06, 0x00, 0x01, 0x00, 0x07,
                                  0x00, 0x01, 0x00, 0x08, 0x00, 0x01, 0x00};  // then zeros
constexpr uint16_t kTabEnd = 0xFFFF;

// ---- status bar ----
constexpr uint32_t kStatusBarMagic = 0xE6E17E88;
// Compared exactly on reading and written as it stands.
constexpr uint8_t kStatusBarFixed[44] = {
    0x94, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0xFF, 0xFF, 0x13, 0x00, 0x01, 0xEF, 0xCD,
    0xAB, 0x00, 0x00, 0x05, 0x00, 0x14, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x6C, 0x53, 0x83, 0x01, 0x00, 0x00, 0x00, 0x00};
// A zero uint32 after the last panel, before the trailer.
constexpr uint32_t kPanelsEnd = 0;
constexpr uint32_t kStatusBarTrailerMagic = 0xBDECDE1F;
constexpr uint8_t kStatusBarTrailer[8] = {0x01, 0x00, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00};
// The only bits a panel text mask may have; the reader rejects any other bit.
constexpr uint32_t kKeyBit = 0x1, kTextBit = 0x2;

// ---- title label ----
constexpr uint16_t kTitleLabelFirst = 1, kTitleLabelSecond = 4;
// The title label's fixed fields and stretches are checked exactly on reading and written
// unchanged.
constexpr uint32_t kTitleLabelValue = 0x4F;
constexpr uint8_t kTitleLabelByte = 0;
constexpr uint8_t kTitleLabelMiddle[18] = {0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x00, 0x0A, 0x00};
constexpr uint8_t kTitleLabelTail[41] = {
    0x00, 0xFF, 0x00, 0x00, 0xFF,                          //
    0x08, 0x00, 0x00, 0x80, 0x06, 0x00, 0x00, 0x80,        // 0x80000008, 0x80000006
    0x14, 0x00, 0x00, 0x80, 0x10, 0x00, 0x00, 0x80,        // 0x80000014, 0x80000010
    0x11, 0x00, 0x00, 0x80,                                // 0x80000011
    0xFF, 0xFF, 0xFF, 0xFF,                                //
    0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01};

// ---- reading ----

// The tab control and the status bar begin alike: the extent after its
// marker and byte count, the control's magic number, the version.
Extent ReadHead(ByteReader& r, uint32_t magic, std::string_view control) {
  // The order here is the stored order; WriteHead writes the same six uint32s.
  r.ExpectU32(kExtentMagic, "extent marker");
  r.ExpectU32(kExtentSize, "extent byte count");
  Extent e;
  e.width = r.U32("width in HIMETRIC");
  e.height = r.U32("height in HIMETRIC");
  r.ExpectU32(magic, std::string(control) + " magic number");
  r.ExpectU32(kVersion, std::string(control) + " version");
  return e;
}

// A UTF-16LE text after a uint16 count of its bytes.
Text ReadUtf16ByteCounted(ByteReader& r, std::string_view what) {
  // Taken before the count is read, so that an odd count is reported at the count's own offset.
  const size_t at = r.Offset();
  const uint16_t bytes = r.U16(std::string(what) + " byte count");
  // Tested only when the count itself was read, so that an earlier fault stays the reported one;
  // 10 bytes give 5 UTF-16 units.
  if (!r.Failed() && bytes % 2 != 0) {
    r.Fail(at, "expected an even byte count for " + std::string(what) +
                   " in UTF-16LE, found " + std::to_string(bytes));
    return {};
  }
  return r.Utf16(bytes / 2, what);
}

Font ReadClassIdAndFont(ByteReader& r) {
  // Every font in these controls is stored as the font class ID followed by a FontBlock.
  r.Expect(kFontClassId, "font object class ID");
  return ReadFontBlock(r);
}

template <typename T>
Result<T> Finish(ByteReader& r, T value, std::string_view what) {
  // Trailing bytes are reported only when no earlier fault exists, so the first fault is the one
  // returned.
  if (!r.Failed() && !r.AtEnd())
    r.Fail("expected the end of the " + std::string(what) + " data, found " +
           std::to_string(r.Remaining()) + " more bytes");
  if (r.Failed()) return r.GetError();
  return value;
}

// Reads the fields in the order the tab entry comment gives, which WriteTab mirrors.
TabControlData::Tab ReadTab(ByteReader& r) {
  TabControlData::Tab tab;
  tab.caption = ReadUtf16ByteCounted(r, "tab caption");
  r.ExpectU32(kTabMarker, "tab marker");
  r.Expect(kPictureClassId, "picture object class ID");
  r.Expect(kNoPicture, "an empty tab picture (6C 74 00 00, size 0)");
  const uint16_t controls = r.U16("number of controls on the tab");
  // Kept so that a flag other than 0 or 1 is reported at the flag's offset.
  const size_t currentAt = r.Offset();
  const uint32_t current = r.U32("current-tab flag");
  if (!r.Failed() && current > 1)
    r.Fail(currentAt, "expected current-tab flag 0 or 1, found " + Hex(current));
  // Only 1 marks the current tab; other values have already failed the reader.
  tab.current = current == 1;
  for (uint16_t i = 0; i < controls && !r.Failed(); ++i)
    tab.controls.push_back(ReadUtf16ByteCounted(r, "control name"));
  r.Expect(kTabTail, "tab entry's fixed stretch");
  r.ExpectU16(kTabEnd, "end of tab entry");
  return tab;
}

// ---- writing ----

void WriteHead(ByteWriter& w, const Extent& e, uint32_t magic) {
  w.U32(kExtentMagic);
  w.U32(kExtentSize);
  w.U32(e.width);
  w.U32(e.height);
  w.U32(magic);
  w.U32(kVersion);
}

// Text counts UTF-16 units, two bytes each: 32767 units (65534 bytes) fit, 32768 do not. The error
// offset is where the count would stand.
Result<void> WriteUtf16ByteCounted(ByteWriter& w, const Text& t, std::string_view what) {
  if (t.size() * 2 > 0xFFFF)
    return Error{.message = std::string(what) + ": " + std::to_string(t.size() * 2) +
                            " bytes in UTF-16LE, at most 65534 fit its byte count",
                 .offset = w.Size()};
  w.U16(static_cast<uint16_t>(t.size() * 2));
  w.Utf16(t);
  return {};
}

Result<void> WriteClassIdAndFont(ByteWriter& w, const Font& font) {
  w.Append(kFontClassId);
  return WriteFontBlock(w, font);
}

Result<void> WriteTab(ByteWriter& w, const TabControlData::Tab& tab) {
  if (auto done = WriteUtf16ByteCounted(w, tab.caption, "tab caption"); !done) return done;
  w.U32(kTabMarker);
  w.Append(kPictureClassId);
  w.Append(kNoPicture);
  // Checked before the count is written, since the count is a uint16; the error offset is the
  // count's place.
  if (tab.controls.size() > 0xFFFF)
    return Error{.message = "tab with " + std::to_string(tab.controls.size()) +
                            " controls, at most 65535 fit its count",
                 .offset = w.Size()};
  w.U16(static_cast<uint16_t>(tab.controls.size()));
  // Stored as 0 or 1, the only values ReadTab accepts.
  w.U32(tab.current ? 1 : 0);
  for (const Text& name : tab.controls)
    if (auto done = WriteUtf16ByteCounted(w, name, "control name"); !done) return done;
  w.Append(kTabTail);
  w.U16(kTabEnd);
  return {};
}

}  // namespace

uint32_t TwipsToHimetric(int32_t twips) {
  if (twips <= 0) return 0;
  // int64 keeps twips * 2540 from overflowing int32; adding 720 (half of 1440) rounds to nearest:
  // 1 twip gives (2540 + 720) / 1440 = 2.
  return static_cast<uint32_t>((int64_t{twips} * 2540 + 720) / 1440);
}

Extent ExtentFromTwips(int32_t width, int32_t height) {
  return {TwipsToHimetric(width), TwipsToHimetric(height)};
}

// Tab control: extent, magic, version, 11 settings, font, then one entry per
// tab. A tab entry: caption, marker 1, an empty picture, the number of
// controls, the current-tab flag, the controls' names, a fixed stretch, FFFF.
Result<TabControlData> ReadTabControl(Bytes data, size_t baseOffset) {
  ByteReader r(data, baseOffset);
  TabControlData d;
  d.extent = ReadHead(r, kTabControlMagic, "tab control");
  r.ExpectU32(kSettingsSize, "settings byte count");
  // The settings must be read before the tabs, because TabCount reads settings[2].
  for (auto& s : d.settings) s = r.U32("tab control setting");
  d.font = ReadClassIdAndFont(r);
  // The number of tab entries comes from settings[2]; the data stores no count of its own.
  for (uint32_t i = 0; i < d.TabCount() && !r.Failed(); ++i) d.tabs.push_back(ReadTab(r));
  return Finish(r, std::move(d), "tab control");
}

Result<std::vector<uint8_t>> WriteTabControl(const TabControlData& d) {
  ByteWriter w;
  WriteHead(w, d.extent, kTabControlMagic);
  w.U32(kSettingsSize);
  // ReadTabControl takes the tab count from settings[2], so a mismatch would produce bytes that do
  // not read back. The settings start at w.Size(), so + 2 * 4 points at settings[2].
  if (d.TabCount() != d.tabs.size())
    return Error{.message = "tab count setting " + std::to_string(d.TabCount()) +
                            " differs from the " + std::to_string(d.tabs.size()) + " tabs",
                 .offset = w.Size() + 2 * 4};
  for (uint32_t s : d.settings) w.U32(s);
  if (auto done = WriteClassIdAndFont(w, d.font); !done) return done.error();
  for (const auto& tab : d.tabs)
    if (auto done = WriteTab(w, tab); !done) return done.error();
  return w.Take();
}

// Status bar: extent, magic, version, a fixed stretch, the panels, a
// trailer, the font. A panel: flags, width, minimum width, a text mask,
// then per set mask bit from bit 0 a uint32 count of UTF-16 units and the text.
Result<StatusBarData> ReadStatusBar(Bytes data, size_t baseOffset) {
  ByteReader r(data, baseOffset);
  StatusBarData d;
  d.extent = ReadHead(r, kStatusBarMagic, "status bar");
  r.Expect(kStatusBarFixed, "status bar fixed stretch");
  const uint32_t panels = r.U32("number of panels");
  for (uint32_t i = 0; i < panels && !r.Failed(); ++i) {
    StatusBarData::Panel p;
    p.flags = r.U32("panel flags");
    p.width = r.U32("panel width");
    p.minWidth = r.U32("panel minimum width");
    const size_t maskAt = r.Offset();
    const uint32_t mask = r.U32("panel text mask");
    // Any bit other than 0 and 1 fails the reader, and the break ends the panel loop; Finish then
    // returns that fault.
    if (!r.Failed() && (mask & ~(kKeyBit | kTextBit)) != 0) {
      r.Fail(maskAt, "expected a panel text mask of bits 0 and 1, found " + Hex(mask));
      break;
    }
    // The key (bit 0) comes before the text (bit 1); here the length counts UTF-16 units, not
    // bytes as in the tab control.
    if (mask & kKeyBit) p.key = r.Utf16(r.U32("panel key length"), "panel key");
    if (mask & kTextBit) p.text = r.Utf16(r.U32("panel text length"), "panel text");
    d.panels.push_back(std::move(p));
  }
  r.ExpectU32(kPanelsEnd, "end of panels");
  r.ExpectU32(kStatusBarTrailerMagic, "status bar trailer magic number");
  r.Expect(kStatusBarTrailer, "status bar trailer");
  d.font = ReadClassIdAndFont(r);
  return Finish(r, std::move(d), "status bar");
}

Result<std::vector<uint8_t>> WriteStatusBar(const StatusBarData& d) {
  ByteWriter w;
  WriteHead(w, d.extent, kStatusBarMagic);
  w.Append(kStatusBarFixed);
  w.U32(static_cast<uint32_t>(d.panels.size()));
  for (const auto& p : d.panels) {
    w.U32(p.flags);
    w.U32(p.width);
    w.U32(p.minWidth);
    // The mask follows from which of key and text are present, so reading sets exactly those two
    // optionals again.
    w.U32((p.key ? kKeyBit : 0) | (p.text ? kTextBit : 0));
    // Key first, then text, each as a uint32 unit count and the units, in the order ReadStatusBar
    // expects.
    for (const auto* t : {&p.key, &p.text}) {
      if (!*t) continue;
      w.U32(static_cast<uint32_t>((*t)->size()));
      w.Utf16(**t);
    }
  }
  w.U32(kPanelsEnd);
  w.U32(kStatusBarTrailerMagic);
  w.Append(kStatusBarTrailer);
  if (auto done = WriteClassIdAndFont(w, d.font); !done) return done.error();
  return w.Take();
}

// Title label: two words, extent, a value, two colours, a byte, the font, a
// fixed stretch, the caption in code page 932 after a one-byte count, and a
// fixed tail.
Result<TitleLabelData> ReadTitleLabel(Bytes data, size_t baseOffset) {
  ByteReader r(data, baseOffset);
  TitleLabelData d;
  // Unlike the other two controls, the title label has no extent marker or magic number; its
  // extent follows two fixed words.
  r.ExpectU16(kTitleLabelFirst, "title label's first word");
  r.ExpectU16(kTitleLabelSecond, "title label's second word");
  d.extent.width = r.U32("width in HIMETRIC");
  d.extent.height = r.U32("height in HIMETRIC");
  r.ExpectU32(kTitleLabelValue, "title label value");
  // The text colour is stored before the background colour.
  d.foreColor = Colour{r.U32("text colour")};
  d.backColor = Colour{r.U32("background colour")};
  r.ExpectU8(kTitleLabelByte, "title label byte");
  d.font = ReadClassIdAndFont(r);
  r.Expect(kTitleLabelMiddle, "title label's stretch after the font");
  // The caption is code page 932 after a one-byte count, so at most 255 bytes.
  ReadShortText(r, "caption byte count", "caption", d.caption);
  r.Expect(kTitleLabelTail, "title label's stretch after the caption");
  return Finish(r, std::move(d), "title label");
}

Result<std::vector<uint8_t>> WriteTitleLabel(const TitleLabelData& d) {
  ByteWriter w;
  w.U16(kTitleLabelFirst);
  w.U16(kTitleLabelSecond);
  w.U32(d.extent.width);
  w.U32(d.extent.height);
  w.U32(kTitleLabelValue);
  w.U32(d.foreColor.value);
  w.U32(d.backColor.value);
  w.U8(kTitleLabelByte);
  if (auto done = WriteClassIdAndFont(w, d.font); !done) return done.error();
  w.Append(kTitleLabelMiddle);
  // Encoded before anything of the caption is written; it fails for a caption too long for its
  // one-byte count or with no code page 932 form, and w.Size() gives the error its offset.
  const auto caption = EncodeShortText(d.caption, "caption", w.Size());
  if (!caption) return caption.error();
  WriteShortText(w, *caption);
  w.Append(kTitleLabelTail);
  return w.Take();
}

}  // namespace lukora::description
