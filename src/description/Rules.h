#pragma once
// Rules that the reader enforces and the writer keeps, in one place so that
// whatever the writer writes, the reader reads.
#include <optional>
#include <string>
#include <string_view>

#include "description/Model.h"

namespace lukora::description {

// A record name: a letter, then letters, digits and underscores.
bool IsValidName(std::string_view name);
// A ProgID: one or more printable ASCII characters without blanks.
bool IsValidProgId(std::string_view progId);
// The classes whose records may be followed by a list of controls.
bool CanHoldControls(ClassCode cls);
// Whether the short PositionBlock (4 x int16) can hold the position.
bool FitsShortPosition(const Position& position);

struct DataFault {
  size_t offset = 0;  // within the data
  std::string message;
};
// A picture's data must be a whole BMP file, whose own size field equals
// the data size, or a whole ICO file whose images lie inside it.
std::optional<DataFault> CheckPictureData(Bytes data);

}  // namespace lukora::description
