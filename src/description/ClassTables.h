#pragma once
// One table per class: each PropertyId with its name and its encoding. The
// reader, the writer, the source format and the widget builder all use these
// tables, so that a property is described once. The tables stand here, in
// the header, so that code which names a property resolves the name to its
// id when it is compiled (PropertyId): a name that the class's table does not
// have fails to compile.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "description/Model.h"

namespace lukora::description {

enum class Encoding {
  Boolean,       // uint8 0x00 / 0xFF             -> bool
  Byte,          // uint8                         -> uint8_t
  Word,          // uint16                        -> uint16_t
  Long,          // uint32                        -> uint32_t
  SignedLong,    // int32                         -> int32_t
  Colour,        // uint32                        -> Colour
  Cp932Text,     // uint16 count, cp932, 0x00     -> Text
  Tag,           // uint16 count, UTF-16LE        -> Text
  Position,      // 4 x int16, or 0x8000 + 4 x int32 -> Position
  ClientRect,    // 4 x int32                     -> ClientRect
  Font,          // FontBlock                     -> Font
  Picture,       // PictureBlock                  -> Picture
  List,          // ListBlock                     -> List
  ExternalData,  // ExternalDataBlock             -> ExternalData
  None,          // the id stands alone           -> NoValue
};

struct PropertySpec {
  uint8_t id;
  std::string_view name;
  Encoding encoding;
};

// A class as its table gives it.
struct ClassInfo {
  ClassCode code;
  std::string_view name;                     // "Label", "Frame", ... "External"
  std::span<const PropertySpec> properties;  // in ascending id order
  std::optional<uint8_t> indexId;            // see IndexPropertyId
  std::array<int8_t, 256> slotById;          // where each id stands in properties; -1: nowhere
};

// The tables themselves; kClasses gathers them with their classes' codes and
// names.
namespace classes {

using E = Encoding;

inline constexpr PropertySpec kForm[] = {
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

inline constexpr PropertySpec kLabel[] = {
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

inline constexpr PropertySpec kFrame[] = {
    {0x02, "Index", E::Word},
    {0x05, "Position", E::Position},
    {0x12, "TabIndex", E::Word},
    {0x1B, "Font", E::Font},
};

inline constexpr PropertySpec kCommandButton[] = {
    {0x01, "Caption", E::Cp932Text},
    {0x04, "Position", E::Position},
    {0x11, "TabIndex", E::Word},
    {0x13, "Default", E::Boolean},
    {0x14, "Cancel", E::Boolean},
    {0x19, "Tag", E::Tag},
    {0x1D, "Font", E::Font},
};

inline constexpr PropertySpec kComboBox[] = {
    {0x01, "Style", E::Byte},
    {0x02, "Index", E::Word},
    {0x05, "Position", E::Position},
    {0x0C, "Flag0C", E::None},
    {0x13, "TabIndex", E::Word},
    {0x16, "List", E::List},
    {0x21, "ItemData", E::List},
    {0x26, "Font", E::Font},
};

inline constexpr PropertySpec kImage[] = {
    {0x02, "Picture", E::Picture},
    {0x03, "Position", E::Position},
    {0x0A, "Stretch", E::Boolean},
};

inline constexpr PropertySpec kLine[] = {
    {0x01, "Index", E::Word},
    {0x02, "BorderColor", E::Colour},
    {0x03, "X1", E::SignedLong},
    {0x04, "Y1", E::SignedLong},
    {0x05, "X2", E::SignedLong},
    {0x06, "Y2", E::SignedLong},
    {0x0B, "BorderStyle", E::Byte},
    {0x0C, "BorderWidth", E::Word},
};

inline constexpr PropertySpec kMenu[] = {
    {0x03, "Caption", E::Cp932Text},
    {0x07, "HasSubEntries", E::Boolean},
};

inline constexpr PropertySpec kExternal[] = {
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

constexpr ClassInfo Class(ClassCode code, std::string_view name, std::span<const PropertySpec> table) {
  ClassInfo c{code, name, table, IdIn(table, "Index"), {}};
  c.slotById.fill(-1);
  for (size_t i = 0; i < table.size(); ++i) c.slotById[table[i].id] = static_cast<int8_t>(i);
  return c;
}

}  // namespace classes

// Every class with its table.
inline constexpr std::array<ClassInfo, 9> kClasses = {{
    classes::Class(ClassCode::Label, "Label", classes::kLabel),
    classes::Class(ClassCode::Frame, "Frame", classes::kFrame),
    classes::Class(ClassCode::CommandButton, "CommandButton", classes::kCommandButton),
    classes::Class(ClassCode::ComboBox, "ComboBox", classes::kComboBox),
    classes::Class(ClassCode::Form, "Form", classes::kForm),
    classes::Class(ClassCode::Menu, "Menu", classes::kMenu),
    classes::Class(ClassCode::Line, "Line", classes::kLine),
    classes::Class(ClassCode::Image, "Image", classes::kImage),
    classes::Class(ClassCode::External, "External", classes::kExternal),
}};

// The most properties any one class has.
inline constexpr size_t kMostProperties = [] {
  size_t most = 0;
  for (const ClassInfo& c : kClasses) most = c.properties.size() > most ? c.properties.size() : most;
  return most;
}();

// Declared and never defined: code that the compiler must evaluate fails to
// compile where it reaches one of these, and the error names the cause.
void NoClassOfThatCode();
void NoPropertyOfThatName();

namespace classes {

// For code that the compiler evaluates (PropertyId, and tables made from the
// class tables): a class or a name that the tables do not have fails to
// compile.
constexpr const ClassInfo& Find(ClassCode cls) {
  for (const ClassInfo& c : kClasses)
    if (c.code == cls) return c;
  NoClassOfThatCode();
  return kClasses[0];
}

constexpr uint8_t IdOf(const ClassInfo& cls, std::string_view name) {
  for (const PropertySpec& p : cls.properties)
    if (p.name == name) return p.id;
  NoPropertyOfThatName();
  return 0;
}

}  // namespace classes

// The id of the class's property of that name, when the program is compiled;
// a name that the class's table does not have fails to compile.
consteval uint8_t PropertyId(ClassCode cls, std::string_view name) {
  return classes::IdOf(classes::Find(cls), name);
}

// The class of a stored class byte, in one step; nullptr for a byte that is
// no class.
const ClassInfo* FindClass(uint8_t byte);

// The class's properties in ascending id order; empty for an unknown class.
std::span<const PropertySpec> PropertyTable(ClassCode cls);
const PropertySpec* FindProperty(ClassCode cls, uint8_t id);
const PropertySpec* FindProperty(ClassCode cls, std::string_view name);

// "Label", "Frame", ... "External"; nullopt for a byte that is no class.
std::optional<std::string_view> ClassName(ClassCode cls);
std::optional<ClassCode> ClassFromName(std::string_view name);

// The id of the property that carries a control-array member's index, if
// the class has one.
std::optional<uint8_t> IndexPropertyId(ClassCode cls);
// The id of the tab-order position, if the class has one.
std::optional<uint8_t> TabIndexPropertyId(ClassCode cls);
// The id of the position, if the class has one.
std::optional<uint8_t> PositionPropertyId(ClassCode cls);
// The id of a menu entry's has-sub-entries flag.
uint8_t HasSubEntriesPropertyId();

// "Boolean", "Position", ... for messages.
std::string_view EncodingName(Encoding encoding);
// Whether the value holds the alternative that the encoding decodes to.
bool HoldsEncoding(const Value& value, Encoding encoding);

}  // namespace lukora::description
