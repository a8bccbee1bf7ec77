#pragma once
// Rules that the reader enforces and the writer keeps, in one place so that
// whatever the writer writes, the reader reads; and, with the name rule, when
// two names are one and how messages name a record.
#include <functional>
#include <string>
#include <string_view>

#include "description/Format.h"
#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

// A record name: a letter, then letters, digits and underscores.
bool IsValidName(std::string_view name);
// What messages say is expected where a name breaks that rule.
inline constexpr std::string_view kNameExpected =
    "a name of ASCII letters, digits and underscores that begins with a letter";
// Whether two names are one: ASCII letters compare without regard to case.
bool SameName(std::string_view a, std::string_view b);
// "window 'frmMain'", "'cobLoto6Like'(4)", "'Frame1'": a record as messages
// name it.
std::string RecordLabel(const Record& record);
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
// the data size, or a whole ICO file whose images lie inside it. An error
// names the offset within the data.
Result<void> CheckPictureData(Bytes data);

// Names a record for an error: by its RecordLabel for the writer, by its
// JSON path for a source.
using RecordNamer = std::function<std::string(const Record&)>;

// The format's rules on the properties every window carries:
// - every record that can carry a position carries it (the window its
//   ClientRect, a line X1, Y1, X2 and Y2, the other controls their
//   Position); menu entries have none;
// - every control that can carry a tab-order position carries it, and those
//   of the window's controls are distinct and run from 0 to one less than
//   their number.
// (The third, a control-array member's Index, the writer derives itself.)
// Fails at the first break in stored order, the error's place naming the
// record by `nameOf`, as does its message any other record it points to.
// The reader does not apply these rules.
Result<void> FindRuleBreak(const Description& description, const RecordNamer& nameOf);

}  // namespace lukora::description
