#pragma once
// The keys and values of HKEY_LOCAL_MACHINE as read from the registry file.
// Key paths and value names are kept in folded form (see FoldName), so
// that lookups ignore case.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lukora::platform {

struct RegValue {
  uint32_t type = 0;
  // Texts (IsTextType) as UTF-16 units, with their terminating zero(s);
  // raw bytes for every other type.
  std::u16string text;
  std::string bytes;
};

bool IsTextType(uint32_t type);

// The value's data as RegQueryValueExA hands them out: texts in code page
// 932, other data as they are. nullopt when a text has a character that
// code page 932 cannot represent.
std::optional<std::string> DataInCodePage932(const RegValue& value);

// A name as compared: upper case, so that "Software" and "SOFTWARE" match.
std::u16string FoldName(std::u16string_view name);

struct RegKey {
  std::map<std::u16string, RegValue> values;  // by folded name; "" is the default value
};

class RegHive {
public:
  RegHive();  // holds the root key, with no values

  // The key at a folded path ("" is the root, parts joined by '\'), or
  // null when there is none.
  const RegKey* Find(const std::u16string& path) const;
  // Adds the key at the given path (any case) and every key above it.
  RegKey& Add(const std::vector<std::u16string>& parts);
  const std::map<std::u16string, RegKey>& Keys() const { return keys_; }

private:
  std::map<std::u16string, RegKey> keys_;  // by folded path
};

}  // namespace lukora::platform
