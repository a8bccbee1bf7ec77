/*
 * Parses a window description in one forward pass: header, remaining-size word, the window's Form
 * record, its nested control list, an optional menu section, then TokenEnd. A Reader wraps one
 * ByteReader that holds the fault. Each step returns false on a fault, and every caller stops at
 * once and returns that reader's error. Records are built in place in the tree's containers, so
 * they land on the Description's arena. Checks that need the whole tree, the remaining-size word
 * and the control ids, run only after everything else has been read.
 */
#include "description/Reader.h"

#include <algorithm>
#include <string>

#include "description/ByteReader.h"
#include "description/ClassTables.h"
#include "description/ControlIds.h"
#include "description/Format.h"
#include "description/Rules.h"
#include "description/ValueReader.h"

namespace lukora::description {
namespace {

enum class RecordKind { Window, Control, MenuEntry };

std::string ClassLabel(ClassCode cls) {
  return std::string(ClassName(cls).value_or("?")) + " (" +
         HexByte(static_cast<uint8_t>(cls)) + ")";
}

// Shows bytes that should be ASCII, escaping the rest.
std::string Printable(Bytes bytes) {
  std::string out = "\"";
  // Only the first 40 bytes are shown; a 50-byte name shows 40 and then ends in ...".
  for (uint8_t b : bytes.first(std::min<size_t>(bytes.size(), 40))) {
    // Quotes and backslashes are escaped too, so 0x22 shows as \x22 and cannot close the quoted
    // text early.
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') out += static_cast<char>(b);
    else out += "\\x" + HexByte(b).substr(2);
  }
  return out + (bytes.size() > 40 ? "...\"" : "\"");
}

// A uint16 byte count, the bytes and a zero byte: how a record keeps its
// name, and an external control its ProgID.
struct AsciiField {
  std::string_view count, bytes, terminator;
  bool (*valid)(std::string_view);
  std::string_view expected;  // what `valid` accepts
};
constexpr AsciiField kName{"the record's name length", "the record's name",
                           "the name's terminator", IsValidName, kNameExpected};
constexpr AsciiField kProgId{"the ProgID's length", "the ProgID", "the ProgID's terminator",
                             IsValidProgId, "a ProgID of printable ASCII"};

class Reader {
public:
  explicit Reader(Bytes bytes) : bytes_(bytes), r_(bytes) {}

  Result<Description> Run() {
    Description d;
    if (!ReadHeader(d.header)) return Fault();
    const size_t remainingAt = r_.Offset();
    // The word is read here but checked near the end, so structural faults are reported before it.
    const uint32_t remaining = r_.U32("the remaining-size word");
    if (!ReadRecord(d.form, RecordKind::Window)) return Fault();
    if (!Token(format::kTokenChildren,
               [] { return std::string("TokenChildren (0x01) after the window's record"); }))
      return Fault();
    // Depth 1 is the window's own control list.
    if (!ReadControlList(d.form.children, 1)) return Fault();

    size_t at = r_.Offset();
    uint8_t token = r_.U8("TokenMenus (0x05) or TokenEnd (0x04)");
    if (r_.Failed()) return Fault();
    if (token == format::kTokenMenus) {
      if (!ReadMenuList(d.menus, 1)) return Fault();
      at = r_.Offset();
      token = r_.U8("TokenEnd (0x04)");
      if (r_.Failed()) return Fault();
      if (token != format::kTokenEnd)
        return Fail(at, "expected TokenEnd (0x04) after the menu section, found " + HexByte(token));
    } else if (token != format::kTokenEnd) {
      return Fail(at, "expected TokenMenus (0x05) or TokenEnd (0x04) after the window's control "
                      "list, found " + HexByte(token));
    }
    // Bytes after TokenEnd are rejected rather than ignored.
    if (!r_.AtEnd())
      return Fail(r_.Offset(), "expected the description to end after TokenEnd, found " +
                                   std::to_string(r_.Remaining()) + " more bytes");
    // The word counts everything after the 0x59-byte header, itself included, so a 1000-byte
    // description needs 911.
    if (remaining != bytes_.size() - format::kHeaderSize)
      return Fail(remainingAt, "expected the remaining-size word to be " +
                                   std::to_string(bytes_.size() - format::kHeaderSize) +
                                   " (the description's size less 0x59), found " +
                                   std::to_string(remaining));
    // Control ids depend on the whole tree (first occurrence order, menus, external controls), so
    // they are checked last.
    if (!CheckControlIds(d)) return Fault();
    return d;
  }

private:
  Error Fault() const { return r_.GetError(); }
  // The fault goes to r_, and the error returned is whatever r_ then holds, so its offset and
  // message come from one place.
  Error Fail(size_t at, std::string message) {
    r_.Fail(at, std::move(message));
    return Fault();
  }

  // Reads one structure token that must be the expected one; what() names
  // it, and is only asked when the token is missing.
  template <typename What>
  bool Token(uint8_t expected, const What& what) {
    const size_t at = r_.Offset();
    // The peek path skips calling what(), so a message string is built only on a mismatch.
    if (r_.PeekU8() == expected) {
      r_.U8("");
      return true;
    }
    // At the end of input this read fails under what()'s name, and the next line returns false.
    const uint8_t got = r_.U8(what());
    if (r_.Failed()) return false;
    return r_.Fail(at, "expected " + what() + ", found " + HexByte(got));
  }

  bool ReadHeader(Header& h) {
    r_.ExpectU8(format::kHeaderFirst, "the description's first byte");
    r_.Expect(format::kHeaderSignature, "the header's bytes CC 31 00");
    h.flags = r_.U8("the header's flags byte");
    ReadGuid(h.window, "the window's GUID");
    ReadGuid(h.interfaceId, "the window class's interface identifier");
    r_.Expect(format::kFormClassGuid.bytes,
              "the Form class GUID {33AD4F3A-6699-11CF-B70C-00AA0060D393}");
    // Expect only compares bytes, so the field is filled from the constant.
    h.formClass = format::kFormClassGuid;
    static constexpr uint8_t kZeros[format::kHeaderPaddingSize] = {};
    r_.Expect(kZeros, "the header's 36 zero bytes");
    // The reader's failure state is checked once, after all the header fields.
    return !r_.Failed();
  }

  void ReadGuid(Guid& guid, std::string_view what) {
    const Bytes b = r_.Take(guid.bytes.size(), what);
    // A short read leaves the GUID unchanged.
    if (!r_.Failed()) std::copy(b.begin(), b.end(), guid.bytes.begin());
  }

  bool ReadRecord(Record& rec, RecordKind kind) {
    const size_t start = r_.Offset();
    rec.offset = start;
    const uint32_t sizeWord = r_.U32("a record's size word");
    // Bit 31 marks a control-array member and the low 31 bits give the length, so 0x8000002A is a
    // member of 42 bytes.
    rec.isArrayMember = (sizeWord & format::kArrayMemberBit) != 0;
    rec.controlId = r_.U8("the record's control id");
    // Only members store the two-byte index, so the name's offset depends on bit 31.
    if (rec.isArrayMember) rec.arrayIndex = r_.U16("the record's array index");
    if (!ReadAscii(kName, rec.name)) return false;

    const size_t classAt = r_.Offset();
    const uint8_t classByte = r_.U8("the record's class");
    if (r_.Failed()) return false;
    const ClassInfo* cls = FindClass(classByte);
    if (!cls)
      return r_.Fail(classAt, "expected a class code (0x01, 0x03, 0x04, 0x07, 0x0D, 0x13, 0x17, "
                              "0x18 or 0xFF), found " + HexByte(classByte));
    rec.classCode = cls->code;
    // The kind is checked before the ProgID and properties, so a misplaced record fails at its
    // class byte.
    if (!CheckKind(rec, kind, start, classAt)) return false;

    if (rec.classCode == ClassCode::External && !ReadAscii(kProgId, rec.progId)) return false;

    if (!ReadProperties(rec, *cls)) return false;
    // The length runs from the size word through the 0xFF end byte. A record starting at 0x5D with
    // its end byte at 0x86 must give 42.
    const size_t length = r_.Offset() - start;
    if (length != (sizeWord & format::kRecordSizeMask))
      return r_.Fail(start, "expected the size word of record " + RecordLabel(rec) +
                                " to give its length, " + std::to_string(length) +
                                " bytes, found " + std::to_string(sizeWord & format::kRecordSizeMask));
    return true;
  }

  bool ReadAscii(const AsciiField& field, std::string& out) {
    // The count does not include the zero byte that must follow, so "Form1" is stored as 05 00,
    // five bytes, then 00.
    const uint16_t length = r_.U16(field.count);
    const size_t at = r_.Offset();
    const Bytes bytes = r_.Take(length, field.bytes);
    r_.ExpectU8(0x00, field.terminator);
    if (r_.Failed()) return false;
    const std::string_view chars(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!field.valid(chars))
      return r_.Fail(at, "expected " + std::string(field.expected) + ", found " + Printable(bytes));
    out.assign(chars);
    return true;
  }

  bool CheckKind(const Record& rec, RecordKind kind, size_t start, size_t classAt) {
    switch (kind) {
      case RecordKind::Window:
        if (rec.classCode != ClassCode::Form)
          return r_.Fail(classAt, "expected the window's record to be of class Form (0x0D), found " +
                                      ClassLabel(rec.classCode));
        if (rec.isArrayMember)
          return r_.Fail(start, "expected the window's record to be no control-array member "
                                "(bit 31 of its size word clear), found it set");
        // The control id byte follows the 4-byte size word.
        if (rec.controlId != format::kFormControlId)
          return r_.Fail(start + 4, "expected control id 0 for the window's record, found " +
                                        std::to_string(rec.controlId));
        return true;
      case RecordKind::Control:
        // Any other class, External included, may be a control.
        if (rec.classCode == ClassCode::Form || rec.classCode == ClassCode::Menu)
          return r_.Fail(classAt, "expected the class of a control, found " +
                                      ClassLabel(rec.classCode));
        return true;
      case RecordKind::MenuEntry:
        if (rec.classCode != ClassCode::Menu)
          return r_.Fail(classAt, "expected a menu entry, of class Menu (0x13), found " +
                                      ClassLabel(rec.classCode));
        return true;
    }
    return true;
  }

  bool ReadProperties(Record& rec, const ClassInfo& cls) {
    const std::optional<uint8_t> indexId = cls.indexId;
    // Reserved whole, so that no property moves while the record is read:
    // repeated_ points at values read before.
    rec.properties.reserve(cls.properties.size());
    int next = 0;  // the table entry after the previous property's
    bool sawIndex = false;
    while (true) {
      const size_t idAt = r_.Offset();
      const uint8_t id = r_.U8("a property id or the record's end 0xFF");
      if (r_.Failed()) return false;
      if (id == format::kRecordEnd) break;
      // The record's ids ascend, and so do the class table's.
      const int slot = cls.slotById[id];
      if (slot < next) return UnexpectedId(rec, id, idAt);  // not in the class, or out of order
      next = slot + 1;
      const PropertySpec& spec = cls.properties[static_cast<size_t>(slot)];
      const size_t valueAt = r_.Offset();
      // The property returned is used below for the Index checks.
      const Property& property = ReadProperty(r_, spec.encoding, id, rec.properties, repeated_);
      if (r_.Failed()) return false;
      // Comparing with an empty optional is false, so classes without Index skip this.
      if (id == indexId) {
        sawIndex = true;
        if (!rec.isArrayMember)
          return r_.Fail(idAt, "expected no Index property on " + RecordLabel(rec) +
                                   ", which is no control-array member, found one");
        // The Index property's table encoding makes its value a uint16.
        const uint16_t index = std::get<uint16_t>(property.value);
        if (index != rec.arrayIndex)
          return r_.Fail(valueAt, "expected the Index property to equal the array index " +
                                      std::to_string(rec.arrayIndex) +
                                      " in the record's header, found " + std::to_string(index));
      }
    }
    // Offset() - 1 is the 0xFF end byte just read.
    if (indexId && rec.isArrayMember && !sawIndex)
      return r_.Fail(r_.Offset() - 1, "expected the Index property (" + HexByte(*indexId) +
                                          ") on control-array member " + RecordLabel(rec) +
                                          ", found the record's end");
    return true;
  }

  // An id that the class does not have, or one out of order.
  bool UnexpectedId(const Record& rec, uint8_t id, size_t idAt) {
    // An id the class has can only fail by order, and a previous property exists because next was
    // above zero.
    if (!FindProperty(rec.classCode, id))
      return r_.Fail(idAt, "expected a property id of class " + ClassLabel(rec.classCode) +
                               " or the record's end 0xFF, found " + HexByte(id) +
                               ", which the class does not have");
    return r_.Fail(idAt, "expected property ids in ascending order, found " + HexByte(id) +
                             " after " + HexByte(rec.properties.back().id));
  }

  bool DepthOk(int depth) {
    // The window's list is depth 1, so a list nested 65 deep fails.
    if (depth <= format::kMaxDepth) return true;
    return r_.Fail("expected controls and menus nested at most " +
                   std::to_string(format::kMaxDepth) + " deep, found deeper nesting");
  }

  bool ReadControlList(Records& out, int depth) {
    if (!DepthOk(depth)) return false;
    out.reserve(16);  // most lists are short; fewer moves of records as they grow
    while (true) {
      // rec stays valid through this pass: out grows again only on the next pass, and recursion
      // fills rec.children.
      Record& rec = out.emplace_back();
      if (!ReadRecord(rec, RecordKind::Control)) return false;
      size_t at = r_.Offset();
      uint8_t token = r_.U8("a structure token");
      if (r_.Failed()) return false;
      if (token == format::kTokenChildren) {
        if (!CanHoldControls(rec.classCode))
          return r_.Fail(at, "expected a structure token (0x02 list end or 0x03 sibling) after " +
                                 RecordLabel(rec) + ", found 0x01 children, but a " +
                                 std::string(*ClassName(rec.classCode)) + " holds no controls");
        // After a child list, only a sibling or the list's end may follow; a second 0x01 is
        // refused.
        if (!ReadControlList(rec.children, depth + 1)) return false;
        at = r_.Offset();
        token = r_.U8("a structure token");
        if (r_.Failed()) return false;
        if (token != format::kTokenListEnd && token != format::kTokenSibling)
          return r_.Fail(at, "expected a structure token (0x02 list end or 0x03 sibling), found " +
                                 HexByte(token));
      } else if (token != format::kTokenListEnd && token != format::kTokenSibling) {
        return r_.Fail(at, "expected a structure token (0x01 children, 0x02 list end or 0x03 "
                           "sibling), found " + HexByte(token));
      }
      // 0x03 loops to read the next sibling record.
      if (token == format::kTokenListEnd) return true;
    }
  }

  bool ReadMenuList(Records& out, int depth) {
    if (!DepthOk(depth)) return false;
    while (true) {
      Record& rec = out.emplace_back();
      if (!ReadRecord(rec, RecordKind::MenuEntry)) return false;
      // Whether sub-entries follow is decided from the record itself, and then 0x02 must open
      // them.
      if (HasSubEntries(rec)) {
        if (!Token(format::kTokenMenuNext, [&] {
              return "TokenMenuNext (0x02) opening the sub-entries of " + RecordLabel(rec);
            }))
          return false;
        if (!ReadMenuList(rec.children, depth + 1)) return false;
      }
      const size_t at = r_.Offset();
      const uint8_t token = r_.U8("a menu token");
      if (r_.Failed()) return false;
      // In menus 0x03 ends the list and 0x02 leads to the next entry, the reverse of the control
      // tree.
      if (token == format::kTokenMenuListEnd) return true;
      if (token != format::kTokenMenuNext)
        return r_.Fail(at, "expected a menu token (0x02 next entry or 0x03 list end), found " +
                               HexByte(token));
    }
  }

  bool CheckControlIds(const Description& d) {
    // ids[i] below is the expected id for records[i], so both must be in the same order.
    const auto records = RecordsInOrder(d);
    std::vector<uint8_t> ids;
    // The fault's offset is a description offset here, as the records were
    // read from these bytes; its place the message names already.
    if (auto numbered = NumberControls(records, ids); !numbered)
      return r_.Fail(numbered.error().offset.value_or(0), numbered.error().message);
    for (size_t i = 0; i < records.size(); ++i)
      if (records[i]->controlId != ids[i])
        return r_.Fail(records[i]->offset + 4,
                       "expected control id " + std::to_string(ids[i]) + " for " +
                           RecordLabel(*records[i]) +
                           " (built-in controls by first occurrence, then menu entries, then "
                           "external controls; one id for a whole control array), found " +
                           std::to_string(records[i]->controlId));
    return true;
  }

  Bytes bytes_;
  ByteReader r_;
  RepeatedValues repeated_;
};

}  // namespace

// Each call uses a new Reader, so no state carries over between descriptions.
Result<Description> ReadDescription(Bytes bytes) { return Reader(bytes).Run(); }

}  // namespace lukora::description
