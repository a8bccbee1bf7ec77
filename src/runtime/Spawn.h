#pragma once
// Starting a program as a process of its own.
#include <sys/types.h>

#include <string>
#include <vector>

namespace lukora::files {

// Executes the file at path directly (no shell), with arguments (argv[0]
// is path), in a new session, detached: the caller never has to reap it.
// Returns its process id once the program is running; an exec that fails is
// reported here, as FileError naming function, not left to the child.
pid_t SpawnDetached(const std::string& path, const std::vector<std::string>& arguments, const char* function);

}  // namespace lukora::files
