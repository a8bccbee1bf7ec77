/*
 * Reads a whole regular file up to kMaxFileSize, and replaces a file by writing a temporary beside
 * it and renaming that over the target. Each failure becomes an Error naming the action, the path
 * and either strerror's text or the file kind found.
 */
#include "description/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "files/Descriptor.h"
#include "files/RegularFile.h"

namespace lukora::description {
namespace fs = std::filesystem;
namespace {

std::string Reason(int error) { return std::strerror(error); }

Error Failure(std::string_view doing, const fs::path& path, const std::string& why) {
  return Error{.message = std::string(doing) + " " + path.string() + ": " + why};
}

std::string NotRegular(mode_t mode) {
  return std::string("not a regular file (") + files::FileKindOf(mode) + ")";
}

}  // namespace

Result<std::vector<uint8_t>> ReadFileBytes(const fs::path& path) {
  constexpr std::string_view kDoing = "cannot read";
  std::vector<uint8_t> bytes;
  // Only the size and file-kind faults get their own message; the open, status and read faults
  // fall through to the saved error number.
  const files::FileRead read = files::ReadRegularFile(path.c_str(), kMaxFileSize, bytes);
  switch (read.fault) {
    case files::FileRead::Fault::None: return bytes;
    case files::FileRead::Fault::NotRegular:
      return Failure(kDoing, path, NotRegular(read.status.st_mode));
    case files::FileRead::Fault::TooLarge:
      return Failure(kDoing, path, "larger than the " + std::to_string(kMaxFileSize) +
                                       " bytes (256 MiB) that are read of a file");
    case files::FileRead::Fault::Open:
    case files::FileRead::Fault::Status:
    case files::FileRead::Fault::Read: break;
  }
  return Failure(kDoing, path, Reason(read.error));
}

Result<void> WriteFileBytes(const fs::path& path, Bytes bytes) {
  struct stat st {};
  // A missing target passes, because stat fails and the file will simply be created.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return Failure("cannot write", path, NotRegular(st.st_mode));

  fs::path temporary = path;
  temporary += ".part";
  constexpr std::string_view kCreating = "cannot create";
  // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO left under the temporary
  // name is refused rather than followed or waited on.
  files::Descriptor fd(::open(temporary.c_str(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                              0666));
  if (fd.get() < 0) return Failure(kCreating, temporary, Reason(errno));
  // A failure once the temporary is ours: its reason (errno, taken first),
  // and the temporary removed.
  const auto abandon = [&](std::string_view doing, const fs::path& what) {
    // errno is saved before unlink, which may overwrite it.
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failure(doing, what, Reason(error));
  };
  if (::fstat(fd.get(), &st) != 0) return abandon(kCreating, temporary);
  // Not one that this call made: left as it is.
  if (!S_ISREG(st.st_mode)) return Failure(kCreating, temporary, NotRegular(st.st_mode));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      // An interrupted write is retried, and a short write continues from `done`.
      if (errno == EINTR) continue;
      return abandon("cannot write", temporary);
    }
    done += static_cast<size_t>(put);
  }
  // Close is checked, since a write error can first show there.
  if (fd.Close() != 0) return abandon("cannot write", temporary);
  // The temporary lies beside the target, so one rename replaces the target.
  if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon("cannot replace", path);
  return {};
}

}  // namespace lukora::description
