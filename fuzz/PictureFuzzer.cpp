// Fuzzes the runtime's picture decoding: any bytes as a picture property's
// BMP or ICO file. Decoding gives an image or refuses with a reason (a
// BuildProblem, which the window's load reports); any other way out is a
// fault. The same bytes decode to the same pixels every time (no pixel is
// left as the memory held it), and a 24-bit BMP that holds all its rows
// decodes to the pixels Qt's own BMP reader gives, whichever path it takes.
#include <QImage>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/qt/BuildProblem.h"
#include "runtime/qt/Pictures.h"

namespace {

using namespace lukora;

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "picture_fuzzer: %s\n", what.c_str());
  std::abort();
}

uint32_t U32(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }

// An uncompressed 24-bit BMP with the common header whose pixels, after
// the headers, are all there: Qt's reader sets every pixel of it.
bool WholePlainBmp(const uint8_t* d, size_t size) {
  if (size < 54 || d[0] != 'B' || d[1] != 'M' || U32(d + 14) != 40) return false;
  const uint32_t offset = U32(d + 10), width = U32(d + 18), planesAndBits = U32(d + 26);
  const auto height = static_cast<int32_t>(U32(d + 22));
  if (planesAndBits != (1u | 24u << 16) || U32(d + 30) != 0 || width == 0 || width > 0x4000 ||
      height == 0 || height < -0x4000 || height > 0x4000 || offset < 54 || offset > size)
    return false;
  const uint64_t row = (uint64_t{width} * 3 + 3) / 4 * 4;
  return size - offset >= row * static_cast<uint64_t>(height < 0 ? -int64_t{height} : height);
}

QImage Decode(const uint8_t* data, size_t size) {
  try {
    QImage image = qt::DecodePicture(description::Picture{true, description::Bytes(data, size)});
    if (image.isNull()) Fault("a picture decoded to no image without a reason");
    return image;
  } catch (const qt::BuildProblem& problem) {
    if (std::strlen(problem.what()) == 0) Fault("a picture refused without a reason");
    return {};
  }
}

}  // namespace

// Qt's readers warn of every damaged file ("QBuffer::seek: Invalid pos");
// a fuzzer meets thousands a second.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QImage image = Decode(data, size);
  if (image.isNull()) return 0;
  // As drawn: QImage's own == looks colours up by index without a bound,
  // and a BMP's pixels may name colours beyond its palette.
  if (Decode(data, size).convertToFormat(QImage::Format_ARGB32) != image.convertToFormat(QImage::Format_ARGB32))
    Fault("the same bytes decode to other pixels the second time");
  if (WholePlainBmp(data, size)) {
    const QImage qt = QImage::fromData(data, static_cast<int>(size), "BMP");
    if (!qt.isNull() && qt.convertToFormat(QImage::Format_RGB32) != image.convertToFormat(QImage::Format_RGB32))
      Fault("the BMP decodes to other pixels than Qt's reader gives");
  }
  return 0;
}
