#pragma once
// Little-endian writing into a growing buffer, with size words that are
// filled in once what they count has been written.
#include <cstdint>
#include <string_view>
#include <vector>

#include "description/Model.h"

namespace lukora::description {

class ByteWriter {
public:
  size_t Size() const { return out_.size(); }
  const std::vector<uint8_t>& Data() const { return out_; }
  std::vector<uint8_t> Take() { return std::move(out_); }
  void Reserve(size_t n) { out_.reserve(n); }

  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Append(Bytes bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  void Append(std::string_view bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  // The text in UTF-16LE, without a count.
  void Utf16(std::u16string_view text) {
    for (char16_t c : text) U16(static_cast<uint16_t>(c));
  }

  // Reserves a uint32 to be filled later; returns its offset.
  size_t PlaceholderU32() {
    const size_t at = out_.size();
    U32(0);
    return at;
  }
  void PatchU32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }

private:
  std::vector<uint8_t> out_;
};

}  // namespace lukora::description
