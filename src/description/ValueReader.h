#pragma once
// Decodes one property value by its encoding (ClassTables.h). Faults are
// kept in the ByteReader with the offset of the offending bytes.
#include <array>

#include "description/ByteReader.h"
#include "description/ClassTables.h"
#include "description/Model.h"

namespace lukora::description {

// Fonts and lists read before, with their bytes. A window repeats them:
// every control names its font, and the favourites boxes of a draw hold the
// same entries. Both encodings say where they end, so a value whose bytes
// stand again at the start of the bytes ahead is that value again: a font
// is copied, a list shares the entries, rather than decoded and checked a
// second time.
//
// The values remembered are the ones in the tree being read, so they must
// not move while it is read: the reader reserves each record's properties
// whole, and a record that moves takes their storage along.
class RepeatedValues {
public:
  // The value whose bytes begin `ahead`, and how many they are; nullptr if
  // there is none.
  const Value* Find(Encoding encoding, Bytes ahead, size_t& size) const;
  void Remember(Encoding encoding, Bytes bytes, const Value& value);

private:
  struct Entry {
    Encoding encoding = Encoding::None;
    Bytes bytes;
    const Value* value = nullptr;
  };
  std::array<Entry, 8> entries_;
  size_t next_ = 0;  // the entry to replace
};

// Reads a value by its encoding and appends it to `out` as property `id`,
// made in place; its texts and lists draw on the memory `out` draws on.
// `out` must have room reserved for it (see RepeatedValues).
Property& ReadProperty(ByteReader& reader, Encoding encoding, uint8_t id, Properties& out,
                       RepeatedValues& repeated);

}  // namespace lukora::description
