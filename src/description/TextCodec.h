#pragma once
// The description's texts in code page 932, both ways. Texts of plain
// ASCII and half-width katakana convert without iconv; the rest go through
// platform/Cp932.h. A text is accepted only in the one form that writing it
// gives back, so that reading and writing a description keep its bytes.
#include <optional>
#include <string>
#include <vector>

#include "description/Model.h"

namespace lukora::description {

// Decodes the description's texts. Texts repeat, within a window (every
// control names its font) and across loads of it, and iconv's set-up costs
// far more than a lookup: so each thread remembers the texts it has had to
// give to iconv (a few hundred at most).
class TextDecoder {
public:
  struct Fault {
    size_t offset = 0;  // within the text's bytes
    std::string message;
  };
  // Fails when the bytes are not code page 932 in its standard form.
  // ASCII, the common case, is itself and takes the short way.
  bool DecodeInto(Bytes bytes, Text& out, Fault& fault) {
    if (!IsAscii(bytes)) return DecodeBeyondAscii(bytes, out, fault);
    out = Text(bytes.begin(), bytes.end());
    return true;
  }
  // Decodes into a new text at the end of `out`.
  bool DecodeBack(Bytes bytes, std::vector<Text>& out, Fault& fault) {
    if (!IsAscii(bytes)) return DecodeBeyondAscii(bytes, out.emplace_back(), fault);
    out.emplace_back(bytes.begin(), bytes.end());
    return true;
  }
  std::optional<Text> Decode(Bytes bytes, Fault& fault) {
    Text text;
    if (!DecodeInto(bytes, text, fault)) return std::nullopt;
    return text;
  }

private:
  static bool IsAscii(Bytes bytes) {
    for (uint8_t b : bytes)
      if (b >= 0x80) return false;
    return true;
  }
  bool DecodeBeyondAscii(Bytes bytes, Text& out, Fault& fault);
};

// The code page 932 bytes of a text; nullopt when a character has none,
// with *badIndex the index of that UTF-16 unit. Never substitutes.
std::optional<std::string> EncodeText(const Text& text, size_t* badIndex = nullptr);

}  // namespace lukora::description
