/*
 * Turns a Description tree into its bytes in two passes. Planner checks the header, the window
 * record and the shape of both trees, numbers the controls, and then, for each record in writing
 * order, sorts its properties by id and prepares each value; the first fault stops the write,
 * naming the record. Emitter walks the window, the control tree and the menu tree depth first,
 * taking the planned records one by one through a cursor, so that walk must visit records in the
 * order RecordsInOrder gave. Lengths are written as placeholders and patched once the bytes they
 * count are known.
 */
#include "description/Writer.h"

#include <algorithm>
#include <string>

#include "description/ByteReader.h"
#include "description/ByteWriter.h"
#include "description/ClassTables.h"
#include "description/ControlIds.h"
#include "description/Format.h"
#include "description/Rules.h"
#include "description/ValueWriter.h"

namespace lukora::description {
namespace {

struct PlannedProperty {
  // Points into the description's tree or into the record's synthesized values, so the tree must
  // outlive the plan.
  const PropertySpec* spec = nullptr;
  const Value* value = nullptr;
  PreparedValue prepared;
};

struct PlannedRecord {
  const Record* record = nullptr;
  uint8_t id = 0;
  std::vector<PlannedProperty> properties;  // ascending ids
  std::vector<Value> synthesized;           // the Index value, when the tree leaves it out
};

// The writer's errors name the record at fault; a tree in memory has no
// byte offsets.
Error Fault(const Record& r, std::string message) {
  return Error{.message = std::move(message), .place = RecordLabel(r)};
}

// The layout, checked and with every text converted, so that emitting it
// cannot fail.
class Planner {
public:
  Result<void> Plan(const Description& d) {
    const Guid unset{};
    // No form class and the Form class GUID are both accepted; emitting writes the Form class GUID
    // in either case.
    if (!(d.header.formClass == unset) && !(d.header.formClass == format::kFormClassGuid))
      return Error{.message = "expected the Form class GUID {33AD4F3A-6699-11CF-B70C-00AA0060D393} "
                              "or none, found another",
                   .place = "header"};
    if (d.form.classCode != ClassCode::Form)
      return Fault(d.form, "expected the window's record to be of class Form");
    if (d.form.isArrayMember) return Fault(d.form, "expected the window to be no array member");
    if (!IsValidName(d.form.name) || !d.form.progId.empty())
      return Fault(d.form, "expected " + std::string(kNameExpected) + ", and no ProgID");
    if (d.form.children.empty())
      return Fault(d.form, "expected one or more controls: the format has no empty window");
    // Both trees are checked whole before numbering and planning, so a bad class or depth is
    // reported before any property fault.
    if (auto shaped = CheckShape(d.form.children, false, 1); !shaped) return shaped;
    if (auto shaped = CheckShape(d.menus, true, 1); !shaped) return shaped;

    // The window first, then the rest in RecordsInOrder's order, which is the order Emitter
    // consumes them in.
    std::vector<const Record*> records{&d.form};
    const auto rest = RecordsInOrder(d);
    records.insert(records.end(), rest.begin(), rest.end());
    std::vector<uint8_t> ids;
    // NumberControls must give one id for each record in rest; with the window's fixed id put in
    // front, ids[i] goes with records[i].
    if (auto numbered = NumberControls(rest, ids); !numbered)
      return Error{.message = numbered.error().message, .place = numbered.error().place};
    ids.insert(ids.begin(), format::kFormControlId);

    planned.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i)
      if (auto done = PlanRecord(*records[i], ids[i], planned[i]); !done) return done;
    // Rules that span records are checked last, on the whole description, with faults labelled by
    // RecordLabel.
    return FindRuleBreak(d, RecordLabel);
  }

  std::vector<PlannedRecord> planned;  // the window, then RecordsInOrder
  size_t bulk = 0;                     // bytes of pictures and external data

private:
  Result<void> CheckShape(const Records& list, bool menu, int depth) {
    // Depth starts at 1 for each tree's top level; the recursion fails past kMaxDepth.
    if (depth > format::kMaxDepth)
      return Error{.message = "expected controls and menus nested at most " +
                              std::to_string(format::kMaxDepth) + " deep, found deeper nesting"};
    for (const Record& r : list) {
      if (!IsValidName(r.name))
        return Fault(r, "expected " + std::string(kNameExpected));
      if (menu) {
        if (r.classCode != ClassCode::Menu)
          return Fault(r, "expected a menu entry, of class Menu, in the menu tree");
        if (HasSubEntries(r) != !r.children.empty())
          return Fault(r, r.children.empty()
                              ? "expected sub-entries, since its HasSubEntries is True"
                              : "expected HasSubEntries True, since it has sub-entries");
      } else {
        if (r.classCode == ClassCode::Form || r.classCode == ClassCode::Menu ||
            !ClassName(r.classCode))
          return Fault(r, "expected the class of a control in the control tree");
        if (!r.children.empty() && !CanHoldControls(r.classCode))
          return Fault(r, "expected no controls inside a " +
                              std::string(*ClassName(r.classCode)) +
                              "; only frames and external controls hold controls");
      }
      // Only an external control carries a ProgID, and it must carry a valid one; this holds in
      // both trees.
      if (r.classCode == ClassCode::External) {
        if (!IsValidProgId(r.progId))
          return Fault(r, "expected a ProgID of printable ASCII for an external control");
      } else if (!r.progId.empty()) {
        return Fault(r, "expected no ProgID, as it is no external control");
      }
      if (auto shaped = CheckShape(r.children, menu, depth + 1); !shaped) return shaped;
    }
    return {};
  }

  Result<void> PlanRecord(const Record& r, uint8_t id, PlannedRecord& out) {
    out.record = &r;
    out.id = id;
    // Empty for classes that have no Index property.
    const auto indexId = IndexPropertyId(r.classCode);
    bool hasIndex = false;
    for (const Property& p : r.properties) {
      const PropertySpec* spec = FindProperty(r.classCode, p.id);
      if (!spec)
        return Fault(r, "expected properties of class " +
                            std::string(ClassName(r.classCode).value_or("?")) + ", found id " +
                            HexByte(p.id));
      if (!HoldsEncoding(p.value, spec->encoding))
        return Fault(r, "property " + std::string(spec->name) + ": expected a value of kind " +
                            std::string(EncodingName(spec->encoding)));
      // Index is allowed only on an array member and must equal its arrayIndex, so the two cannot
      // disagree in the bytes written.
      if (indexId && p.id == *indexId) {
        if (!r.isArrayMember)
          return Fault(r, "expected no Index property, as it is no control-array member");
        if (std::get<uint16_t>(p.value) != r.arrayIndex)
          return Fault(r, "expected its Index property to equal its array index " +
                              std::to_string(r.arrayIndex) + ", found " +
                              std::to_string(std::get<uint16_t>(p.value)));
        hasIndex = true;
      }
      PlannedProperty& prop = out.properties.emplace_back();
      prop.spec = spec;
      prop.value = &p.value;
      // Each value is prepared here, so emitting cannot fail on a text, a list or a font.
      if (auto prepared = PrepareValue(spec->encoding, p.value, prop.prepared); !prepared)
        return Fault(r, "property " + std::string(spec->name) + ": " + prepared.error().message);
      // Pictures and external data add up into bulk, which sizes the output buffer.
      if (const auto* pic = std::get_if<Picture>(&p.value)) bulk += pic->data.size();
      if (const auto* ext = std::get_if<ExternalData>(&p.value)) bulk += ext->data.size();
    }
    // An array member with no Index gets one made from its arrayIndex. prop.value points at it
    // inside synthesized, which gets nothing more afterwards, so the pointer stays good.
    if (indexId && r.isArrayMember && !hasIndex) {
      out.synthesized.reserve(1);
      out.synthesized.emplace_back(r.arrayIndex);
      PlannedProperty& prop = out.properties.emplace_back();
      prop.spec = FindProperty(r.classCode, *indexId);
      prop.value = &out.synthesized.back();
    }
    // Ascending ids, the order the record's properties are written in; duplicates then stand side
    // by side, which the check below relies on.
    std::stable_sort(out.properties.begin(), out.properties.end(),
                     [](const PlannedProperty& a, const PlannedProperty& b) {
                       return a.spec->id < b.spec->id;
                     });
    for (size_t i = 1; i < out.properties.size(); ++i)
      if (out.properties[i].spec->id == out.properties[i - 1].spec->id)
        return Fault(r, "expected each property once, found " +
                            std::string(out.properties[i].spec->name) + " twice");
    return {};
  }
};

class Emitter {
public:
  Emitter(const std::vector<PlannedRecord>& planned, size_t bulk) : planned_(planned) {
    // Pictures are nearly all of a window's bytes; records are small.
    w_.Reserve(bulk + 256 * planned.size());
  }

  Result<std::vector<uint8_t>> Emit(const Description& d) {
    w_.U8(format::kHeaderFirst);
    w_.Append(Bytes(format::kHeaderSignature));
    w_.U8(d.header.flags);
    w_.Append(Bytes(d.header.window.bytes));
    w_.Append(Bytes(d.header.interfaceId.bytes));
    w_.Append(Bytes(format::kFormClassGuid.bytes));
    for (size_t i = 0; i < format::kHeaderPaddingSize; ++i) w_.U8(0);
    // The count of bytes after the header is not known until the end, so its place is kept and
    // patched below.
    const size_t remainingAt = w_.PlaceholderU32();

    // The window record goes first, matching planned_[0].
    if (auto done = EmitRecord(); !done) return done.error();
    // Plan made sure the window has controls, so the children token and a control list always
    // follow.
    w_.U8(format::kTokenChildren);
    if (auto done = EmitList(d.form.children, kControlTokens); !done) return done.error();
    // The menu section is written only when there are menu entries.
    if (!d.menus.empty()) {
      w_.U8(format::kTokenMenus);
      if (auto done = EmitList(d.menus, kMenuTokens); !done) return done.error();
    }
    w_.U8(format::kTokenEnd);
    // Counts everything written after the kHeaderSize bytes of the header.
    const size_t remaining = w_.Size() - format::kHeaderSize;
    if (remaining > 0xFFFFFFFFu)
      return Error{.message = "expected a description of at most 4 GiB, found " +
                              std::to_string(w_.Size()) + " bytes"};
    w_.PatchU32(remainingAt, static_cast<uint32_t>(remaining));
    return w_.Take();
  }

private:
  Result<void> EmitRecord() {
    const PlannedRecord& p = planned_[next_++];
    const Record& r = *p.record;
    // The record's length, with kArrayMemberBit for an array member, is patched in once its end is
    // known.
    const size_t start = w_.PlaceholderU32();
    w_.U8(p.id);
    // Only an array member carries its index after the id.
    if (r.isArrayMember) w_.U16(r.arrayIndex);
    if (auto done = EmitAscii(r, r.name, "a name"); !done) return done;
    w_.U8(static_cast<uint8_t>(r.classCode));
    if (r.classCode == ClassCode::External) {
      if (auto done = EmitAscii(r, r.progId, "a ProgID"); !done) return done;
    }
    for (const PlannedProperty& prop : p.properties) {
      w_.U8(prop.spec->id);
      EmitValue(w_, prop.spec->encoding, *prop.value, prop.prepared);
    }
    w_.U8(format::kRecordEnd);
    const size_t length = w_.Size() - start;
    // The length must fit kRecordSizeMask, so that it stays clear of the array-member bit OR-ed in
    // below.
    if (length > format::kRecordSizeMask)
      return Fault(r, "expected a record of at most 2 GiB, found " + std::to_string(length) +
                          " bytes");
    w_.PatchU32(start, static_cast<uint32_t>(length) |
                           (r.isArrayMember ? format::kArrayMemberBit : 0u));
    return {};
  }

  // A uint16 byte count, the bytes and a zero byte.
  Result<void> EmitAscii(const Record& r, const std::string& s, std::string_view what) {
    if (s.size() > 0xFFFF)
      return Fault(r, "expected " + std::string(what) + " of at most 65535 bytes");
    w_.U16(static_cast<uint16_t>(s.size()));
    w_.Append(s);
    w_.U8(0x00);
    return {};
  }

  // The control tree and the menu tree are written alike, each with its
  // own tokens.
  struct ListTokens {
    uint8_t next, children, end;
  };
  static constexpr ListTokens kControlTokens{format::kTokenSibling, format::kTokenChildren,
                                             format::kTokenListEnd};
  // Menus use one token both between siblings and before sub-entries.
  static constexpr ListTokens kMenuTokens{format::kTokenMenuNext, format::kTokenMenuNext,
                                          format::kTokenMenuListEnd};

  Result<void> EmitList(const Records& list, const ListTokens& tokens) {
    for (size_t i = 0; i < list.size(); ++i) {
      // A next token goes between siblings, never before the first, and each list, nested ones
      // included, closes with its end token.
      if (i > 0) w_.U8(tokens.next);
      if (auto done = EmitRecord(); !done) return done;
      // A record's children follow it at once, depth first, which is the order the planned records
      // must come in.
      if (!list[i].children.empty()) {
        w_.U8(tokens.children);
        if (auto done = EmitList(list[i].children, tokens); !done) return done;
      }
    }
    w_.U8(tokens.end);
    return {};
  }

  const std::vector<PlannedRecord>& planned_;
  // The index of the next planned record to write.
  size_t next_ = 0;
  ByteWriter w_;
};

}  // namespace

Result<std::vector<uint8_t>> WriteDescription(const Description& description) {
  Planner planner;
  if (auto planned = planner.Plan(description); !planned) return planned.error();
  // The emitter holds the planner's records by reference, and they point into the description, so
  // both must live until Emit returns.
  return Emitter(planner.planned, planner.bulk).Emit(description);
}

}  // namespace lukora::description
