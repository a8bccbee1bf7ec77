#pragma once
// Every file that formc and the window source read or write goes through
// here: only regular files are read or replaced (never a folder, a FIFO or
// a device, and a FIFO is never waited on), up to a size limit, and every
// failure names the path and the system's reason.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

// The largest file read: far above any window's description or picture,
// far below what would exhaust memory.
inline constexpr size_t kMaxFileSize = size_t{256} << 20;

// The bytes of a regular file. Errors: "cannot read <path>: Is a directory",
// "cannot read <path>: not a regular file (a FIFO)", "cannot read <path>:
// larger than the 268435456 bytes (256 MiB) that are read of a file".
Result<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path);

// Writes through a temporary file beside the target ("<path>.part"), then
// renames it over the target, so that a failed write leaves no
// half-written file. A target that exists and is no regular file is
// refused before anything is written.
Result<void> WriteFileBytes(const std::filesystem::path& path, Bytes bytes);

}  // namespace lukora::description
