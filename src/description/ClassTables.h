#pragma once
// One table per class: each PropertyId with its name and its encoding. The
// reader, the writer, the source format and the widget builder all use these
// tables, so that a property is described once.
#include <array>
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
