#pragma once
// The program's three window descriptions (frmMain, frmSplash, frmAbout),
// compiled from forms/*.json at build time and carried in the program.
#include <span>

#include "runtime/DescriptionTable.h"

namespace lukora {

// The locating table of the embedded descriptions: one entry per window,
// with the window's GUID as its description's header holds it.
std::span<const DescriptionEntry> EmbeddedDescriptions();

// Adds the embedded descriptions to the runtime's locating table. Inline, so
// that this library needs only the runtime's header; whoever calls it links
// the runtime.
inline void RegisterEmbeddedDescriptions() { RegisterDescriptions(EmbeddedDescriptions()); }

}  // namespace lukora
