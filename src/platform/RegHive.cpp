/*
 * Upper-cases names for case-blind comparison, converts text values to code page 932, and finds
 * keys by reading the file's bytes again through a hash index. The constructor sorts the index
 * once. A lookup hashes the requested path and walks the run of entries with that hash, rebuilding
 * each entry's path with RegKeyPartsAt to drop collisions. It then gathers values with RegValuesAt
 * from every entry that has a section, keeping one value per folded name.
 */
#include "platform/RegHive.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

#include "codepage/Cp932.h"
#include "platform/RegFile.h"
#include "platform/Registry.h"

namespace lukora::platform {
namespace {

// Case mapping of the C.UTF-8 locale, whatever locale the process runs in.
// Without that locale only ASCII letters are folded.
locale_t CaseLocale() {
  // Built once, on first use; if neither locale can be made it stays null and Upper leaves
  // non-ASCII units unchanged.
  static const locale_t locale = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return locale;
}

char16_t Upper(char16_t ch) {
  if (ch < 0x80) return (ch >= u'a' && ch <= u'z') ? static_cast<char16_t>(ch - 0x20) : ch;
  if (ch >= 0xD800 && ch <= 0xDFFF) return ch;  // half of a pair: no case
  const locale_t locale = CaseLocale();
  if (!locale) return ch;
  const wint_t upper = towupper_l(static_cast<wint_t>(ch), locale);
  // An upper case that lies beyond one UTF-16 unit cannot replace the unit, so the character keeps
  // its own case.
  return upper <= 0xFFFF ? static_cast<char16_t>(upper) : ch;
}

bool ByHash(const RegKeyIndexEntry& a, const RegKeyIndexEntry& b) {
  // Ties are broken by file offset, so that after sorting the entries of one path keep the order
  // of the file, which ValuesOf relies on.
  return a.hash != b.hash ? a.hash < b.hash : a.line < b.line;
}

}  // namespace

bool IsTextType(uint32_t type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

RegValue TextValue(uint32_t type, std::u16string units) {
  // "ab" becomes "ab\0"; for a list, "a\0b\0" then gains a second zero at the next step, giving
  // "a\0b\0\0".
  if (units.empty() || units.back() != u'\0') units.push_back(u'\0');
  if (type == REG_MULTI_SZ && units.size() >= 2 && units[units.size() - 2] != u'\0')
    units.push_back(u'\0');
  RegValue value;
  value.type = type;
  if (std::optional<std::string> data = codepage::EncodeCp932(units))
    value.data = std::move(*data);
  else
    value.untranslatable = true;
  return value;
}

std::u16string FoldName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& ch : folded) ch = Upper(ch);
  return folded;
}

void RegPathHash::Add(std::u16string_view foldedPart) {
  // FNV-1a over the UTF-16 units of the path, parts joined by '\'.
  auto mix = [this](char16_t unit) {
    // Each 16-bit unit is mixed in whole, not byte by byte.
    hash_ = (hash_ ^ static_cast<uint64_t>(unit)) * 1099511628211ull;
  };
  // The separator goes before every part but the first, so Add("A") then Add("B") hashes the units
  // of "A\B".
  if (!first_) mix(u'\\');
  first_ = false;
  for (char16_t unit : foldedPart) mix(unit);
}

const RegValue* RegKey::Find(std::u16string_view name) const {
  // Binary search, so values must already be sorted by name, as ValuesOf leaves them.
  const auto it = std::lower_bound(values.begin(), values.end(), name,
                                   [](const RegNamedValue& v, std::u16string_view n) { return v.name < n; });
  return it != values.end() && it->name == name ? &it->value : nullptr;
}

RegHive::RegHive() = default;

RegHive::RegHive(std::string bytes, bool utf16, bool unicode, std::vector<RegKeyIndexEntry> index)
    : bytes_(std::move(bytes)), utf16_(utf16), unicode_(unicode), index_(std::move(index)) {
  // Sorted once here so that EntriesOf can binary search by hash.
  std::sort(index_.begin(), index_.end(), ByHash);
  index_.shrink_to_fit();
}

std::u16string RegHive::PathAt(const RegKeyIndexEntry& entry) const {
  const std::vector<std::u16string> parts = RegKeyPartsAt(bytes_, entry.line, utf16_);
  std::u16string path;
  // Only the first depth parts count: an entry of depth 1 on the line of A\B names the key A.
  for (size_t i = 0; i < entry.depth && i < parts.size(); ++i) {
    if (i > 0) path += u'\\';
    path += FoldName(parts[i]);
  }
  return path;
}

std::vector<const RegKeyIndexEntry*> RegHive::EntriesOf(std::u16string_view path) const {
  RegPathHash hash;
  // The empty path adds no part and keeps the hash's initial value.
  if (!path.empty()) {
    for (size_t start = 0;;) {
      const size_t end = std::min(path.find(u'\\', start), path.size());
      hash.Add(path.substr(start, end - start));
      if (end == path.size()) break;
      start = end + 1;
    }
  }
  RegKeyIndexEntry probe;
  probe.hash = hash.Value();
  // Offset 0 makes the probe sort before every entry of its hash, so lower_bound lands on the
  // first of the run.
  probe.line = 0;
  std::vector<const RegKeyIndexEntry*> entries;
  for (auto it = std::lower_bound(index_.begin(), index_.end(), probe, ByHash);
       it != index_.end() && it->hash == probe.hash; ++it) {
    if (PathAt(*it) == path) entries.push_back(&*it);  // not another path of the same hash
  }
  return entries;
}

bool RegHive::HasKey(std::u16string_view path) const {
  return path.empty() || !EntriesOf(path).empty();
}

void RegHive::ValuesOf(const std::vector<const RegKeyIndexEntry*>& entries, RegKey& key) const {
  for (const RegKeyIndexEntry* entry : entries) {
    // A key named only as a parent has no lines of values to read.
    if (!entry->section) continue;
    RegValuesAt(bytes_, entry->line, utf16_, unicode_, [&](std::u16string name, RegValue value) {
      key.values.push_back(RegNamedValue{std::move(name), std::move(value)});
    });
  }
  // Of the values of one name, the last in the file stands.
  std::stable_sort(key.values.begin(), key.values.end(),
                   [](const RegNamedValue& a, const RegNamedValue& b) { return a.name < b.name; });
  std::vector<RegNamedValue> kept;
  // The stable sort keeps equal names in file order, so only the last of each run is kept: X=1,
  // Y=2, X=3 leaves X=3, Y=2.
  for (size_t i = 0; i < key.values.size(); ++i) {
    if (i + 1 < key.values.size() && key.values[i + 1].name == key.values[i].name) continue;
    kept.push_back(std::move(key.values[i]));
  }
  key.values = std::move(kept);
}

std::optional<RegKey> RegHive::Find(std::u16string_view path) const {
  const std::vector<const RegKeyIndexEntry*> entries = EntriesOf(path);
  // The root exists even with no index entries, and yields an empty key.
  if (!path.empty() && entries.empty()) return std::nullopt;
  RegKey key;
  ValuesOf(entries, key);
  return key;
}

std::vector<RegKeyEntry> RegHive::Keys() const {
  // The root is listed even when no line names it.
  std::vector<std::u16string> paths{std::u16string()};
  for (const RegKeyIndexEntry& entry : index_) paths.push_back(PathAt(entry));
  std::sort(paths.begin(), paths.end());
  // A key named by several lines, or as the parent of several, appears once.
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  std::vector<RegKeyEntry> keys;
  for (std::u16string& path : paths) {
    std::optional<RegKey> key = Find(path);
    keys.push_back(RegKeyEntry{std::move(path), std::move(*key)});
  }
  return keys;
}

}  // namespace lukora::platform
