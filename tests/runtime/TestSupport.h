#pragma once
// Small helpers for the runtime's tests.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/RuntimeError.h"
#include "../support/TempFolder.h"

namespace lukora::test {

// The kind of run-time error that f raises, or nullopt when it returns.
template <typename F>
std::optional<ErrorKind> RaisedKind(F&& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.Kind();
  }
  return std::nullopt;
}

// A path of this file system in the program's own syntax: drive letter,
// backslashes, and every letter in upper case.
inline std::string ProgramSyntax(const std::filesystem::path& path) {
  std::string s = "C:" + path.string();
  for (char& c : s) {
    if (c == '/') c = '\\';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace lukora::test
