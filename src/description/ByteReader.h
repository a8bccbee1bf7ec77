#pragma once
// Bounds-checked little-endian reading. Every read goes through Need(), the
// one place that checks bounds. The first error is kept and nothing remains
// after it, so later reads return zeros and a whole record can be read
// before one check.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "description/Hex.h"
#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

class ByteReader {
public:
  // base: the offset of bytes[0] within the whole description, so that
  // errors name offsets in the description even for a nested block.
  explicit ByteReader(Bytes bytes, size_t base = 0) : bytes_(bytes), base_(base) {}

  size_t Offset() const { return base_ + pos_; }  // offset in the description
  size_t Position() const { return pos_; }        // offset within these bytes
  size_t Remaining() const { return pos_ <= bytes_.size() ? bytes_.size() - pos_ : 0; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  bool Failed() const { return error_.has_value(); }
  // The first error; only when Failed().
  const Error& GetError() const { return *error_; }

  // The reads are inline: a description is thousands of small fields.
  uint8_t U8(std::string_view what) {
    if (!Need(1, what)) return 0;
    return bytes_[pos_++];
  }
  uint16_t U16(std::string_view what) {
    if (!Need(2, what)) return 0;
    const auto v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  uint32_t U32(std::string_view what) {
    if (!Need(4, what)) return 0;
    const uint32_t v = uint32_t{bytes_[pos_]} | (uint32_t{bytes_[pos_ + 1]} << 8) |
                       (uint32_t{bytes_[pos_ + 2]} << 16) | (uint32_t{bytes_[pos_ + 3]} << 24);
    pos_ += 4;
    return v;
  }
  int16_t I16(std::string_view what) { return static_cast<int16_t>(U16(what)); }
  int32_t I32(std::string_view what) { return static_cast<int32_t>(U32(what)); }
  // A view of the next n bytes.
  Bytes Take(size_t n, std::string_view what) {
    if (!Need(n, what)) return {};
    Bytes v = bytes_.subspan(pos_, n);
    pos_ += n;
    return v;
  }
  // A text of `units` UTF-16LE units, into `out`.
  void Utf16(size_t units, std::string_view what, Text& out) {
    const Bytes b = Take(units * 2, what);
    out.resize(b.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = static_cast<char16_t>(b[2 * i] | (b[2 * i + 1] << 8));
  }
  Text Utf16(size_t units, std::string_view what) {
    Text text;
    Utf16(units, what, text);
    return text;
  }
  // A view of all the bytes ahead, without moving.
  Bytes Ahead() const { return bytes_.subspan(pos_); }
  // Peeks without moving; nullopt at the end.
  std::optional<uint8_t> PeekU8() const {
    if (Remaining() < 1) return std::nullopt;
    return bytes_[pos_];
  }
  std::optional<uint16_t> PeekU16() const {
    if (Remaining() < 2) return std::nullopt;
    return static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
  }

  // Reads the bytes and checks they equal the expected ones.
  void Expect(Bytes expected, std::string_view what);
  void ExpectU8(uint8_t expected, std::string_view what) {
    const size_t at = Offset();
    const uint8_t got = U8(what);
    if (got != expected && !error_) Mismatch(at, expected, got, what);
  }
  void ExpectU16(uint16_t expected, std::string_view what) {
    const size_t at = Offset();
    const uint16_t got = U16(what);
    if (got != expected && !error_) Mismatch(at, expected, got, what);
  }
  void ExpectU32(uint32_t expected, std::string_view what) {
    const size_t at = Offset();
    const uint32_t got = U32(what);
    if (got != expected && !error_) Mismatch(at, expected, got, what);
  }

  // Records an error at the given description offset (kept only if it is the
  // first) and leaves nothing to read. Returns false, for
  // `return reader.Fail(...)`.
  bool Fail(size_t offset, std::string message);
  bool Fail(std::string message) { return Fail(Offset(), std::move(message)); }
  // Records a fault found within a piece of data that stands at `dataAt`:
  // its offset counts from there, and `prefix` goes before its message.
  bool Fail(size_t dataAt, const Error& fault, std::string_view prefix = {}) {
    return Fail(dataAt + fault.offset.value_or(0), std::string(prefix) + fault.message);
  }

private:
  // The one bounds check; pos_ never passes the end, and stands at it once
  // there is an error.
  bool Need(size_t n, std::string_view what) {
    if (n <= bytes_.size() - pos_) return true;
    return NotEnough(n, what);
  }
  bool NotEnough(size_t n, std::string_view what);
  void Mismatch(size_t at, uint32_t expected, uint32_t got, std::string_view what);

  Bytes bytes_;
  size_t base_ = 0;
  size_t pos_ = 0;
  std::optional<Error> error_;
};

}  // namespace lukora::description
