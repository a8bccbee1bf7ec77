#include "platform/RegHive.h"

#include <locale.h>
#include <wctype.h>

#include "platform/Cp932.h"
#include "platform/Registry.h"

namespace lukora::platform {
namespace {

// Case mapping of the C.UTF-8 locale, whatever locale the process runs in.
// Without that locale only ASCII letters are folded.
locale_t CaseLocale() {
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
  return upper <= 0xFFFF ? static_cast<char16_t>(upper) : ch;
}

}  // namespace

bool IsTextType(uint32_t type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::optional<std::string> DataInCodePage932(const RegValue& value) {
  if (!IsTextType(value.type)) return value.bytes;
  return codepage::EncodeCp932(value.text);
}

std::u16string FoldName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& ch : folded) ch = Upper(ch);
  return folded;
}

RegHive::RegHive() { keys_.emplace(std::u16string(), RegKey()); }

const RegKey* RegHive::Find(const std::u16string& path) const {
  const auto it = keys_.find(path);
  return it == keys_.end() ? nullptr : &it->second;
}

RegKey& RegHive::Add(const std::vector<std::u16string>& parts) {
  std::u16string path;
  RegKey* key = &keys_[path];
  for (const std::u16string& part : parts) {
    if (!path.empty()) path += u'\\';
    path += FoldName(part);
    key = &keys_[path];
  }
  return *key;
}

}  // namespace lukora::platform
