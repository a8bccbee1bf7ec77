#pragma once
// Rules that the reader enforces and the writer keeps, in one place so that
// whatever the writer writes, the reader reads.
#include <optional>
#include <string>
#include <string_view>

#include "description/Format.h"
#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

// A record name: a letter, then letters, digits and underscores.
bool IsValidName(std::string_view name);
// A ProgID: one or more printable ASCII characters without blanks.
bool IsValidProgId(std::string_view progId);
// The classes whose records may be followed by a list of controls.
bool CanHoldControls(ClassCode cls);
// Whether a menu entry's HasSubEntries property is there and True.
bool HasSubEntries(const Record& menuEntry);
// Whether the short PositionBlock (4 x int16) can hold the position.
inline bool FitsShortPosition(const Position& p) {
  const auto fits = [](int32_t v) {
    return v >= format::kShortPositionMin && v <= format::kShortPositionMax;
  };
  return fits(p.left) && fits(p.top) && fits(p.width) && fits(p.height);
}

// A picture's data must be a whole BMP file, whose own size field equals
// the data size, or a whole ICO file whose images lie inside it.
std::optional<DataFault> CheckPictureData(Bytes data);

}  // namespace lukora::description
