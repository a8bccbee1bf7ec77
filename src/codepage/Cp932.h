#pragma once
// Code page 932 (Shift-JIS as the system code page) to and from UTF-16,
// through iconv.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lukora::codepage {

// nullopt when the bytes are not valid code page 932; *badOffset then gets
// the offset of the first byte that could not be decoded.
std::optional<std::u16string> DecodeCp932(std::string_view bytes, size_t* badOffset = nullptr);

// As DecodeCp932, but a byte sequence that cannot be decoded becomes U+FFFD
// and decoding goes on. Zero bytes become characters of code 0.
std::u16string DecodeCp932Lossy(std::string_view bytes);

// nullopt when a character has no code page 932 form; *badIndex then gets
// the index of the first such UTF-16 unit. Never substitutes '?'.
std::optional<std::string> EncodeCp932(std::u16string_view text, size_t* badIndex = nullptr);

// A character of a text as a person would name it: one that code page 932
// cannot hold, say.
struct Character {
  size_t position = 0;     // counted in characters from 0: a surrogate pair is one
  char32_t codePoint = 0;  // a lone surrogate stands as itself
  // "character 1 (U+1F600)"
  std::string Describe() const;
  friend bool operator==(const Character&, const Character&) = default;
};

// The character that begins at UTF-16 unit `index` of the text.
Character CharacterAt(std::u16string_view text, size_t index);

// As above; *bad then names the first character with no code page 932 form.
std::optional<std::string> EncodeCp932(std::u16string_view text, Character* bad);

}  // namespace lukora::codepage
