#pragma once
// Decodes one property value by its encoding (ClassTables.h). Faults are
// kept in the ByteReader with the offset of the offending bytes.
#include "description/ByteReader.h"
#include "description/ClassTables.h"
#include "description/Model.h"
#include "description/TextCodec.h"

namespace lukora::description {

// The value goes into `out`, built in place.
void ReadValue(ByteReader& reader, Encoding encoding, TextDecoder& texts, Value& out);

}  // namespace lukora::description
