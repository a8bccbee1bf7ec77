#pragma once
// The registry's export format (.reg), read into a hive of
// HKEY_LOCAL_MACHINE. Accepted: the headers "REGEDIT4" and "Windows
// Registry Editor Version 5.00"; UTF-16LE with a byte order mark, or UTF-8
// with or without one; keys in brackets under HKEY_LOCAL_MACHINE (or HKLM);
// "name"="text" with the escapes \\ and \", @= for the default value,
// dword:, hex:, hex(n): with lists continued by a trailing backslash;
// comments after ';'. Keys under the other roots, key deletions [-...] and
// value deletions "name"=- are read and ignored. In a version 5.00 file the
// bytes of hex(1), hex(2) and hex(7) are UTF-16LE text, in a REGEDIT4 file
// code page 932 text; either way a text value is kept in code page 932, or
// marked untranslatable when it holds a character that code page 932
// cannot.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/RegHive.h"

namespace lukora::platform {

struct RegFileError {
  size_t line = 0;      // 1-based line of the file
  std::string message;  // what was expected and what was found, in UTF-8
};

// The hive that the file's bytes describe, or where and why they are
// malformed. The hive keeps the bytes; the second form takes them over.
std::variant<RegHive, RegFileError> ParseRegFile(std::string_view bytes);
std::variant<RegHive, RegFileError> ParseRegFile(std::string&& bytes);

// For the hive's lookups, in bytes that ParseRegFile took as well formed:
// the parts below the root of the key line at offset, and the values that
// follow that key line up to the next, in the order of the file.
std::vector<std::u16string> RegKeyPartsAt(std::string_view bytes, size_t offset, bool utf16);
void RegValuesAt(std::string_view bytes, size_t offset, bool utf16, bool unicode,
                 const std::function<void(std::u16string foldedName, RegValue value)>& sink);

}  // namespace lukora::platform
