#include "description/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace lukora::description {
namespace fs = std::filesystem;
namespace {

std::string Reason(int error) { return std::strerror(error); }

Error Failure(std::string_view doing, const fs::path& path, const std::string& why) {
  return Error{std::string(doing) + " " + path.string() + ": " + why, 0};
}

// What a file is, for a message that refuses it.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string NotRegular(mode_t mode) { return "not a regular file (" + KindOf(mode) + ")"; }

// Closes the descriptor however the function that opened it ends.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, for the error that close may report.
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

private:
  int fd_;
};

}  // namespace

Result<std::vector<uint8_t>> ReadFileBytes(const fs::path& path) {
  constexpr std::string_view kDoing = "cannot read";
  // Non-blocking, so that opening a FIFO does not wait for a writer; what
  // was opened is checked on the descriptor itself, so nothing can swap
  // the file between the check and the read.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return Failure(kDoing, path, Reason(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Failure(kDoing, path, Reason(errno));
  if (!S_ISREG(st.st_mode)) return Failure(kDoing, path, NotRegular(st.st_mode));
  const auto tooLarge = [&] {
    return Failure(kDoing, path, "larger than the " + std::to_string(kMaxFileSize) +
                                     " bytes (256 MiB) that are read of a file");
  };
  if (static_cast<uint64_t>(st.st_size) > kMaxFileSize) return tooLarge();

  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      // The file may have grown since fstat: read on until its end.
      if (have > kMaxFileSize) return tooLarge();
      bytes.resize(std::min(kMaxFileSize + 1, std::max<size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t got = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failure(kDoing, path, Reason(errno));
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  if (have > kMaxFileSize) return tooLarge();
  bytes.resize(have);
  return bytes;
}

std::optional<Error> WriteFileBytes(const fs::path& path, Bytes bytes) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return Failure("cannot write", path, NotRegular(st.st_mode));

  fs::path temporary = path;
  temporary += ".part";
  constexpr std::string_view kCreating = "cannot create";
  // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO left under the temporary
  // name is refused rather than followed or waited on.
  Descriptor fd(::open(temporary.c_str(),
                       O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                       0666));
  if (fd.get() < 0) return Failure(kCreating, temporary, Reason(errno));
  const auto removeTemporary = [&] { ::unlink(temporary.c_str()); };
  if (::fstat(fd.get(), &st) != 0) {
    const int error = errno;
    removeTemporary();
    return Failure(kCreating, temporary, Reason(error));
  }
  // Not one that this call made: left as it is.
  if (!S_ISREG(st.st_mode)) return Failure(kCreating, temporary, NotRegular(st.st_mode));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      removeTemporary();
      return Failure("cannot write", temporary, Reason(error));
    }
    done += static_cast<size_t>(put);
  }
  if (fd.Close() != 0) {
    const int error = errno;
    removeTemporary();
    return Failure("cannot write", temporary, Reason(error));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;  // the reason of the rename, not of the clean-up
    removeTemporary();
    return Failure("cannot replace", path, Reason(error));
  }
  return std::nullopt;
}

}  // namespace lukora::description
