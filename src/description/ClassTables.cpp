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

struct ClassEntry {
  ClassCode code;
  std::string_view name;
  std::span<const PropertySpec> table;
};

constexpr std::array<ClassEntry, 9> kClasses = {{
    {ClassCode::Label, "Label", kLabel},
    {ClassCode::Frame, "Frame", kFrame},
    {ClassCode::CommandButton, "CommandButton", kCommandButton},
    {ClassCode::ComboBox, "ComboBox", kComboBox},
    {ClassCode::Form, "Form", kForm},
    {ClassCode::Menu, "Menu", kMenu},
    {ClassCode::Line, "Line", kLine},
    {ClassCode::Image, "Image", kImage},
    {ClassCode::External, "External", kExternal},
}};

const ClassEntry* Entry(ClassCode cls) {
  for (const auto& e : kClasses)
    if (e.code == cls) return &e;
  return nullptr;
}

}  // namespace

std::span<const PropertySpec> PropertyTable(ClassCode cls) {
  const ClassEntry* e = Entry(cls);
  return e ? e->table : std::span<const PropertySpec>{};
}

const PropertySpec* FindProperty(ClassCode cls, uint8_t id) {
  for (const auto& p : PropertyTable(cls))
    if (p.id == id) return &p;
  return nullptr;
}

const PropertySpec* FindProperty(ClassCode cls, std::string_view name) {
  for (const auto& p : PropertyTable(cls))
    if (p.name == name) return &p;
  return nullptr;
}

std::optional<std::string_view> ClassName(ClassCode cls) {
  const ClassEntry* e = Entry(cls);
  if (!e) return std::nullopt;
  return e->name;
}

std::optional<ClassCode> ClassFromByte(uint8_t byte) {
  const auto cls = static_cast<ClassCode>(byte);
  if (!Entry(cls)) return std::nullopt;
  return cls;
}

std::optional<ClassCode> ClassFromName(std::string_view name) {
  for (const auto& e : kClasses)
    if (e.name == name) return e.code;
  return std::nullopt;
}

std::optional<uint8_t> IndexPropertyId(ClassCode cls) {
  if (const auto* p = FindProperty(cls, std::string_view("Index"))) return p->id;
  return std::nullopt;
}

std::optional<uint8_t> TabIndexPropertyId(ClassCode cls) {
  if (const auto* p = FindProperty(cls, std::string_view("TabIndex"))) return p->id;
  return std::nullopt;
}

}  // namespace lukora::description
