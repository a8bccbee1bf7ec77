#include "platform/Registry.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/Cp932.h"
#include "platform/RegFile.h"
#include "platform/RegHive.h"

namespace lukora::platform {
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

enum class ReadOutcome { Read, Missing, Failed };

// The file's bytes; a missing file is no error. Any other failure to read
// is reported on standard error.
ReadOutcome ReadFile(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    if (errno == ENOENT) return ReadOutcome::Missing;
    std::fprintf(stderr, "lukora: %s: cannot open the registry file: %s\n", path.c_str(),
                 std::strerror(errno));
    return ReadOutcome::Failed;
  }
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (error != 0) {
    std::fprintf(stderr, "lukora: %s: cannot read the registry file: %s\n", path.c_str(),
                 std::strerror(error));
    return ReadOutcome::Failed;
  }
  return ReadOutcome::Read;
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
      if (!key.localMachine || !hive->Find(key.path)) return ERROR_FILE_NOT_FOUND;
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
    const RegKey* found = hive->Find(key.path);
    if (!found) return ERROR_KEY_DELETED;

    const std::optional<std::u16string> name =
        codepage::DecodeCp932(valueName ? valueName : "");
    if (!name) return ERROR_FILE_NOT_FOUND;
    const auto value = found->values.find(FoldName(*name));
    if (value == found->values.end()) return ERROR_FILE_NOT_FOUND;
    const std::optional<std::string> bytes = DataInCodePage932(value->second);
    if (!bytes) return ERROR_NO_UNICODE_TRANSLATION;
    if (bytes->size() > UINT32_MAX) return ERROR_BADDB;
    const auto needed = static_cast<uint32_t>(bytes->size());

    if (type) *type = value->second.type;
    if (!size) return ERROR_SUCCESS;
    const uint32_t room = *size;
    *size = needed;
    if (!data) return ERROR_SUCCESS;
    if (room < needed) return ERROR_MORE_DATA;
    std::memcpy(data, bytes->data(), needed);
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
  // The hive of the registry file, read at the first call that needs it;
  // null when the file is malformed or cannot be read.
  const RegHive* Hive() {
    if (!loaded_) {
      loaded_ = true;
      hive_ = Load(path_.empty() ? kFixedRegistryFile : path_);
    }
    return hive_ ? &*hive_ : nullptr;
  }

  static std::optional<RegHive> Load(const std::string& path) {
    std::string bytes;
    switch (ReadFile(path, bytes)) {
      case ReadOutcome::Missing: return RegHive();
      case ReadOutcome::Failed: return std::nullopt;
      case ReadOutcome::Read: break;
    }
    auto parsed = ParseRegFile(bytes);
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
