#include "runtime/qt/Pictures.h"

#include <string>

#include "runtime/qt/BuildProblem.h"

namespace lukora::qt {
namespace {

const char* FormatOf(description::Bytes data) {
  if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return "BMP";
  if (data.size() >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 1 && data[3] == 0) return "ICO";
  return nullptr;
}

}  // namespace

QImage DecodePicture(const description::Picture& picture) {
  if (!picture.present) return {};
  const char* format = FormatOf(picture.data);
  if (!format) throw BuildProblem("the picture is neither a BMP nor an ICO file");
  QImage image;
  if (!image.loadFromData(picture.data.data(), static_cast<int>(picture.data.size()), format) ||
      image.isNull())
    throw BuildProblem(std::string("the ") + format + " picture (" + std::to_string(picture.data.size()) +
                       " bytes) does not decode");
  return image;
}

}  // namespace lukora::qt
