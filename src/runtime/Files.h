#pragma once
// Files and programs, with the program's own path syntax: a backslash (or a
// slash) separates folders, a leading drive letter ("C:") is dropped, a
// leading separator starts at the root, and names match without regard to
// case. Names go to the file system as UTF-8.
#include "runtime/Integer.h"
#include "runtime/Text.h"

namespace lukora {

// The name (without folder) of the first file that matches the path, or the
// empty text. The last name may hold the wildcards * and ?; matches come in
// name order. Attributes 0 leave out folders and hidden files (names that
// start with a dot); 2 adds hidden files, 16 folders; 1 and 4 change nothing;
// other bits raise InvalidArgument. A path the file system rejects (empty, a
// character of code 0, a name longer than NAME_MAX bytes, a folder that
// cannot be read) raises FileError; a folder that does not exist gives "".
Text FindFile(const Text& path, Integer attributes = 0);

// Starts the program that the command line names, directly (never through a
// shell), and returns at once with its task number (its process id). When
// the whole command line names an executable file, that is the program and
// it gets no arguments; otherwise the first blank-separated word is the
// program and the other words its arguments (double quotes keep blanks
// inside a word). The program is found with the path rules above, from the
// current folder when relative; there is no search along PATH. Raises
// FileError when it cannot be started: an empty command line, no such file,
// a folder, not executable, or an exec that fails. Window styles 0-4 and 6
// are accepted (and change nothing here); others raise InvalidArgument. The
// program runs detached, in a session of its own, and leaves no zombie.
double StartProgram(const Text& commandLine, Integer windowStyle = 1);

}  // namespace lukora
