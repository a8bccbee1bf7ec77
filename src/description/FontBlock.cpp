/*
 * Reads and writes a font block: a version byte, a two-byte charset, a style byte, a two-byte
 * weight and a four-byte size, then the name as a one-byte count and its bytes. Reading goes
 * through a ByteReader that records failures, and writing checks the version, style and name
 * before any byte is put down.
 */
#include "description/FontBlock.h"

#include "description/Format.h"
#include "description/TextCodec.h"

namespace lukora::description {

void ReadFontBlock(ByteReader& reader, Font& font) {
  reader.ExpectU8(format::kFontVersion, "font version");
  font.version = format::kFontVersion;
  font.charset = reader.U16("font character set");
  const size_t styleAt = reader.Offset();
  font.style = reader.U8("font style flags");
  // Checked only while reading has not failed, and reported at the style byte itself.
  if (!reader.Failed() && (font.style & ~format::kFontStyleMask) != 0)
    reader.Fail(styleAt, "expected font style flags of 0x02 italic, 0x04 underline and 0x08 "
                         "strikeout only, found " + Hex(font.style));
  font.weight = reader.U16("font weight");
  font.size = reader.U32("font size");
  ReadShortText(reader, "font name byte count", "font name", font.name);
}

Font ReadFontBlock(ByteReader& reader) {
  Font font;
  ReadFontBlock(reader, font);
  return font;
}

Result<void> WriteFontBlock(ByteWriter& writer, const Font& font) {
  if (font.version != format::kFontVersion)
    return Error{.message = "font version " + std::to_string(font.version) +
                            ", only version 1 is stored",
                 .offset = writer.Size()};
  // The style byte sits three bytes in, after the version byte and the two charset bytes.
  if ((font.style & ~format::kFontStyleMask) != 0)
    return Error{.message = "font style flags " + Hex(font.style) +
                            ", only 0x02 italic, 0x04 underline and 0x08 strikeout are stored",
                 .offset = writer.Size() + 3};
  // The name is encoded before anything is written, so any failure leaves the writer untouched.
  const auto name = EncodeShortText(font.name, "font name", writer.Size());
  if (!name) return name.error();
  writer.U8(font.version);
  writer.U16(font.charset);
  writer.U8(font.style);
  writer.U16(font.weight);
  writer.U32(font.size);
  WriteShortText(writer, *name);
  return {};
}

void ReadShortText(ByteReader& reader, std::string_view count, std::string_view what, Text& out) {
  const uint8_t length = reader.U8(count);
  const size_t at = reader.Offset();
  // Decoding errors are reported at the text's first byte, prefixed with its name.
  const Bytes bytes = reader.Take(length, what);
  if (reader.Failed()) return;
  if (auto decoded = DecodeText(bytes, out); !decoded)
    reader.Fail(at, decoded.error(), std::string(what) + ": ");
}

Result<std::string> EncodeShortText(const Text& text, std::string_view what, size_t offset) {
  // 0xFF is the most a one-byte count holds.
  return EncodeCountedText(text, 0xFF, what, "its byte count", offset);
}

void WriteShortText(ByteWriter& writer, std::string_view encoded) {
  writer.U8(static_cast<uint8_t>(encoded.size()));
  writer.Append(encoded);
}

}  // namespace lukora::description
