/*
 * Answers lookups over kClasses, the table of classes and their properties. A class code goes
 * through kEntryByCode, built at compile time, to its entry. A property id goes through that
 * entry's slotById to its PropertySpec. Lookups by name walk the tables in order instead. Unknown
 * codes, ids and names give nullptr, an empty span or nullopt. EncodingName and HoldsEncoding map
 * each Encoding to a display name and to the Value alternative that carries it.
 */
#include "description/ClassTables.h"

#include <array>

namespace lukora::description {
namespace {

using E = Encoding;

// Readers look a class up for every record they meet: one step, by code.
constexpr std::array<int8_t, 256> kEntryByCode = [] {
  // Every code starts at -1, meaning no class. Each entry then writes its index at its own code,
  // so a later entry with the same code would replace an earlier one.
  std::array<int8_t, 256> at{};
  at.fill(-1);
  for (size_t i = 0; i < kClasses.size(); ++i)
    at[static_cast<uint8_t>(kClasses[i].code)] = static_cast<int8_t>(i);
  return at;
}();

const ClassInfo* Entry(ClassCode cls) {
  const int8_t at = kEntryByCode[static_cast<uint8_t>(cls)];
  return at < 0 ? nullptr : &kClasses[static_cast<size_t>(at)];
}

}  // namespace

// Any byte is accepted; it only indexes the 256-slot table, so a byte with no class gives nullptr.
const ClassInfo* FindClass(uint8_t byte) { return Entry(static_cast<ClassCode>(byte)); }

std::span<const PropertySpec> PropertyTable(ClassCode cls) {
  const ClassInfo* e = Entry(cls);
  return e ? e->properties : std::span<const PropertySpec>{};
}

const PropertySpec* FindProperty(ClassCode cls, uint8_t id) {
  const ClassInfo* e = Entry(cls);
  if (!e) return nullptr;
  // slotById is indexed by the whole byte id, and -1 marks an id the class does not have.
  const int8_t slot = e->slotById[id];
  return slot < 0 ? nullptr : &e->properties[static_cast<size_t>(slot)];
}

// The first property with that name, in table order, is returned. An unknown class gives an empty
// span and so nullptr.
const PropertySpec* FindProperty(ClassCode cls, std::string_view name) {
  for (const auto& p : PropertyTable(cls))
    if (p.name == name) return &p;
  return nullptr;
}

std::optional<std::string_view> ClassName(ClassCode cls) {
  const ClassInfo* e = Entry(cls);
  if (!e) return std::nullopt;
  return e->name;
}

std::optional<ClassCode> ClassFromName(std::string_view name) {
  for (const auto& e : kClasses)
    if (e.name == name) return e.code;
  return std::nullopt;
}

std::optional<uint8_t> IndexPropertyId(ClassCode cls) {
  const ClassInfo* e = Entry(cls);
  return e ? e->indexId : std::nullopt;
}

std::optional<uint8_t> TabIndexPropertyId(ClassCode cls) {
  // Found by name, so a class without a TabIndex property gives nullopt.
  if (const auto* p = FindProperty(cls, std::string_view("TabIndex"))) return p->id;
  return std::nullopt;
}

std::optional<uint8_t> PositionPropertyId(ClassCode cls) {
  if (const auto* p = FindProperty(cls, std::string_view("Position"))) return p->id;
  return std::nullopt;
}

uint8_t HasSubEntriesPropertyId() { return PropertyId(ClassCode::Menu, "HasSubEntries"); }

std::string_view EncodingName(Encoding encoding) {
  switch (encoding) {
    case E::Boolean: return "Boolean";
    case E::Byte: return "Byte";
    case E::Word: return "Word";
    case E::Long: return "Long";
    case E::SignedLong: return "SignedLong";
    case E::Colour: return "Colour";
    case E::Cp932Text: return "Text";
    case E::Tag: return "Tag";
    case E::Position: return "Position";
    case E::ClientRect: return "ClientRect";
    case E::Font: return "Font";
    case E::Picture: return "Picture";
    case E::List: return "List";
    case E::ExternalData: return "ExternalData";
    case E::None: return "None";
  }
  // Reached only for a value outside the listed enumerators, since every case returns.
  return "?";
}

bool HoldsEncoding(const Value& value, Encoding encoding) {
  switch (encoding) {
    case E::Boolean: return std::holds_alternative<bool>(value);
    case E::Byte: return std::holds_alternative<uint8_t>(value);
    case E::Word: return std::holds_alternative<uint16_t>(value);
    case E::Long: return std::holds_alternative<uint32_t>(value);
    case E::SignedLong: return std::holds_alternative<int32_t>(value);
    case E::Colour: return std::holds_alternative<Colour>(value);
    // Cp932Text and Tag both hold a Text, so this test cannot tell them apart.
    case E::Cp932Text:
    case E::Tag: return std::holds_alternative<Text>(value);
    case E::Position: return std::holds_alternative<Position>(value);
    case E::ClientRect: return std::holds_alternative<ClientRect>(value);
    case E::Font: return std::holds_alternative<Font>(value);
    case E::Picture: return std::holds_alternative<Picture>(value);
    case E::List: return std::holds_alternative<List>(value);
    case E::ExternalData: return std::holds_alternative<ExternalData>(value);
    case E::None: return std::holds_alternative<NoValue>(value);
  }
  return false;
}

}  // namespace lukora::description
