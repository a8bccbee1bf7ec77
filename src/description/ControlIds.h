#pragma once
// Control ids, and the rules on names that they rest on.
//
// Ids are numbered from 1 within a window: first the controls of the
// built-in classes in the order in which they first occur, then the menu
// entries in menu order, then the external controls in order of occurrence.
// The members of a control array share one id, given at the first member.
#include <string>
#include <vector>

#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

// The records of a window other than the window itself, in the order in
// which the description stores them: the control tree depth first, then the
// menu tree depth first. The tree must be no deeper than format::kMaxDepth.
std::vector<const Record*> RecordsInOrder(const Description& description);

// The id of each record of RecordsInOrder. Fails when a name is used twice
// other than by the members of one control array (names that differ only in
// case count as one), when an array's members differ in class or ProgID or
// repeat an index, or when there are more ids than one byte holds. The
// error's place is the record at fault (its RecordLabel), and its offset
// that of the field at fault in the bytes the record was read from
// (Record::offset onwards).
Result<void> NumberControls(const std::vector<const Record*>& records, std::vector<uint8_t>& ids);

}  // namespace lukora::description
