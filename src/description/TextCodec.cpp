#include "description/TextCodec.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "description/ByteReader.h"
#include "platform/Cp932.h"

namespace lukora::description {
namespace {

// ASCII and half-width katakana are one byte each and map one to one, the
// same as iconv's code page 932 maps them.
constexpr char16_t kKatakanaFirst = 0xFF61, kKatakanaLast = 0xFF9F;
constexpr uint8_t kKatakanaByteFirst = 0xA1, kKatakanaByteLast = 0xDF;

bool IsSingleByte(uint8_t b) {
  return b < 0x80 || (b >= kKatakanaByteFirst && b <= kKatakanaByteLast);
}

char16_t FromSingleByte(uint8_t b) {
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

// Through iconv, and back again to check the form.
std::optional<DataFault> DecodeSlow(Bytes bytes, Text& out) {
  size_t bad = 0;
  auto text = codepage::DecodeCp932(AsChars(bytes), &bad);
  if (!text)
    return DataFault{bad, "expected a text in code page 932, found byte " + Hex(bytes[bad]) +
                              " that does not begin a character"};
  // Some characters have two codes (the NEC and IBM extensions); writing
  // picks one, so only that one reads back the same.
  const auto again = codepage::EncodeCp932(*text);
  if (!again || !std::equal(again->begin(), again->end(), AsChars(bytes).begin(),
                            AsChars(bytes).end())) {
    size_t at = 0;
    if (again)
      while (at < again->size() && at < bytes.size() &&
             static_cast<uint8_t>((*again)[at]) == bytes[at])
        ++at;
    return DataFault{at, "expected a text in code page 932's standard form, found a character "
                         "that is written with other bytes"};
  }
  out.assign(*text);
  return std::nullopt;
}

}  // namespace

std::optional<DataFault> detail::DecodeBeyondAscii(Bytes bytes, Text& out) {
  if (std::all_of(bytes.begin(), bytes.end(), IsSingleByte)) {
    out.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = FromSingleByte(bytes[i]);
    return std::nullopt;
  }
  struct Known {
    std::string bytes;
    Text text;
  };
  constexpr size_t kMaxKnown = 512;
  thread_local std::vector<Known> known;
  const std::string_view key = AsChars(bytes);
  for (const Known& k : known)
    if (k.bytes == key) {
      out = k.text;
      return std::nullopt;
    }
  if (auto fault = DecodeSlow(bytes, out)) return fault;
  if (known.size() == kMaxKnown) known.clear();
  known.push_back({std::string(key), out});
  return std::nullopt;
}

std::optional<std::string> EncodeText(const Text& text, size_t* badIndex) {
  if (std::all_of(text.begin(), text.end(), IsSingleByteChar)) {
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(ToSingleByte(text[i]));
    return out;
  }
  return codepage::EncodeCp932(text, badIndex);
}

}  // namespace lukora::description
