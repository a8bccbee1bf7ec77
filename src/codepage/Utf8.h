#pragma once
// UTF-8 to and from UTF-16: the one place that knows how each is formed.
// Well formed means no overlong UTF-8 form, no surrogate code in UTF-8,
// nothing above U+10FFFF, and no lone surrogate in UTF-16. The strict forms
// refuse what is not, saying where; the lossy ones put U+FFFD in its place
// (one for each byte that starts no well-formed UTF-8 sequence, one for each
// lone surrogate) and go on.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lukora::codepage {

struct CodePoint {
  char32_t value = 0;
  size_t length = 0;  // bytes (UTF-8) or units (UTF-16)
};

// The code point at text[at], a surrogate pair taken whole; nullopt for a
// lone surrogate.
std::optional<CodePoint> NextUtf16(std::u16string_view text, size_t at);

// nullopt for bytes that are not UTF-8, with *badOffset where the first
// sequence that is not well formed starts.
std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes, size_t* badOffset = nullptr);
std::u16string Utf8ToUtf16Lossy(std::string_view bytes);

// nullopt for a lone surrogate, with *badIndex its index.
std::optional<std::string> Utf16ToUtf8(std::u16string_view text, size_t* badIndex = nullptr);
std::string Utf16ToUtf8Lossy(std::u16string_view text);

}  // namespace lukora::codepage
