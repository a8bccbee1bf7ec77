/*
 * Converts between UTF-8 and UTF-16 through one template loop, Convert. Each caller gives it a
 * reader for the input (NextUtf8 or NextUtf16), a writer for the output (AppendUtf16 or
 * AppendUtf8) and a callback for a unit that starts no well-formed code point. The strict forms
 * record where that unit starts and stop. The lossy forms write U+FFFD and step past a single
 * unit, so a bad three-byte run becomes three replacements.
 */
#include "codepage/Utf8.h"

#include <cstdint>

namespace lukora::codepage {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code point whose UTF-8 form starts at bytes[at]; nullopt when no
// well-formed one does.
std::optional<CodePoint> NextUtf8(std::string_view bytes, size_t at) {
  const auto lead = static_cast<uint8_t>(bytes[at]);
  if (lead < 0x80) return CodePoint{lead, 1};
  size_t length = 0;
  char32_t c = 0, least = 0;
  // The lead byte's top bits give the length, and its payload bits start c. least is the smallest
  // value that needs that length, so C0 80, which spells 0 in two bytes, is refused as overlong by
  // the final check.
  if ((lead & 0xE0) == 0xC0) length = 2, c = lead & 0x1Fu, least = 0x80;
  else if ((lead & 0xF0) == 0xE0) length = 3, c = lead & 0x0Fu, least = 0x800;
  else if ((lead & 0xF8) == 0xF0) length = 4, c = lead & 0x07u, least = 0x10000;
  else return std::nullopt;
  // Tested before any continuation byte is read, so a sequence cut short at the end never reads
  // past bytes.
  if (bytes.size() - at < length) return std::nullopt;
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(bytes[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3Fu);
  }
  // A surrogate code written in three bytes, such as ED A0 80, decodes to 0xD800 and is refused
  // here.
  if (c < least || c > 0x10FFFF || IsHighSurrogate(c) || IsLowSurrogate(c)) return std::nullopt;
  return CodePoint{c, length};
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    // For U+1F600, c becomes 0xF600, giving the units 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
    // 0xDE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t c) {
  const auto byte = [&out](char32_t b) { out.push_back(static_cast<char>(static_cast<uint8_t>(b))); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

// Converts unit by unit; `bad` says what becomes of a unit that starts no
// well-formed code point: false stops the conversion there.
template <typename Out, typename In, typename Next, typename Append, typename Bad>
bool Convert(In in, Out& out, Next next, Append append, Bad bad) {
  // For UTF-8 input this is enough, since UTF-16 never needs more units than UTF-8 needs bytes.
  // For UTF-16 input it is only a floor.
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    if (const auto c = next(in, i)) {
      append(out, c->value);
      i += c->length;
    } else {
      // After a replacement only one unit is skipped, so each byte after a bad lead is tried again
      // as a start of its own.
      if (!bad(i)) return false;
      append(out, kReplacement);
      ++i;
    }
  }
  return true;
}

}  // namespace

std::optional<CodePoint> NextUtf16(std::u16string_view text, size_t at) {
  const char32_t c = text[at];
  if (IsHighSurrogate(c) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]))
    return CodePoint{0x10000 + ((c - 0xD800) << 10) + (text[at + 1] - 0xDC00u), 2};
  // A high surrogate at the end or before a non-low unit, and a low surrogate met first, are lone.
  if (IsHighSurrogate(c) || IsLowSurrogate(c)) return std::nullopt;
  return CodePoint{c, 1};
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes, size_t* badOffset) {
  std::u16string out;
  const bool ok = Convert(bytes, out, NextUtf8, AppendUtf16, [&](size_t at) {
    if (badOffset) *badOffset = at;
    return false;
  });
  if (!ok) return std::nullopt;
  return out;
}

std::u16string Utf8ToUtf16Lossy(std::string_view bytes) {
  std::u16string out;
  Convert(bytes, out, NextUtf8, AppendUtf16, [](size_t) { return true; });
  return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view text, size_t* badIndex) {
  std::string out;
  const bool ok = Convert(text, out, NextUtf16, AppendUtf8, [&](size_t at) {
    if (badIndex) *badIndex = at;
    return false;
  });
  if (!ok) return std::nullopt;
  return out;
}

std::string Utf16ToUtf8Lossy(std::u16string_view text) {
  std::string out;
  Convert(text, out, NextUtf16, AppendUtf8, [](size_t) { return true; });
  return out;
}

}  // namespace lukora::codepage
