#include "codepage/Cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "codepage/Utf8.h"

namespace lukora::codepage {
namespace {

// An iconv conversion descriptor. iconv_t is not thread-safe, so each thread
// keeps its own pair (see Decoder() and Encoder()); opening one costs more
// than converting a short text.
class Converter {
public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in to out. Returns the number of input bytes consumed before
  // the first sequence that could not be converted (in.size() on success).
  size_t Convert(const char* in, size_t inSize, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    char* inPtr = const_cast<char*>(in);
    size_t inLeft = inSize;
    std::vector<char> buffer(inSize * 4 + 16);
    while (true) {
      char* outPtr = buffer.data();
      size_t outLeft = buffer.size();
      const size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer.data(), buffer.size() - outLeft);
      if (r != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) continue;
      return inSize - inLeft;  // EILSEQ or EINVAL: stop at the bad sequence
    }
    return inSize;
  }

private:
  iconv_t cd_;
};

std::u16string FromUtf16Le(const std::string& bytes) {
  std::u16string out(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return out;
}

Converter& Decoder() {
  thread_local Converter c("UTF-16LE", "CP932");
  return c;
}

Converter& Encoder() {
  thread_local Converter c("CP932", "UTF-16LE");
  return c;
}

}  // namespace

std::optional<std::u16string> DecodeCp932(std::string_view bytes, size_t* badOffset) {
  std::string utf16;
  const size_t done = Decoder().Convert(bytes.data(), bytes.size(), utf16);
  if (done != bytes.size()) {
    if (badOffset) *badOffset = done;
    return std::nullopt;
  }
  return FromUtf16Le(utf16);
}

std::u16string DecodeCp932Lossy(std::string_view bytes) {
  std::u16string out;
  size_t pos = 0;
  while (pos < bytes.size()) {
    std::string utf16;
    const size_t done = Decoder().Convert(bytes.data() + pos, bytes.size() - pos, utf16);
    out += FromUtf16Le(utf16);
    pos += done;
    if (pos < bytes.size()) {
      out += u'\uFFFD';
      ++pos;
    }
  }
  return out;
}

std::optional<std::string> EncodeCp932(std::u16string_view text, size_t* badIndex) {
  // ASCII, the common case, is its own code page 932 form: no iconv needed.
  if (std::all_of(text.begin(), text.end(), [](char16_t ch) { return ch < 0x80; }))
    return std::string(text.begin(), text.end());
  std::string utf16le;
  utf16le.reserve(text.size() * 2);
  for (char16_t ch : text) {
    utf16le.push_back(static_cast<char>(ch & 0xFF));
    utf16le.push_back(static_cast<char>(ch >> 8));
  }
  std::string out;
  const size_t done = Encoder().Convert(utf16le.data(), utf16le.size(), out);
  if (done != utf16le.size()) {
    if (badIndex) *badIndex = done / 2;
    return std::nullopt;
  }
  return out;
}

std::string Character::Describe() const {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
  return "character " + std::to_string(position) + " (" + code + ")";
}

Character CharacterAt(std::u16string_view text, size_t index) {
  // A lone surrogate counts as a character of its own, and stands as itself.
  const auto units = [&](size_t at) {
    const std::optional<CodePoint> c = NextUtf16(text, at);
    return c ? *c : CodePoint{text[at], 1};
  };
  Character found;
  for (size_t i = 0; i < index && i < text.size(); i += units(i).length) ++found.position;
  if (index < text.size()) found.codePoint = units(index).value;
  return found;
}

std::optional<std::string> EncodeCp932(std::u16string_view text, Character* bad) {
  size_t index = 0;
  auto bytes = EncodeCp932(text, &index);
  if (!bytes && bad) *bad = CharacterAt(text, index);
  return bytes;
}

}  // namespace lukora::codepage
