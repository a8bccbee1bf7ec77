/*
 * Splits a registry file into lines, with the byte order mark choosing UTF-16LE or UTF-8. UTF-8
 * lines are decoded one at a time and checked. UTF-16LE lines are put together from byte pairs. A
 * failure records the line and reason, then moves the position to the end, so every later Next
 * returns false. The second constructor resumes at a known key line.
 */
#include "platform/RegText.h"

#include <algorithm>
#include <cstdint>

#include "codepage/Utf8.h"

namespace lukora::platform {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Little-endian pair; the caller keeps offset + 1 inside the bytes.
char16_t UnitAt(std::string_view bytes, size_t offset) {
  return static_cast<char16_t>(static_cast<uint8_t>(bytes[offset]) |
                               (static_cast<uint8_t>(bytes[offset + 1]) << 8));
}

}  // namespace

RegLines::RegLines(std::string_view bytes) : bytes_(bytes) {
  if (bytes_.substr(0, 2) == kUtf16LeMark) {
    utf16_ = true;
    pos_ = 2;
    if ((bytes_.size() - pos_) % 2 != 0) {
      // The error names the last line: the LF units before the stray byte are counted, plus one.
      size_t lines = 1;
      for (size_t i = pos_; i + 1 < bytes_.size(); i += 2)
        if (UnitAt(bytes_, i) == u'\n') ++lines;
      Fail(lines, "the UTF-16LE file ends in half a character (an odd number of bytes, " +
                      std::to_string(bytes_.size()) + ")");
    }
  } else if (bytes_.substr(0, 2) == kUtf16BeMark) {
    Fail(1, "the file is UTF-16 big-endian; save it as UTF-16LE or UTF-8");
  } else if (bytes_.substr(0, 3) == kUtf8Mark) {
    // Without any mark the file is read as UTF-8 from offset 0.
    pos_ = 3;
  }
}

void RegLines::Fail(size_t line, std::string message) {
  error_ = RegFileError{line, std::move(message)};
  // Moving to the end makes every later Next return false, whether or not a line has been read.
  pos_ = bytes_.size();
}

bool RegLines::Next(std::u16string& line) {
  line.clear();
  if (error_ || pos_ >= bytes_.size()) return false;
  ++lineNumber_;
  // This offset is what index entries record and what the resuming constructor takes.
  lineOffset_ = pos_;
  return utf16_ ? NextUtf16(line) : NextUtf8(line);
}

bool RegLines::NextUtf8(std::u16string& line) {
  const size_t start = pos_;
  size_t end = bytes_.find('\n', start);
  pos_ = end == std::string_view::npos ? bytes_.size() : end + 1;
  if (end == std::string_view::npos) end = bytes_.size();
  std::string_view text = bytes_.substr(start, end - start);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  // A line end is never part of a character, so each line decodes alone.
  size_t bad = 0;
  auto decoded = codepage::Utf8ToUtf16(text, &bad);
  if (!decoded) {
    // bad counts from the start of the line, so start is added to give the offset in the file.
    Fail(lineNumber_, "the file is not valid UTF-8 (byte " + std::to_string(start + bad) +
                          " of the file); save it as UTF-8 or UTF-16LE with a byte order mark");
    return false;
  }
  line = std::move(*decoded);
  return true;
}

bool RegLines::NextUtf16(std::u16string& line) {
  size_t i = pos_;
  for (; i + 1 < bytes_.size(); i += 2) {
    const char16_t unit = UnitAt(bytes_, i);
    if (unit == u'\n') break;
    line.push_back(unit);
  }
  // Steps past the LF unit; a last line with no LF leaves i at or just short of the end, which the
  // clamp turns into the end.
  pos_ = std::min(i + 2, bytes_.size());
  // Only a CR right before the LF, or at the end of the file, is dropped.
  if (!line.empty() && line.back() == u'\r') line.pop_back();
  return true;
}

}  // namespace lukora::platform
