#pragma once
// Reading a whole regular file, for every layer that reads one: the open
// never waits (a FIFO without a writer is refused, not waited for), what
// was opened is checked on the descriptor itself (so nothing can swap the
// file between the check and the read), and no more than a limit is read,
// however the file grows meanwhile. Callers word their own messages.
#include <sys/stat.h>

#include <cstdint>

namespace lukora::files {

struct FileRead {
  enum class Fault {
    None,        // the bytes are the file's
    Open,        // open failed: error
    Status,      // fstat failed: error
    NotRegular,  // a folder, FIFO, device or socket: status says which
    TooLarge,    // more than the limit
    Read,        // read failed: error
  };
  Fault fault = Fault::None;
  int error = 0;       // errno, for Open, Status and Read
  struct stat status{};  // of the file opened, from Status on
};

// The bytes of the regular file at path into bytes (a std::string or a
// std::vector<uint8_t>), up to maxSize of them.
template <typename Buffer>
FileRead ReadRegularFile(const char* path, uint64_t maxSize, Buffer& bytes);

// What a file is, for a message that refuses it: "a folder", "a FIFO",
// "a character device", "a block device", "a socket", else "not a regular
// file".
const char* FileKindOf(mode_t mode);

}  // namespace lukora::files
