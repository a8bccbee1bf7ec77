#pragma once
// The keys and values of HKEY_LOCAL_MACHINE as read from the registry file.
// Key paths and value names are compared in folded form (see FoldName), so
// that lookups ignore case.
//
// The hive keeps the file's bytes, checked whole when it was read, and an
// index of its keys: for each key a hash of its folded path and where its
// line stands. A lookup reads the key's few lines again. So the hive takes
// little more memory than the file itself, however many keys and values
// the file holds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lukora::platform {

struct RegValue {
  uint32_t type = 0;
  // A text (IsTextType) with a character that code page 932 cannot hold:
  // it has no data to hand out.
  bool untranslatable = false;
  // Texts in code page 932 with their terminating zero(s); raw bytes for
  // every other type.
  std::string data;
};

bool IsTextType(uint32_t type);

// A text value of the given type from its UTF-16 units, which are given
// their terminating zero (and a list of texts its final one) if they lack
// it.
RegValue TextValue(uint32_t type, std::u16string units);

// A name as compared: upper case, so that "Software" and "SOFTWARE" match.
std::u16string FoldName(std::u16string_view name);

// A hash of a folded key path, built a part at a time: Add(part) for each
// part from the root down gives the hash of the path so far.
class RegPathHash {
public:
  void Add(std::u16string_view foldedPart);
  uint64_t Value() const { return hash_; }

private:
  uint64_t hash_ = 14695981039346656037ull;
  bool first_ = true;
};

struct RegNamedValue {
  std::u16string name;  // folded; "" is the default value
  RegValue value;
};

struct RegKey {
  std::vector<RegNamedValue> values;  // by folded name, once each

  // The value of that folded name, or null.
  const RegValue* Find(std::u16string_view name) const;
};

struct RegKeyEntry {
  std::u16string path;  // folded
  RegKey key;
};

// Where the registry file names a key: on the line at `line`, whose first
// `depth` parts below the root are the key's path. A key named only as the
// parent of another has no section; a key line has one, its values on the
// lines that follow up to the next key line.
struct RegKeyIndexEntry {
  uint64_t hash = 0;  // RegPathHash of the folded path
  uint64_t line = 0;  // offset of the key line in the file
  uint32_t depth = 0;
  bool section = false;
};

class RegHive {
public:
  RegHive();  // an empty registry: the root key, with no values
  // The parser's result: the checked bytes of a file, how they are
  // encoded, and the index of their keys in the order of the file.
  RegHive(std::string bytes, bool utf16, bool unicode, std::vector<RegKeyIndexEntry> index);

  bool HasKey(std::u16string_view path) const;
  // The key at a folded path ("" is the root, parts joined by '\') with its
  // values, or nullopt when there is none.
  std::optional<RegKey> Find(std::u16string_view path) const;
  // Every key with its values, by folded path: the whole hive built out,
  // for checks.
  std::vector<RegKeyEntry> Keys() const;

private:
  // The index entries of the key at the path, in the order of the file.
  std::vector<const RegKeyIndexEntry*> EntriesOf(std::u16string_view path) const;
  std::u16string PathAt(const RegKeyIndexEntry& entry) const;
  void ValuesOf(const std::vector<const RegKeyIndexEntry*>& entries, RegKey& key) const;

  std::string bytes_;
  bool utf16_ = false;    // UTF-16LE (else UTF-8)
  bool unicode_ = true;   // a version 5.00 file (else REGEDIT4)
  std::vector<RegKeyIndexEntry> index_;  // by hash, then in the order of the file
};

}  // namespace lukora::platform
