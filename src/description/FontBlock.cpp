#include "description/FontBlock.h"

#include <string_view>

#include "platform/Cp932.h"

namespace lukora::description {

Font ReadFontBlock(ByteReader& reader) {
  Font font;
  font.version = reader.U8("font version");
  font.charset = reader.U16("font character set");
  font.style = reader.U8("font style flags");
  font.weight = reader.U16("font weight");
  font.size = reader.U32("font size");
  const uint8_t length = reader.U8("font name byte count");
  const size_t nameAt = reader.Offset();
  const Bytes name = reader.Take(length, "font name");
  if (reader.Failed()) return font;
  size_t bad = 0;
  auto decoded = codepage::DecodeCp932(
      std::string_view(reinterpret_cast<const char*>(name.data()), name.size()), &bad);
  if (!decoded) {
    reader.Fail(nameAt + bad, "expected a font name in code page 932, found byte " +
                                  Hex(name[bad]) + " that is not");
    return font;
  }
  font.name = std::move(*decoded);
  return font;
}

std::optional<Error> WriteFontBlock(ByteWriter& writer, const Font& font) {
  size_t bad = 0;
  const auto name = codepage::EncodeCp932(font.name, &bad);
  if (!name)
    return Error{"font name: character " + std::to_string(bad) + " has no code page 932 form",
                 writer.Size()};
  if (name->size() > 0xFF)
    return Error{"font name: " + std::to_string(name->size()) +
                     " bytes in code page 932, at most 255 fit its byte count",
                 writer.Size()};
  writer.U8(font.version);
  writer.U16(font.charset);
  writer.U8(font.style);
  writer.U16(font.weight);
  writer.U32(font.size);
  writer.U8(static_cast<uint8_t>(name->size()));
  writer.Append(*name);
  return std::nullopt;
}

}  // namespace lukora::description
