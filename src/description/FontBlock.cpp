#include "description/FontBlock.h"

#include "description/Format.h"

namespace lukora::description {

Font ReadFontBlock(ByteReader& reader, TextDecoder* decoder) {
  Font font;
  reader.ExpectU8(format::kFontVersion, "font version");
  font.charset = reader.U16("font character set");
  const size_t styleAt = reader.Offset();
  font.style = reader.U8("font style flags");
  if (!reader.Failed() && (font.style & ~format::kFontStyleMask) != 0)
    reader.Fail(styleAt, "expected font style flags of 0x02 italic, 0x04 underline and 0x08 "
                         "strikeout only, found " + Hex(font.style));
  font.weight = reader.U16("font weight");
  font.size = reader.U32("font size");
  const uint8_t length = reader.U8("font name byte count");
  const size_t nameAt = reader.Offset();
  const Bytes name = reader.Take(length, "font name");
  if (reader.Failed()) return font;
  TextDecoder own;
  TextDecoder::Fault fault;
  auto decoded = (decoder ? decoder : &own)->Decode(name, fault);
  if (!decoded) {
    reader.Fail(nameAt + fault.offset, "font name: " + fault.message);
    return font;
  }
  font.name = std::move(*decoded);
  return font;
}

std::optional<Error> WriteFontBlock(ByteWriter& writer, const Font& font) {
  if (font.version != format::kFontVersion)
    return Error{"font version " + std::to_string(font.version) + ", only version 1 is stored",
                 writer.Size()};
  if ((font.style & ~format::kFontStyleMask) != 0)
    return Error{"font style flags " + Hex(font.style) +
                     ", only 0x02 italic, 0x04 underline and 0x08 strikeout are stored",
                 writer.Size() + 3};
  size_t bad = 0;
  const auto name = EncodeText(font.name, &bad);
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
