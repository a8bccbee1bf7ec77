/*
 * Reads a whole regular file into a string or a byte vector. It opens without blocking, checks the
 * descriptor with fstat, and refuses anything that is not a regular file or is over the limit. It
 * then reads the size fstat reported and goes on in 64 KiB chunks to the end of file. Each failure
 * sets a fault, plus errno where a system call failed.
 */
#include "files/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files/Descriptor.h"

namespace lukora::files {
namespace {

// Reads into buffer until it is full or the file ends; the bytes read, or
// -1 with errno.
ssize_t ReadFull(int fd, uint8_t* buffer, size_t size) {
  size_t have = 0;
  while (have < size) {
    const ssize_t got = ::read(fd, buffer + have, size - have);
    if (got < 0) {
      // A read cut short by a signal is retried rather than reported.
      if (errno == EINTR) continue;
      return -1;
    }
    // End of file: a count below size means the file ended early.
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(have);
}

}  // namespace

template <typename Buffer>
FileRead ReadRegularFile(const char* path, uint64_t maxSize, Buffer& bytes) {
  FileRead result;
  const auto fail = [&](FileRead::Fault fault, int error) {
    result.fault = fault;
    result.error = error;
    return result;
  };
  // Descriptor closes fd on every return, the failures included.
  const Descriptor opened(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  const int fd = opened.get();
  if (fd < 0) return fail(FileRead::Fault::Open, errno);
  if (::fstat(fd, &result.status) != 0) return fail(FileRead::Fault::Status, errno);
  if (!S_ISREG(result.status.st_mode)) return fail(FileRead::Fault::NotRegular, 0);
  if (static_cast<uint64_t>(result.status.st_size) > maxSize)
    return fail(FileRead::Fault::TooLarge, 0);

  // The size seen first, then on to the end, which may lie past it (a file
  // still being written), but never past the limit.
  bytes.resize(static_cast<size_t>(result.status.st_size));
  const ssize_t first = ReadFull(fd, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
  if (first < 0) return fail(FileRead::Fault::Read, errno);
  // The file may have shrunk since fstat: st_size 100 but only 60 bytes read leaves 60.
  bytes.resize(static_cast<size_t>(first));
  uint8_t more[65536];
  while (true) {
    const ssize_t got = ReadFull(fd, more, sizeof more);
    if (got < 0) return fail(FileRead::Fault::Read, errno);
    if (got == 0) break;
    // Checked before inserting, so bytes never pass maxSize: with maxSize 100, 90 bytes held and
    // 20 more read, this is TooLarge.
    if (bytes.size() + static_cast<size_t>(got) > maxSize)
      return fail(FileRead::Fault::TooLarge, 0);
    bytes.insert(bytes.end(), more, more + got);
  }
  return result;
}

// The template is defined here, so only these two buffer types link.
template FileRead ReadRegularFile(const char*, uint64_t, std::string&);
template FileRead ReadRegularFile(const char*, uint64_t, std::vector<uint8_t>&);

const char* FileKindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace lukora::files
