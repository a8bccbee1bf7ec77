#include "description/ClassTables.h"

#include <algorithm>
#include <array>

namespace lukora::description {
namespace {

using E = Encoding;

constexpr PropertySpec kForm[] = {
    {0x01, "Caption", E::Cp932Text},
    {0x19, "Reserved19", E::Long},
    {0x22, "BorderStyle", E::Byte},
    {0x23, "Icon", E::Picture},
    {0x24, "LinkTopic", E::Cp932Text},
    {0x26, "MaxButton", E::Boolean},
    {0x27, "MinButton", E::Boolean},
    {0x28, "ControlBox", E::Boolean},
    {0x2E, "Moveable", E::Boolean},
    {0x2F, "Tag", E::Tag},
    {0x32, "Reserved32", E::Boolean},
    {0x35, "ClientRect", E::ClientRect},
    {0x40, "Font", E::Font},
    {0x44, "ShowInTaskbar", E::Boolean},
    {0x46, "StartUpPosition", E::Byte},
};

constexpr PropertySpec kLabel[] = {
    {0x01, "Caption", E::Cp932Text},
    {0x02, "Index", E::Word},
    {0x03, "BackColor", E::Colour},
    {0x04, "ForeColor", E::Colour},
    {0x05, "Position", E::Position},
    {0x12, "TabIndex", E::Word},
    {0x13, "BorderStyle", E::Byte},
    {0x14, "Alignment", E::Byte},
    {0x18, "AutoSize", E::Boolean},
    {0x1D, "Tag", E::Tag},
    {0x25, "Font", E::Font},
};

constexpr PropertySpec kFrame[] = {
    {0x02, "Index", E::Word},
    {0x05, "Position", E::Position},
    {0x12, "TabIndex", E::Word},
    {0x1B, "Font", E::Font},
};

constexpr PropertySpec kCommandButton[] = {
    {0x01, "Caption", E::Cp932Text},
    {0x04, "Position", E::Position},
    {0x11, "TabIndex", E::Word},
    {0x13, "Default", E::Boolean},
    {0x14, "Cancel", E::Boolean},
    {0x19, "Tag", E::Tag},
    {0x1D, "Font", E::Font},
};

constexpr PropertySpec kComboBox[] = {
    {0x01, "Style", E::Byte},
    {0x02, "Index", E::Word},
    {0x05, "Position", E::Position},
    {0x0C, "Flag0C", E::None},
    {0x13, "TabIndex", E::Word},
    {0x16, "List", E::List},
    {0x21, "ItemData", E::List},
    {0x26, "Font", E::Font},
};

constexpr PropertySpec kImage[] = {
    {0x02, "Picture", E::Picture},
    {0x03, "Position", E::Position},
    {0x0A, "Stretch", E::Boolean},
};

constexpr PropertySpec kLine[] = {
    {0x01, "Index", E::Word},
    {0x02, "BorderColor", E::Colour},
    {0x03, "X1", E::SignedLong},
    {0x04, "Y1", E::SignedLong},
    {0x05, "X2", E::SignedLong},
    {0x06, "Y2", E::SignedLong},
    {0x0B, "BorderStyle", E::Byte},
    {0x0C, "BorderWidth", E::Word},
};

constexpr PropertySpec kMenu[] = {
    {0x03, "Caption", E::Cp932Text},
    {0x07, "HasSubEntries", E::Boolean},
};

constexpr PropertySpec kExternal[] = {
    {0x03, "Position", E::Position},
    {0x0F, "TabIndex", E::Word},
    {0x2D, "Data", E::ExternalData},
    {0x3B, "Align", E::Byte},
};

constexpr std::optional<uint8_t> IdIn(std::span<const PropertySpec> table, std::string_view name) {
  for (const auto& p : table)
    if (p.name == name) return p.id;
  return std::nullopt;
}

constexpr ClassInfo Class(ClassCode code, std::string_view name,
                          std::span<const PropertySpec> table) {
  ClassInfo c{code, name, table, IdIn(table, "Index"), {}};
  c.slotById.fill(-1);
  for (size_t i = 0; i < table.size(); ++i) c.slotById[table[i].id] = static_cast<int8_t>(i);
  return c;
}

constexpr std::array<ClassInfo, 9> kClasses = {{
    Class(ClassCode::Label, "Label", kLabel),
    Class(ClassCode::Frame, "Frame", kFrame),
    Class(ClassCode::CommandButton, "CommandButton", kCommandButton),
    Class(ClassCode::ComboBox, "ComboBox", kComboBox),
    Class(ClassCode::Form, "Form", kForm),
    Class(ClassCode::Menu, "Menu", kMenu),
    Class(ClassCode::Line, "Line", kLine),
    Class(ClassCode::Image, "Image", kImage),
    Class(ClassCode::External, "External", kExternal),
}};

// Readers look a class up for every record they meet: one step, by code.
constexpr std::array<int8_t, 256> kEntryByCode = [] {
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

const ClassInfo* FindClass(uint8_t byte) { return Entry(static_cast<ClassCode>(byte)); }

std::span<const PropertySpec> PropertyTable(ClassCode cls) {
  const ClassInfo* e = Entry(cls);
  return e ? e->properties : std::span<const PropertySpec>{};
}

const PropertySpec* FindProperty(ClassCode cls, uint8_t id) {
  const ClassInfo* e = Entry(cls);
  if (!e) return nullptr;
  const int8_t slot = e->slotById[id];
  return slot < 0 ? nullptr : &e->properties[static_cast<size_t>(slot)];
}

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
  if (const auto* p = FindProperty(cls, std::string_view("TabIndex"))) return p->id;
  return std::nullopt;
}

std::optional<uint8_t> PositionPropertyId(ClassCode cls) {
  if (const auto* p = FindProperty(cls, std::string_view("Position"))) return p->id;
  return std::nullopt;
}

uint8_t HasSubEntriesPropertyId() {
  constexpr uint8_t id = *IdIn(kMenu, "HasSubEntries");
  return id;
}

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
