#pragma once
// Paths in the program's syntax, found on this file system: a backslash or
// a slash separates folders, a leading drive letter ("C:") is dropped, a
// leading separator starts at the root, and every name is looked up without
// regard to case.
#include <optional>
#include <string>
#include <vector>

#include "runtime/Text.h"

namespace lukora::files {

// A path taken apart; the names are UTF-8.
struct ProgramPath {
  bool absolute = false;             // from the root, else from the current folder
  std::vector<std::string> folders;  // "." and ".." are kept as they stand
  std::string name;                  // the last name; empty after a trailing separator
};

// Raises FileError, naming the function, for a path that the file system
// rejects: a character of code 0, a lone surrogate, or a name longer than
// NAME_MAX bytes.
ProgramPath ParseProgramPath(TextView path, const char* function);

// The folders of the path, each found without regard to case (the exact
// name first when it exists), as a path for this file system; nullopt when
// one of them does not exist. Other failures raise FileError.
std::optional<std::string> ResolveFolders(const ProgramPath& path, const char* function);

// The names in folder that match name without regard to case (or, with
// wildcards, match it as a pattern): the exact name alone when it exists,
// else the matching names in a fixed order (case-folded, then by bytes).
// Nothing for a folder that does not exist; other failures raise FileError.
std::vector<std::string> FindEntries(const std::string& folder, const std::string& name, bool wildcards,
                                     const char* function);

std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace lukora::files
