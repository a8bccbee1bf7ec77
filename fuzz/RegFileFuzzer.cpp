// libFuzzer target: any bytes as a registry file. The parser must return a
// hive or an error for every input; for a hive, every value is also handed
// out as RegQueryValueExA would.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "platform/RegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lukora::platform;
  const auto parsed = ParseRegFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (const auto* error = std::get_if<RegFileError>(&parsed)) {
    if (error->line == 0 || error->message.empty()) __builtin_trap();
    return 0;
  }
  const RegHive& hive = std::get<RegHive>(parsed);
  if (!hive.Find(u"")) __builtin_trap();  // the root is always there
  for (const auto& [path, key] : hive.Keys())
    for (const auto& [name, value] : key.values)
      if (value.untranslatable && !IsTextType(value.type)) __builtin_trap();  // only a text can be
  return 0;
}
