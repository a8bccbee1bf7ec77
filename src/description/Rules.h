#pragma once
// Rules that the reader enforces and the writer keeps, in one place so that
// whatever the writer writes, the reader reads.
#include <functional>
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

namespace lukora::description {

// A record of a window that breaks one of the format's rules on the whole
// window.
struct RuleBreak {
  const Record* record = nullptr;
  std::string message;  // "expected ..."
};
// Names a record in a message: by its label for the writer, by its JSON
// path for a source.
using RecordNamer = std::function<std::string(const Record&)>;

// The format's rules on the properties every window carries:
// - every record that can carry a position carries it (the window its
//   ClientRect, a line X1, Y1, X2 and Y2, the other controls their
//   Position); menu entries have none;
// - every control that can carry a tab-order position carries it, and those
//   of the window's controls are distinct and run from 0 to one less than
//   their number.
// (The third, a control-array member's Index, the writer derives itself.)
// The first break in stored order, if any; `nameOf` names another record
// that a message points to. The reader does not apply these rules.
std::optional<RuleBreak> FindRuleBreak(const Description& description,
                                       const RecordNamer& nameOf);

}  // namespace lukora::description
