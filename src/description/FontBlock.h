#pragma once
// The persisted form of the standard font object, as the description and
// the external controls' data store it: uint8 version, uint16 character set,
// uint8 style flags, uint16 weight, uint32 size in 1/10000 point, uint8 byte
// count of the name, then the name in code page 932 without a terminator.
#include <optional>

#include "description/ByteReader.h"
#include "description/ByteWriter.h"
#include "description/Model.h"
#include "description/Result.h"
#include "description/TextCodec.h"

namespace lukora::description {

// Reads one FontBlock. On a fault (too few bytes, a version other than 1,
// style bits other than italic, underline and strikeout, a name that is not
// code page 932 in its standard form) the reader keeps the error and the
// returned font is incomplete. A reader of many blocks may pass its own
// decoder, whose memo then serves them all.
Font ReadFontBlock(ByteReader& reader, TextDecoder* decoder = nullptr);

// Appends the FontBlock of the font. Fails, writing nothing, for what
// reading would refuse, and when the name has no code page 932 form or is
// longer than 255 bytes in it; the error's offset is where the block would
// have started (the style's for style flags).
std::optional<Error> WriteFontBlock(ByteWriter& writer, const Font& font);

}  // namespace lukora::description
