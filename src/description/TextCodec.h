#pragma once
// The description's texts in code page 932, both ways. Texts of plain
// ASCII and half-width katakana convert without iconv; the rest go through
// codepage/Cp932.h. A character with a second code (NEC's row 13, the
// NEC-selected and IBM extensions) reads as its character, and the text
// then keeps the bytes it was read from (Text::ReadFrom), so that reading
// and writing a description keep its bytes; a text made any other way is
// written in the one form that encoding gives.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codepage/Cp932.h"
#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

namespace detail {
inline bool IsAscii(Bytes bytes) {
  for (uint8_t b : bytes)
    if (b >= 0x80) return false;
  return true;
}
Result<void> DecodeBeyondAscii(Bytes bytes, Text& out);
}  // namespace detail

// Decodes the bytes into `out`, a new text; an error at the offset within
// the bytes where they stop being code page 932. ASCII, the common case, is
// itself and takes the short way.
// Texts beyond it repeat, within a window (every control names its font)
// and across loads of it, and iconv's set-up costs far more than a lookup:
// so each thread remembers the texts it has had to give to iconv (a few
// hundred at most), and whether their bytes are the standard form.
inline Result<void> DecodeText(Bytes bytes, Text& out) {
  if (!detail::IsAscii(bytes)) return detail::DecodeBeyondAscii(bytes, out);
  out.assign(bytes.begin(), bytes.end());
  return {};
}
// The same, into a new text at the end of `out`.
inline Result<void> DecodeTextBack(Bytes bytes, List::Entries& out) {
  if (!detail::IsAscii(bytes)) return detail::DecodeBeyondAscii(bytes, out.emplace_back());
  out.emplace_back(bytes.begin(), bytes.end());
  return {};
}

using codepage::Character;

// A character that a text keeps in a second form: the bytes it was read
// from hold another code for it than encoding gives.
struct SecondForm {
  Character character;  // which, by position and code point
  size_t offset = 0;      // where its bytes stand in the text's bytes
  std::string read;       // its bytes as read
  std::string standard;   // its bytes as encoding gives them
  // "character 0 (U+2252) is stored as 87 90, which the standard form writes 81 E0"
  std::string Describe() const;
};

// The first character kept in a second form; nullopt when the text holds
// none (when it would be written as encoding gives it).
std::optional<SecondForm> FindSecondForm(const Text& text);

// The code page 932 bytes of a text: the ones it was read from, while they
// still decode to its characters, else the standard form. nullopt when a
// character has none, with *bad naming it. Never substitutes.
std::optional<std::string> EncodeText(const Text& text, Character* bad = nullptr);

// The same for a field that counts the bytes in at most maxBytes; else an
// error naming the field and the count, at `offset` when there is one:
// "caption: character 1 (U+1F600) has no code page 932 form", "the text:
// 70000 bytes in code page 932, at most 65535 fit its count".
Result<std::string> EncodeCountedText(const Text& text, size_t maxBytes, std::string_view what,
                                      std::string_view count, std::optional<size_t> offset = std::nullopt);

}  // namespace lukora::description
