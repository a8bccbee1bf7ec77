/*
 * The out-of-line error paths of ByteReader. Each builds a message naming what was expected and
 * passes it to Fail. Fail keeps only the first error and moves pos_ to the end, so every later
 * read finds nothing.
 */
#include "description/ByteReader.h"

namespace lukora::description {

bool ByteReader::Fail(size_t offset, std::string message) {
  if (!error_) error_ = Error{.message = std::move(message), .offset = offset};
  pos_ = bytes_.size();
  return false;
}

bool ByteReader::NotEnough(size_t n, std::string_view what) {
  // After an error, pos_ is at the end and every read comes here; this skips building a message
  // that Fail would discard.
  if (error_) return false;
  return Fail("expected " + std::string(what) + " (" + std::to_string(n) + " bytes), but only " +
              std::to_string(Remaining()) + " remain");
}

void ByteReader::Expect(Bytes expected, std::string_view what) {
  const size_t at = Offset();
  Bytes got = Take(expected.size(), what);
  if (error_) return;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (got[i] != expected[i]) {
      Fail(at + i, "expected " + std::string(what) + ": byte " + Hex(expected[i]) + ", found " +
                       Hex(got[i]));
      return;
    }
  }
}

void ByteReader::Mismatch(size_t at, uint32_t expected, uint32_t got, std::string_view what) {
  Fail(at, "expected " + std::string(what) + " " + Hex(expected) + ", found " + Hex(got));
}

}  // namespace lukora::description
