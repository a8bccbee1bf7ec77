#include "description/ByteReader.h"

#include <cstdio>

namespace lukora::description {

std::string Hex(uint64_t value) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(value));
  return buf;
}

std::string Error::ToString() const { return "at offset " + Hex(offset) + ": " + message; }

bool ByteReader::Fail(size_t offset, std::string message) {
  if (!error_) error_ = Error{std::move(message), offset};
  return false;
}

bool ByteReader::Need(size_t n, std::string_view what) {
  if (error_) return false;
  if (n > Remaining()) {
    Fail("expected " + std::string(what) + " (" + std::to_string(n) + " bytes), but only " +
         std::to_string(Remaining()) + " remain");
    pos_ = bytes_.size();
    return false;
  }
  return true;
}

uint8_t ByteReader::U8(std::string_view what) {
  if (!Need(1, what)) return 0;
  return bytes_[pos_++];
}

uint16_t ByteReader::U16(std::string_view what) {
  if (!Need(2, what)) return 0;
  const auto v = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

uint32_t ByteReader::U32(std::string_view what) {
  if (!Need(4, what)) return 0;
  const uint32_t v = uint32_t{bytes_[pos_]} | (uint32_t{bytes_[pos_ + 1]} << 8) |
                     (uint32_t{bytes_[pos_ + 2]} << 16) | (uint32_t{bytes_[pos_ + 3]} << 24);
  pos_ += 4;
  return v;
}

Bytes ByteReader::Take(size_t n, std::string_view what) {
  if (!Need(n, what)) return {};
  Bytes v = bytes_.subspan(pos_, n);
  pos_ += n;
  return v;
}

std::optional<uint8_t> ByteReader::PeekU8() const {
  if (error_ || Remaining() < 1) return std::nullopt;
  return bytes_[pos_];
}

std::optional<uint16_t> ByteReader::PeekU16() const {
  if (error_ || Remaining() < 2) return std::nullopt;
  return static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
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

void ByteReader::ExpectU8(uint8_t expected, std::string_view what) {
  const size_t at = Offset();
  const uint8_t got = U8(what);
  if (!error_ && got != expected)
    Fail(at, "expected " + std::string(what) + " " + Hex(expected) + ", found " + Hex(got));
}

void ByteReader::ExpectU16(uint16_t expected, std::string_view what) {
  const size_t at = Offset();
  const uint16_t got = U16(what);
  if (!error_ && got != expected)
    Fail(at, "expected " + std::string(what) + " " + Hex(expected) + ", found " + Hex(got));
}

void ByteReader::ExpectU32(uint32_t expected, std::string_view what) {
  const size_t at = Offset();
  const uint32_t got = U32(what);
  if (!error_ && got != expected)
    Fail(at, "expected " + std::string(what) + " " + Hex(expected) + ", found " + Hex(got));
}

}  // namespace lukora::description
