#pragma once
// The system registry as the program calls it, in its system-code-page
// forms: texts in and out are code page 932 bytes. HKEY_LOCAL_MACHINE is
// backed by a read-only text file in the registry's export format; see
// RegistryFile() for its path. The other roots are empty. Every function
// returns 0 for success and a non-zero code for a failure.
//
// Key handles are small positive numbers; a closed handle is not handed out
// again, so it stays invalid. The functions may be called from any thread.
#include <cstdint>
#include <string>

namespace lukora::platform {

using HKEY = int32_t;     // a predefined root or an opened key's handle
using REGSAM = uint32_t;  // access rights asked for at open
using LSTATUS = int32_t;

inline constexpr HKEY HKEY_CLASSES_ROOT = static_cast<HKEY>(0x80000000u);
inline constexpr HKEY HKEY_CURRENT_USER = static_cast<HKEY>(0x80000001u);
inline constexpr HKEY HKEY_LOCAL_MACHINE = static_cast<HKEY>(0x80000002u);
inline constexpr HKEY HKEY_USERS = static_cast<HKEY>(0x80000003u);
inline constexpr HKEY HKEY_CURRENT_CONFIG = static_cast<HKEY>(0x80000005u);

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM READ_CONTROL = 0x00020000;
inline constexpr REGSAM KEY_READ = 0x00020019;
inline constexpr REGSAM KEY_WRITE = 0x00020006;
// Not rights: which view of the registry to open. Accepted and ignored.
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;

inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;
inline constexpr uint32_t REG_MULTI_SZ = 7;
inline constexpr uint32_t REG_QWORD = 11;

inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
inline constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
inline constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
inline constexpr LSTATUS ERROR_MORE_DATA = 234;
// The registry file is malformed or cannot be read (see the diagnostic on
// standard error): every open fails with this code.
inline constexpr LSTATUS ERROR_BADDB = 1009;
// The key behind an open handle is gone since the file was read again.
inline constexpr LSTATUS ERROR_KEY_DELETED = 1018;
// A text value holds a character that code page 932 cannot represent.
inline constexpr LSTATUS ERROR_NO_UNICODE_TRANSLATION = 1113;

// Opens subKey (code page 932, backslash-separated, any case) below root,
// which is a predefined root or an open key; a null or empty subKey opens
// root itself. options must be 0. An access that asks for any right beyond
// KEY_READ fails with ERROR_ACCESS_DENIED: the registry is read-only to the
// program. *result gets the new handle, or 0 when the open fails.
LSTATUS RegOpenKeyExA(HKEY root, const char* subKey, uint32_t options, REGSAM access,
                      HKEY* result);
// Reads a value of an open key (which needs KEY_QUERY_VALUE): its type and
// its data. A null or empty valueName reads the key's default value;
// reserved must be null. Text data (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ)
// come in code page 932 with their terminating zero byte; a list of texts
// ends with one more zero. *size holds the buffer's size on entry and the
// data's size on return; data that do not fit fail with ERROR_MORE_DATA and
// leave the buffer untouched. A null data pointer asks for the size only.
LSTATUS RegQueryValueExA(HKEY key, const char* valueName, uint32_t* reserved, uint32_t* type,
                         uint8_t* data, uint32_t* size);
// Closes an open key. Closing a predefined root does nothing and succeeds.
LSTATUS RegCloseKey(HKEY key);

// The most bytes the registry file may hold: a larger file fails every
// open with ERROR_BADDB. The keys the program reads take a few lines; a full
// export of a machine's registry is hundreds of megabytes.
inline constexpr uint64_t kMaxRegistryFileSize = 64 * 1024 * 1024;

// The file that backs HKEY_LOCAL_MACHINE: /etc/lukora/registry.reg unless
// SetRegistryFile chose another. A missing file is an empty registry. Only
// a regular file is read: a folder, FIFO or device there fails every open
// with ERROR_BADDB, with the reason on standard error. Each open and query
// sees the file as it is now: it is read again when the file at the path
// is another one or its size or modification time changed, and the copy
// read before is used otherwise.
std::string RegistryFile();
// Tests point the registry at a file of their own; an empty path restores
// the fixed one.
void SetRegistryFile(const std::string& path);

}  // namespace lukora::platform
