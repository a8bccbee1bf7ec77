#pragma once
// The characters of a registry file, a line at a time: the byte order mark
// tells UTF-16LE from UTF-8. Only the line being read is decoded, so that a
// large file is not held twice.
#include <optional>
#include <string>
#include <string_view>

#include "platform/RegFile.h"

namespace lukora::platform {

class RegLines {
public:
  // The bytes must outlive the reader.
  explicit RegLines(std::string_view bytes);
  // A reader of the same file that starts at the line at offset, in the
  // encoding the first reader found.
  RegLines(std::string_view bytes, size_t offset, bool utf16)
      : bytes_(bytes), pos_(offset), utf16_(utf16) {}

  // The next line without its end (LF or CR LF) into line; false at the end
  // of the file or at bytes that are not valid in the file's encoding (see
  // Error). A file that ends in a line end has no empty line after it; an
  // empty file has no line at all.
  bool Next(std::u16string& line);
  // The 1-based number of the line last read (0 before the first).
  size_t LineNumber() const { return lineNumber_; }
  // The offset of the line last read.
  size_t LineOffset() const { return lineOffset_; }
  bool Utf16() const { return utf16_; }
  // Why reading stopped short of the end, if it did.
  const std::optional<RegFileError>& Error() const { return error_; }

private:
  bool NextUtf8(std::u16string& line);
  bool NextUtf16(std::u16string& line);
  void Fail(size_t line, std::string message);

  std::string_view bytes_;  // the whole file
  size_t pos_ = 0;          // offset in bytes_ of the next line
  bool utf16_ = false;
  size_t lineNumber_ = 0;
  size_t lineOffset_ = 0;
  std::optional<RegFileError> error_;
};

}  // namespace lukora::platform
