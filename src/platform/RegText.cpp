#include "platform/RegText.h"

#include <algorithm>
#include <cstdint>

#include "platform/Utf8.h"

namespace lukora::platform {
namespace {

size_t LineAt(std::string_view bytes, size_t offset) {
  return 1 + static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
}

RegFileError BadUtf8(std::string_view bytes, size_t offset) {
  return {LineAt(bytes, offset), "the file is not valid UTF-8 (byte " + std::to_string(offset) +
                                     " of the file); save it as UTF-8 or UTF-16LE with a byte "
                                     "order mark"};
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::variant<std::vector<std::u16string>, RegFileError> DecodeRegLines(std::string_view bytes) {
  std::u16string text;
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    bytes.remove_prefix(2);
    text.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                           (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    if (bytes.size() % 2 != 0)
      return RegFileError{1 + static_cast<size_t>(std::count(text.begin(), text.end(), u'\n')),
                          "the UTF-16LE file ends in half a character (an odd number of bytes)"};
  } else if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
    return RegFileError{1, "the file is UTF-16 big-endian; save it as UTF-16LE or UTF-8"};
  } else {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    size_t bad = 0;
    auto decoded = codepage::Utf8ToUtf16(bytes, &bad);
    if (!decoded) return BadUtf8(bytes, bad);
    text = std::move(*decoded);
  }
  return SplitLines(text);
}

}  // namespace lukora::platform
