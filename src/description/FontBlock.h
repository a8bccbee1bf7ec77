#pragma once
// The persisted form of the standard font object, as the description and
// the external controls' data store it: uint8 version, uint16 character set,
// uint8 style flags, uint16 weight, uint32 size in 1/10000 point, uint8 byte
// count of the name, then the name in code page 932 without a terminator.
#include <optional>
#include <string>
#include <string_view>

#include "description/ByteReader.h"
#include "description/ByteWriter.h"
#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

// Reads one FontBlock into `font`. On a fault (too few bytes, a version
// other than 1, style bits other than italic, underline and strikeout, a
// name that is not code page 932 in its standard form) the reader keeps the
// error and the font is incomplete.
void ReadFontBlock(ByteReader& reader, Font& font);
Font ReadFontBlock(ByteReader& reader);

// Appends the FontBlock of the font. Fails, writing nothing, for what
// reading would refuse, and when the name has no code page 932 form or is
// longer than 255 bytes in it; the error's offset is where the block would
// have started (the style's for style flags).
Result<void> WriteFontBlock(ByteWriter& writer, const Font& font);

// A short text: a one-byte count, then the text in code page 932, as the
// font block keeps its name and the title label its caption. `what` names
// it in errors ("font name: expected ..."); `count` names its count.
void ReadShortText(ByteReader& reader, std::string_view count, std::string_view what, Text& out);
// The text's bytes, or an error at `offset` when it has no code page 932
// form or is longer than 255 bytes in it.
Result<std::string> EncodeShortText(const Text& text, std::string_view what, size_t offset);
void WriteShortText(ByteWriter& writer, std::string_view encoded);

}  // namespace lukora::description
