#pragma once
// The locating table of the stored window descriptions: one entry per
// window, giving its GUID and the place and size of its description. The
// program registers its table before it starts; tests register their own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace lukora {

struct DescriptionEntry {
  std::string_view name;             // the window class's name, "frmMain"
  std::array<uint8_t, 16> guid;      // the window's GUID, as the description's header stores it
  const uint8_t* data;               // the description's first byte
  size_t size;                       // its size in bytes, TokenEnd included
};

// Adds entries to the table (an entry with a name already present replaces it).
void RegisterDescriptions(std::span<const DescriptionEntry> entries);
// The entry of a window class, or nullptr.
const DescriptionEntry* FindDescription(std::string_view name);

}  // namespace lukora
