#pragma once
// The description's texts in code page 932, both ways. Texts of plain
// ASCII and half-width katakana convert without iconv; the rest go through
// platform/Cp932.h. A text is accepted only in the one form that writing it
// gives back, so that reading and writing a description keep its bytes.
#include <optional>
#include <string>
#include <vector>

#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

namespace detail {
inline bool IsAscii(Bytes bytes) {
  for (uint8_t b : bytes)
    if (b >= 0x80) return false;
  return true;
}
std::optional<DataFault> DecodeBeyondAscii(Bytes bytes, Text& out);
}  // namespace detail

// Decodes the bytes into `out`; a fault when they are not code page 932 in
// its standard form. ASCII, the common case, is itself and takes the short
// way. Texts beyond it repeat, within a window (every control names its
// font) and across loads of it, and iconv's set-up costs far more than a
// lookup: so each thread remembers the texts it has had to give to iconv
// (a few hundred at most).
inline std::optional<DataFault> DecodeText(Bytes bytes, Text& out) {
  if (!detail::IsAscii(bytes)) return detail::DecodeBeyondAscii(bytes, out);
  out.assign(bytes.begin(), bytes.end());
  return std::nullopt;
}
// The same, into a new text at the end of `out`.
inline std::optional<DataFault> DecodeTextBack(Bytes bytes, std::pmr::vector<Text>& out) {
  if (!detail::IsAscii(bytes)) return detail::DecodeBeyondAscii(bytes, out.emplace_back());
  out.emplace_back(bytes.begin(), bytes.end());
  return std::nullopt;
}

// The code page 932 bytes of a text; nullopt when a character has none,
// with *badIndex the index of that UTF-16 unit. Never substitutes.
std::optional<std::string> EncodeText(const Text& text, size_t* badIndex = nullptr);

}  // namespace lukora::description
