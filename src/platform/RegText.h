#pragma once
// The characters of a registry file: the byte order mark tells UTF-16LE
// from UTF-8, and the text is split into lines.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/RegFile.h"

namespace lukora::platform {

// The file's lines without their ends (LF or CR LF), or the line where the
// bytes are not valid in the file's encoding.
std::variant<std::vector<std::u16string>, RegFileError> DecodeRegLines(std::string_view bytes);

}  // namespace lukora::platform
