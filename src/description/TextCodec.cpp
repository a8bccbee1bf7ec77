/*
 * Decodes and encodes code page 932 texts, keeping a text's read bytes when encoding would not
 * give them back. Decoding takes a fast path when every byte is ASCII or half-width katakana, and
 * otherwise goes through codepage with a small cache for each thread, marking the Text with its
 * bytes when they are not the standard form. EncodeText prefers those bytes while the text is
 * unchanged, and FindSecondForm finds the first character whose kept bytes differ from the
 * standard ones, so that the source can refuse to write it.
 */
#include "description/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "description/ByteReader.h"

namespace lukora::description {
namespace {

// ASCII and half-width katakana are one byte each and map one to one, the
// same as iconv's code page 932 maps them.
constexpr char16_t kKatakanaFirst = 0xFF61, kKatakanaLast = 0xFF9F;
// The same offset maps both ways: byte 0xA1 is U+FF61 and byte 0xDF is U+FF9F.
constexpr uint8_t kKatakanaByteFirst = 0xA1, kKatakanaByteLast = 0xDF;

bool IsSingleByte(uint8_t b) {
  return b < 0x80 || (b >= kKatakanaByteFirst && b <= kKatakanaByteLast);
}

char16_t FromSingleByte(uint8_t b) {
  // Byte 0xB1 gives U+FF61 + 0x10 = U+FF71.
  return b < 0x80 ? char16_t{b} : static_cast<char16_t>(kKatakanaFirst + (b - kKatakanaByteFirst));
}

bool IsSingleByteChar(char16_t c) { return c < 0x80 || (c >= kKatakanaFirst && c <= kKatakanaLast); }

uint8_t ToSingleByte(char16_t c) {
  return c < 0x80 ? static_cast<uint8_t>(c)
                  : static_cast<uint8_t>(kKatakanaByteFirst + (c - kKatakanaFirst));
}

std::string_view AsChars(Bytes bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Through iconv. *standard tells whether encoding the text gives these
// bytes back: some characters have two or three codes, and encoding picks
// one.
Result<void> DecodeSlow(Bytes bytes, std::u16string& out, bool& standard) {
  size_t bad = 0;
  auto text = codepage::DecodeCp932(AsChars(bytes), &bad);
  if (!text)
    return Error{.message = "expected a text in code page 932, found byte " + Hex(bytes[bad]) +
                            " that does not begin a character",
                 .offset = bad};
  const auto again = codepage::EncodeCp932(*text);
  // Standard only if encoding succeeds and gives exactly the bytes read.
  standard = again && *again == AsChars(bytes);
  out = std::move(*text);
  return {};
}

}  // namespace

Result<void> detail::DecodeBeyondAscii(Bytes bytes, Text& out) {
  // Cleared first, so a fast or standard decode keeps no bytes left from before.
  out.SetReadFrom({});
  // These bytes map one to one and encode straight back, so no read bytes need keeping; empty
  // input gives an empty text.
  if (std::all_of(bytes.begin(), bytes.end(), IsSingleByte)) {
    out.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = FromSingleByte(bytes[i]);
    return {};
  }
  struct Known {
    std::string bytes;
    std::u16string text;
    bool standard = true;
  };
  // Up to 512 distinct byte strings for each thread, searched in order and emptied all at once
  // when full; thread_local needs no lock.
  constexpr size_t kMaxKnown = 512;
  thread_local std::vector<Known> known;
  const std::string_view key = AsChars(bytes);
  const Known* found = nullptr;
  for (const Known& k : known)
    if (k.bytes == key) {
      found = &k;
      break;
    }
  if (!found) {
    Known k{std::string(key), {}, true};
    // A failed decode is given back and never cached.
    if (auto decoded = DecodeSlow(bytes, k.text, k.standard); !decoded) return decoded;
    if (known.size() == kMaxKnown) known.clear();
    // The list is cleared before emplace_back, so found points into the list as it now stands.
    found = &known.emplace_back(std::move(k));
  }
  out.assign(found->text);
  // Only a text whose bytes re-encode differently keeps them, and it keeps the caller's bytes, not
  // the cache's copy.
  if (!found->standard) out.SetReadFrom(bytes);
  return {};
}

std::string SecondForm::Describe() const {
  // Two-digit upper-case hex with single spaces: bytes 0x8F and 0x41 give "8F 41".
  auto hex = [](const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
      char digits[4];
      std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(static_cast<uint8_t>(c)));
      out += (out.empty() ? "" : " ") + std::string(digits);
    }
    return out;
  };
  return character.Describe() + " is stored as " + hex(read) +
         (standard.empty() ? ", which encoding does not give back"
                           : ", which the standard form writes " + hex(standard));
}

std::optional<SecondForm> FindSecondForm(const Text& text) {
  // A text without read bytes is always written in the standard form.
  if (text.ReadFrom().empty()) return std::nullopt;
  const auto written = EncodeText(text);
  Character bad;
  const auto standard = codepage::EncodeCp932(text, &bad);
  // Nothing to report when EncodeText fails or gives the standard bytes.
  if (!written || (standard && *standard == *written)) return std::nullopt;
  // Code page 932 is one byte a character, or two after a lead byte; each
  // of its characters is one UTF-16 unit.
  auto length = [](std::string_view bytes, size_t at) -> size_t {
    const auto b = static_cast<uint8_t>(bytes[at]);
    // Lead bytes 0x81–0x9F and 0xE0–0xFC take two bytes, except as the last byte.
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return lead && at + 1 < bytes.size() ? 2 : 1;
  };
  const std::string_view have = *written;
  const std::string_view want = standard ? std::string_view(*standard) : std::string_view();
  size_t at = 0, wantAt = 0;
  // Walks the characters and both byte strings in step, and stops at the first character whose
  // bytes differ.
  for (size_t i = 0; i < text.size() && at < have.size(); ++i) {
    const size_t n = length(have, at);
    if (!standard) {  // the first character that encoding cannot give
      // With no standard form, the report is the character that encoding could not give, at its
      // byte offset, with no bytes to compare.
      if (i == bad.position) return SecondForm{bad, at, std::string(have.substr(at, n)), ""};
    } else {
      const size_t m = wantAt < want.size() ? length(want, wantAt) : 0;
      if (have.substr(at, n) != want.substr(wantAt, m))
        return SecondForm{codepage::CharacterAt(text, i), at, std::string(have.substr(at, n)),
                          std::string(want.substr(wantAt, m))};
      wantAt += m;
    }
    at += n;
  }
  return std::nullopt;
}

std::optional<std::string> EncodeText(const Text& text, Character* bad) {
  // The read bytes count only while they still decode to the current text; once the text is
  // edited, it is encoded afresh.
  if (const Bytes read = text.ReadFrom(); !read.empty()) {
    // The bytes read, while the text still holds what they say.
    const auto decoded = codepage::DecodeCp932(AsChars(read));
    if (decoded && std::u16string_view(*decoded) == std::u16string_view(text))
      return std::string(AsChars(read));
  }
  // The inverse of the decoder's fast path, by the same one-to-one map.
  if (std::all_of(text.begin(), text.end(), IsSingleByteChar)) {
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(ToSingleByte(text[i]));
    return out;
  }
  return codepage::EncodeCp932(text, bad);
}

Result<std::string> EncodeCountedText(const Text& text, size_t maxBytes, std::string_view what,
                                      std::string_view count, std::optional<size_t> offset) {
  Character bad;
  auto bytes = EncodeText(text, &bad);
  if (!bytes)
    return Error{.message = std::string(what) + ": " + bad.Describe() + " has no code page 932 form",
                 .offset = offset};
  if (bytes->size() > maxBytes)
    return Error{.message = std::string(what) + ": " + std::to_string(bytes->size()) +
                            " bytes in code page 932, at most " + std::to_string(maxBytes) + " fit " +
                            std::string(count),
                 .offset = offset};
  return std::move(*bytes);
}

}  // namespace lukora::description
