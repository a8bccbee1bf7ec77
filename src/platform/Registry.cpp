#include "platform/Registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "codepage/Cp932.h"
#include "files/RegularFile.h"
#include "platform/RegFile.h"
#include "platform/RegHive.h"

namespace lukora::platform {
using files::FileKindOf;
using files::FileRead;
using files::ReadRegularFile;

namespace {

constexpr const char* kFixedRegistryFile = "/etc/lukora/registry.reg";
constexpr REGSAM kAllowedAccess = KEY_READ | KEY_WOW64_64KEY | KEY_WOW64_32KEY;

bool IsRoot(HKEY key) {
  return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE ||
         key == HKEY_USERS || key == HKEY_CURRENT_CONFIG;
}

struct OpenKey {
  bool localMachine = false;  // else a key of an empty root
  std::u16string path;        // folded; "" for the root itself
  REGSAM access = 0;
};

// Which file stood at the path, and as it was when read: a file changed in
// any of these is read again.
struct FileStamp {
  bool present = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  static FileStamp Of(const struct stat& st) {
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
  }
  bool operator==(const FileStamp& o) const {
    return present == o.present && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

// The stamp of what stands at the path now, without opening it; a path
// that cannot be looked at gets the stamp of a missing file, and the read
// that follows says why.
FileStamp StampAt(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return FileStamp{};
  return FileStamp::Of(st);
}

enum class ReadOutcome { Read, Missing, Failed };

// The bytes of the regular file at the path and its stamp; a missing file
// is no error. Anything else that is not a readable regular file of at most
// kMaxRegistryFileSize bytes fails, with the reason on standard error. The
// open never waits: a FIFO without a writer is refused, not waited for.
ReadOutcome ReadFile(const std::string& path, std::string& bytes, FileStamp& stamp) {
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "lukora: %s: %s\n", path.c_str(), why.c_str());
    return ReadOutcome::Failed;
  };
  const FileRead read = ReadRegularFile(path.c_str(), kMaxRegistryFileSize, bytes);
  // A file that could not be opened or looked at keeps the stamp of what
  // stands at the path, so that it is tried again only once that changes.
  const bool opened = read.fault != FileRead::Fault::Open && read.fault != FileRead::Fault::Status;
  stamp = opened ? FileStamp::Of(read.status) : StampAt(path);
  switch (read.fault) {
    case FileRead::Fault::None: return ReadOutcome::Read;
    case FileRead::Fault::Open:
      if (read.error == ENOENT) return ReadOutcome::Missing;
      return fail(std::string("cannot open the registry file: ") + std::strerror(read.error));
    case FileRead::Fault::Status:
    case FileRead::Fault::Read:
      return fail(std::string("cannot read the registry file: ") + std::strerror(read.error));
    case FileRead::Fault::NotRegular:
      return fail(std::string("cannot read the registry file: it is ") +
                  FileKindOf(read.status.st_mode) + ", not a regular file");
    case FileRead::Fault::TooLarge: break;
  }
  return fail("the registry file is larger than " +
              std::to_string(kMaxRegistryFileSize / (1024 * 1024)) + " MiB (" +
              std::to_string(kMaxRegistryFileSize) + " bytes), the most Lukora reads");
}

class Registry {
public:
  LSTATUS Open(HKEY parent, const char* subKey, uint32_t options, REGSAM access, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = 0;
    std::lock_guard lock(mutex_);
    OpenKey key;
    if (IsRoot(parent)) {
      key.localMachine = parent == HKEY_LOCAL_MACHINE;
    } else {
      const auto it = handles_.find(parent);
      if (it == handles_.end()) return ERROR_INVALID_HANDLE;
      key.path = it->second.path;
      key.localMachine = it->second.localMachine;
    }
    if (options != 0) return ERROR_INVALID_PARAMETER;
    if ((access & ~kAllowedAccess) != 0) return ERROR_ACCESS_DENIED;
    const RegHive* hive = Hive();
    if (!hive) return ERROR_BADDB;

    if (subKey && *subKey) {
      const std::optional<std::u16string> name = codepage::DecodeCp932(subKey);
      if (!name) return ERROR_FILE_NOT_FOUND;
      const std::u16string folded = FoldName(*name);
      for (size_t start = 0;;) {
        const size_t end = std::min(folded.find(u'\\', start), folded.size());
        if (end == start) return ERROR_FILE_NOT_FOUND;  // an empty name: "a\\b", "\a"
        if (!key.path.empty()) key.path += u'\\';
        key.path.append(folded, start, end - start);
        if (end == folded.size()) break;
        start = end + 1;
      }
      if (!key.localMachine || !hive->HasKey(key.path)) return ERROR_FILE_NOT_FOUND;
    }
    key.access = access;
    *result = NewHandle();
    handles_.emplace(*result, std::move(key));
    return ERROR_SUCCESS;
  }

  LSTATUS Query(HKEY handle, const char* valueName, uint32_t* reserved, uint32_t* type,
                uint8_t* data, uint32_t* size) {
    std::lock_guard lock(mutex_);
    OpenKey key{handle == HKEY_LOCAL_MACHINE, u"", KEY_READ};
    if (!IsRoot(handle)) {
      const auto it = handles_.find(handle);
      if (it == handles_.end()) return ERROR_INVALID_HANDLE;
      key = it->second;
    }
    if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
    if ((key.access & KEY_QUERY_VALUE) == 0) return ERROR_ACCESS_DENIED;
    const RegHive* hive = Hive();
    if (!hive) return ERROR_BADDB;
    if (!key.localMachine) return ERROR_FILE_NOT_FOUND;
    // One lookup of the key serves both checks: each reads its lines again.
    const std::optional<RegKey> found = hive->Find(key.path);
    if (!found) return ERROR_KEY_DELETED;

    const std::optional<std::u16string> name =
        codepage::DecodeCp932(valueName ? valueName : "");
    if (!name) return ERROR_FILE_NOT_FOUND;
    const RegValue* value = found->Find(FoldName(*name));
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (value->untranslatable) return ERROR_NO_UNICODE_TRANSLATION;
    const std::string& bytes = value->data;
    if (bytes.size() > UINT32_MAX) return ERROR_BADDB;
    const auto needed = static_cast<uint32_t>(bytes.size());

    if (type) *type = value->type;
    if (!size) return ERROR_SUCCESS;
    const uint32_t room = *size;
    *size = needed;
    if (!data) return ERROR_SUCCESS;
    if (room < needed) return ERROR_MORE_DATA;
    std::memcpy(data, bytes.data(), needed);
    return ERROR_SUCCESS;
  }

  LSTATUS Close(HKEY handle) {
    std::lock_guard lock(mutex_);
    if (IsRoot(handle)) return ERROR_SUCCESS;
    return handles_.erase(handle) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
  }

  std::string File() {
    std::lock_guard lock(mutex_);
    return path_.empty() ? kFixedRegistryFile : path_;
  }

  void SetFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    path_ = path;
    loaded_ = false;
    hive_.reset();
  }

private:
  // The hive of the registry file as it is now: read again when what stands
  // at the path changed since it was last read, else the copy kept. Null
  // when the file is malformed or cannot be read.
  const RegHive* Hive() {
    const std::string path = path_.empty() ? kFixedRegistryFile : path_;
    if (!loaded_ || !(StampAt(path) == stamp_)) {
      loaded_ = true;
      hive_.reset();  // let go of the old copy before the new one is built
      hive_ = Load(path, stamp_);
    }
    return hive_ ? &*hive_ : nullptr;
  }

  static std::optional<RegHive> Load(const std::string& path, FileStamp& stamp) {
    std::string bytes;
    stamp = FileStamp{};
    switch (ReadFile(path, bytes, stamp)) {
      case ReadOutcome::Missing: return RegHive();
      case ReadOutcome::Failed: return std::nullopt;
      case ReadOutcome::Read: break;
    }
    auto parsed = ParseRegFile(std::move(bytes));
    if (auto* error = std::get_if<RegFileError>(&parsed)) {
      std::fprintf(stderr, "lukora: %s:%zu: %s\n", path.c_str(), error->line,
                   error->message.c_str());
      return std::nullopt;
    }
    return std::move(std::get<RegHive>(parsed));
  }

  // Handles count up from 1 and are not handed out again (short of two
  // billion opens), so that a closed handle cannot come to name another key.
  HKEY NewHandle() {
    do {
      next_ = next_ >= INT32_MAX ? 1 : next_ + 1;
    } while (handles_.count(next_) != 0);
    return next_;
  }

  std::mutex mutex_;
  std::string path_;  // empty: the fixed file
  bool loaded_ = false;
  FileStamp stamp_;  // of the file that hive_ was read from
  std::optional<RegHive> hive_;
  std::map<HKEY, OpenKey> handles_;
  HKEY next_ = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

LSTATUS RegOpenKeyExA(HKEY root, const char* subKey, uint32_t options, REGSAM access,
                      HKEY* result) {
  return TheRegistry().Open(root, subKey, options, access, result);
}

LSTATUS RegQueryValueExA(HKEY key, const char* valueName, uint32_t* reserved, uint32_t* type,
                         uint8_t* data, uint32_t* size) {
  return TheRegistry().Query(key, valueName, reserved, type, data, size);
}

LSTATUS RegCloseKey(HKEY key) { return TheRegistry().Close(key); }

std::string RegistryFile() { return TheRegistry().File(); }

void SetRegistryFile(const std::string& path) { TheRegistry().SetFile(path); }

}  // namespace lukora::platform
