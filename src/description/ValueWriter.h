#pragma once
// Encodes one property value by its encoding (ClassTables.h), in two steps:
// Prepare checks that the value can be stored and converts its texts to code
// page 932; Emit then writes it and cannot fail.
#include <string>
#include <vector>

#include "description/ByteWriter.h"
#include "description/ClassTables.h"
#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

struct PreparedValue {
  std::vector<std::string> texts;  // code page 932: the text, the list entries; the font block
};

// Done when the value can be stored; otherwise an error saying what is
// wrong with it (no place, no offset: the writer adds the record's place).
// The value must hold the alternative of its encoding (HoldsEncoding).
Result<void> PrepareValue(Encoding encoding, const Value& value, PreparedValue& prepared);

void EmitValue(ByteWriter& writer, Encoding encoding, const Value& value,
               const PreparedValue& prepared);

}  // namespace lukora::description
