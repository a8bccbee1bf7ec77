#pragma once
// Reads a window description: bytes in, a tree out.
#include "description/Model.h"
#include "description/Result.h"

namespace lukora::description {

// The header, the window's record, the control tree and the menu tree, with
// each record's properties in stored order. Pictures and external data are
// views into `bytes`, which must outlive the result.
//
// A description that breaks the format gives an Error naming the byte
// offset and what was expected there. The reader accepts each value only in
// the form that the writer gives it (the short position unless a value
// needs the escape, 00/FF booleans, code page 932 in its standard form), so
// that writing what was read gives the same bytes back.
Result<Description> ReadDescription(Bytes bytes);

}  // namespace lukora::description
