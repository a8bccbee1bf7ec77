#pragma once
// The system registry as the program calls it, in its system-code-page
// forms: texts in and out are code page 932 bytes. HKEY_LOCAL_MACHINE is
// backed by a read-only text file in the registry's export format; see
// RegistryFile() for its path. Every function returns 0 for success and a
// non-zero code for a failure.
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

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM READ_CONTROL = 0x00020000;
inline constexpr REGSAM KEY_READ = 0x00020019;
inline constexpr REGSAM KEY_WRITE = 0x00020006;

inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;
inline constexpr uint32_t REG_MULTI_SZ = 7;

inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
inline constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
inline constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
inline constexpr LSTATUS ERROR_MORE_DATA = 234;

// Opens subKey (code page 932, backslash-separated, any case) below root.
// An access that asks for any right beyond reading fails with
// ERROR_ACCESS_DENIED: the registry is read-only to the program.
LSTATUS RegOpenKeyExA(HKEY root, const char* subKey, uint32_t options, REGSAM access,
                      HKEY* result);
// Reads a value of an opened key: its type and its data. Text data come in
// code page 932 with their terminating zero byte. *size holds the buffer's
// size on entry and the data's size on return; data that do not fit fail
// with ERROR_MORE_DATA.
LSTATUS RegQueryValueExA(HKEY key, const char* valueName, uint32_t* reserved, uint32_t* type,
                         uint8_t* data, uint32_t* size);
LSTATUS RegCloseKey(HKEY key);

// The file that backs HKEY_LOCAL_MACHINE.
std::string RegistryFile();
// Tests point the registry at a file of their own; an empty path restores
// the fixed one. The file is read again at the next open.
void SetRegistryFile(const std::string& path);

}  // namespace lukora::platform
