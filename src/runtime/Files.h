#pragma once
// Files and programs, with the program's own path syntax: a backslash
// separates folders, and names match without regard to case.
#include "runtime/Integer.h"
#include "runtime/Text.h"

namespace lukora {

// The name (without folder) of the first ordinary file that matches the path,
// or the empty text. Attributes 0 leave out folders and hidden files. A path
// the file system rejects raises FileError.
Text FindFile(const Text& path, Integer attributes = 0);

// Starts the program that the command line names, directly (never through a
// shell), and returns at once with its task number. Raises FileError when it
// cannot be started: an empty command line, no such file, not executable.
double StartProgram(const Text& commandLine, Integer windowStyle = 1);

}  // namespace lukora
