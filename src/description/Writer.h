#pragma once
// Writes a window description: a tree in, bytes out.
#include <cstdint>
#include <vector>

#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

// The bytes of the description. Properties are written in ascending id
// order whatever their order in the tree. The writer numbers the control ids
// itself (Record::controlId is not used) and writes the Index property of
// control-array members from Record::arrayIndex; a tree may leave Index out,
// and one that gives it must give the same value. Header::formClass may be
// left all zero.
//
// Fails, naming the record and the property, for what the format cannot
// hold or the reader would refuse: a property that the class does not have
// or that holds a value of the wrong kind, a text with no code page 932 form
// or too long for its count, a picture that is not a whole BMP or ICO file,
// names that clash, a menu entry whose has-sub-entries flag disagrees with
// its sub-entries, a window without controls, nesting beyond the limit,
// and a window that breaks the format's rules on positions and tab order
// (FindRuleBreak in Rules.h), which the reader does not enforce: a tree
// read from bytes that break them does not write back.
Result<std::vector<uint8_t>> WriteDescription(const Description& description);

}  // namespace lukora::description
