/*
 * Keeps one process-wide map from window class name to its entry. std::less<> lets FindDescription
 * search with a string_view without building a string, and registering a name already present
 * overwrites its entry.
 */
#include "runtime/DescriptionTable.h"

#include <map>
#include <string>

namespace lukora {
namespace {

std::map<std::string, DescriptionEntry, std::less<>>& Table() {
  static std::map<std::string, DescriptionEntry, std::less<>> table;
  return table;
}

}  // namespace

void RegisterDescriptions(std::span<const DescriptionEntry> entries) {
  for (const DescriptionEntry& entry : entries) Table().insert_or_assign(std::string(entry.name), entry);
}

const DescriptionEntry* FindDescription(std::string_view name) {
  const auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

}  // namespace lukora
