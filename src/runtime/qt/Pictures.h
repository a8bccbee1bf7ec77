#pragma once
// Pictures as the descriptions store them: a whole BMP or ICO file.
#include <QImage>

#include "description/Model.h"

namespace lukora::qt {

// The decoded picture; a null image when the property holds none. Raises
// BuildProblem for bytes that are neither a BMP nor an ICO file, or that do
// not decode.
QImage DecodePicture(const description::Picture& picture);

}  // namespace lukora::qt
