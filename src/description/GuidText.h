#pragma once
// GUIDs in registry form, "{33AD4F3A-6699-11CF-B70C-00AA0060D393}": the
// first three fields are stored little-endian, the last eight bytes as they
// stand.
#include <optional>
#include <string>
#include <string_view>

#include "description/Model.h"

namespace lukora::description {

std::string GuidToText(const Guid& guid);
// nullopt unless the text is a GUID in registry form, braces included.
std::optional<Guid> GuidFromText(std::string_view text);

}  // namespace lukora::description
