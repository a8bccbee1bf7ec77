/*
 * Checks the rules that reader and writer share: record names and when two are one, ProgIDs, which
 * classes hold controls, picture data, and the position and tab-order rules of a window's records.
 * Picture checks read little-endian fields straight from the given bytes and report offsets within
 * them. FindRuleBreak walks the window record, then its control tree depth first in stored order,
 * and collects each control's TabIndex on the way. It then requires those positions to be distinct
 * and to run from 0 to one less than their number. Records are named through a namer the caller
 * supplies, so messages can use labels or JSON paths.
 */
#include "description/Rules.h"

#include <algorithm>
#include <array>
#include <vector>

#include "description/ByteReader.h"
#include "description/ClassTables.h"
#include "description/Format.h"

namespace lukora::description {
namespace {

constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes that a name may hold after its first letter; every record's
// name is checked, so by table.
constexpr auto kNameBytes = [] {
  // Built at compile time with one entry per byte value: true for ASCII letters, digits and
  // underscore. Every other entry stays false from the value-initialised array.
  std::array<bool, 256> ok{};
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<char>(b);
    ok[static_cast<size_t>(b)] = IsLetter(c) || IsDigit(c) || c == '_';
  }
  return ok;
}();

// Little-endian 16-bit read that checks no bounds itself; callers compare data.size() first.
uint16_t U16At(Bytes b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
// Little-endian 32-bit read: bytes 36 00 00 00 give 54.
uint32_t U32At(Bytes b, size_t at) {
  return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
         (uint32_t{b[at + 3]} << 24);
}

// Picture faults carry only an offset within the picture data and leave the place empty.
Error PictureFault(size_t offset, std::string message) {
  return Error{.message = std::move(message), .offset = offset};
}

// The BMP file header is 14 bytes; an ICO directory header is 6 bytes, and each entry is 16.
constexpr size_t kBmpFileHeaderSize = 14;
constexpr size_t kIconDirSize = 6, kIconEntrySize = 16;

// Checks only the file header: the size field at offset 2 must equal the data size exactly, and
// the pixel offset at 10 must lie from the header's end to the data's end. A 70-byte file must
// store 70, and an offset of exactly 70 passes.
Result<void> CheckBmp(Bytes data) {
  if (data.size() < kBmpFileHeaderSize)
    return PictureFault(0, "expected a BMP file of at least 14 bytes, found " +
                           std::to_string(data.size()));
  const uint32_t fileSize = U32At(data, 2);
  if (fileSize != data.size())
    return PictureFault(2, "expected the BMP's own file size field to equal its data size " +
                           std::to_string(data.size()) + ", found " + std::to_string(fileSize));
  const uint32_t bitsAt = U32At(data, 10);
  if (bitsAt < kBmpFileHeaderSize || bitsAt > data.size())
    return PictureFault(10, "expected the BMP's pixel offset within its " +
                            std::to_string(data.size()) + " bytes, found " +
                            std::to_string(bitsAt));
  return {};
}

// Precondition: at least 6 bytes, with the reserved and type words already matched by
// CheckPictureData.
Result<void> CheckIco(Bytes data) {
  const uint16_t count = U16At(data, 4);
  if (count == 0) return PictureFault(4, "expected an ICO file with one or more images, found 0");
  // Computed in size_t so that even 65535 entries cannot overflow. For example, 2 images need 6 +
  // 2 * 16 = 38 bytes.
  const size_t directoryEnd = kIconDirSize + size_t{count} * kIconEntrySize;
  if (directoryEnd > data.size())
    return PictureFault(4, "expected the ICO file's " + std::to_string(count) +
                           " directory entries within its " + std::to_string(data.size()) +
                           " bytes");
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = kIconDirSize + i * kIconEntrySize;
    // Each entry holds its image's size at +8 and its offset at +12; widening both to 64 bits
    // keeps at + size from wrapping.
    const uint64_t size = U32At(data, entry + 8);
    const uint64_t at = U32At(data, entry + 12);
    // The error points at the entry's size field.
    if (size == 0 || at < directoryEnd || at + size > data.size())
      return PictureFault(entry + 8, "expected ICO image " + std::to_string(i) + " (" +
                                     std::to_string(size) + " bytes at " + std::to_string(at) +
                                     ") to lie after the directory and within the file's " +
                                     std::to_string(data.size()) + " bytes");
  }
  return {};
}

}  // namespace

// The first byte must be an ASCII letter; then every byte must be in kNameBytes. So "cob_1"
// passes, while "1cob", "" and any name with a non-ASCII byte fail.
bool IsValidName(std::string_view name) {
  if (name.empty() || !IsLetter(name.front())) return false;
  for (char c : name)
    if (!kNameBytes[static_cast<unsigned char>(c)]) return false;
  return true;
}

// Lengths must match first; then only A-Z is folded to lower case. So "frmMain" and "FRMMAIN" are
// one name, while non-ASCII bytes must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string RecordLabel(const Record& record) {
  // Only the window gets the word "window"; an array member adds its index, so record cobX, member
  // 4, gives 'cobX'(4).
  std::string label = record.classCode == ClassCode::Form ? "window '" : "'";
  label.append(record.name).append("'");
  if (record.isArrayMember) label.append("(").append(std::to_string(record.arrayIndex)).append(")");
  return label;
}

// Accepts bytes 0x21 to 0x7E only, so a blank, a control byte or a non-ASCII byte fails whether
// char is signed or not.
bool IsValidProgId(std::string_view progId) {
  return !progId.empty() && std::all_of(progId.begin(), progId.end(), [](char c) {
    return c > 0x20 && c < 0x7F;
  });
}

bool CanHoldControls(ClassCode cls) {
  return cls == ClassCode::Form || cls == ClassCode::Frame || cls == ClassCode::External;
}

// False when the property is absent or holds something other than a bool, as well as when it is
// False.
bool HasSubEntries(const Record& menuEntry) {
  const Property* p = menuEntry.Find(HasSubEntriesPropertyId());
  return p && std::holds_alternative<bool>(p->value) && std::get<bool>(p->value);
}

// Picks the format by the leading bytes: "BM" for BMP, or the words 0 then 1 for ICO. Anything
// else fails, quoting up to four bytes in hex, or "no bytes" when empty.
Result<void> CheckPictureData(Bytes data) {
  if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return CheckBmp(data);
  // A type word of 2 (a cursor) is not taken as ICO and falls to the error.
  if (data.size() >= kIconDirSize && U16At(data, 0) == 0 && U16At(data, 2) == 1)
    return CheckIco(data);
  std::string found;
  for (size_t i = 0; i < std::min<size_t>(data.size(), 4); ++i)
    found.append(i ? " " : "").append(Hex(data[i]));
  return PictureFault(0, "expected a BMP file (\"BM\") or an ICO file (00 00 01 00), found " +
                         (found.empty() ? std::string("no bytes") : "bytes " + found));
}

namespace {

// The properties that give a record of the class its position.
std::vector<const PropertySpec*> PositionProperties(ClassCode cls) {
  // Specs come back in the order checked, so a message lists the missing ones in that order; add
  // skips a name the class table lacks.
  std::vector<const PropertySpec*> specs;
  const auto add = [&](std::string_view name) {
    if (const PropertySpec* spec = FindProperty(cls, name)) specs.push_back(spec);
  };
  switch (cls) {
    case ClassCode::Form: add("ClientRect"); break;
    case ClassCode::Line:
      // A line has no single position; its two end points are four separate properties.
      for (std::string_view name : {"X1", "Y1", "X2", "Y2"}) add(name);
      break;
    // Menu entries carry no position, so nothing is required of them.
    case ClassCode::Menu: break;
    default:
      if (const auto id = PositionPropertyId(cls)) specs.push_back(FindProperty(cls, *id));
  }
  return specs;
}

// Collects every missing property, not just the first, so a line lacking X2 and Y2 reports "X2,
// Y2". Only presence is checked, not the value's type.
Result<void> MissingPosition(const Record& r, const RecordNamer& nameOf) {
  const auto specs = PositionProperties(r.classCode);
  std::string missing;
  for (const PropertySpec* spec : specs)
    if (!r.Find(spec->id)) missing += (missing.empty() ? "" : ", ") + std::string(spec->name);
  if (missing.empty()) return {};
  // value_or("?") keeps the message whole for a class code without a name.
  const std::string cls(ClassName(r.classCode).value_or("?"));
  return Error{.message = "expected its position (" + missing + "), which every " + cls +
                          " record carries, found none",
               .place = nameOf(r)};
}

// Points into the description's records, so it is valid only while those lists stay unchanged.
struct TabOrder {
  const Record* record;
  uint16_t position;
};

// Goes depth first, each record before its children, so the first error found is the first in
// stored order. It appends to one tabOrder across all levels, because tab order spans the whole
// window, not each container.
Result<void> CheckControls(const Records& list, const RecordNamer& nameOf,
                           std::vector<TabOrder>& tabOrder) {
  for (const Record& r : list) {
    if (auto placed = MissingPosition(r, nameOf); !placed) return placed;
    if (const auto id = TabIndexPropertyId(r.classCode)) {
      const Property* p = r.Find(*id);
      // A TabIndex stored as any type other than uint16_t counts as missing.
      if (!p || !std::holds_alternative<uint16_t>(p->value))
        return Error{.message = "expected its tab-order position (TabIndex), which every " +
                                std::string(ClassName(r.classCode).value_or("?")) +
                                " record carries, found none",
                     .place = nameOf(r)};
      tabOrder.push_back({&r, std::get<uint16_t>(p->value)});
    }
    if (auto checked = CheckControls(r.children, nameOf, tabOrder); !checked) return checked;
  }
  return {};
}

}  // namespace

// The window's own position is checked before any control, and the menus are not visited.
Result<void> FindRuleBreak(const Description& d, const RecordNamer& nameOf) {
  if (auto placed = MissingPosition(d.form, nameOf); !placed) return placed;
  std::vector<TabOrder> tabOrder;
  if (auto checked = CheckControls(d.form.children, nameOf, tabOrder); !checked) return checked;
  const size_t count = tabOrder.size();
  // taken is indexed by TabIndex. With three controls at 0, 2, 2, the third finds slot 2 taken; at
  // 0, 1, 3, the 3 fails as not below 3. Count distinct values all below count must fill every
  // slot, so no gap check is needed.
  std::vector<const Record*> taken(count);  // by position
  for (const TabOrder& t : tabOrder) {
    // This runs only inside the loop, so count is at least 1 and count - 1 cannot wrap.
    if (t.position >= count)
      return Error{.message = "expected a TabIndex from 0 to " + std::to_string(count - 1) +
                              ", as the window has " + std::to_string(count) +
                              " controls with one, found " + std::to_string(t.position),
                   .place = nameOf(*t.record)};
    // The message names the record that took the position first, through the same namer.
    if (const Record* other = taken[t.position])
      return Error{.message = "expected a TabIndex of its own, found " +
                              std::to_string(t.position) + ", which " + nameOf(*other) + " has too",
                   .place = nameOf(*t.record)};
    taken[t.position] = t.record;
  }
  return {};
}

}  // namespace lukora::description
