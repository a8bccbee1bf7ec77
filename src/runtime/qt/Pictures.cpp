#include "runtime/qt/Pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <string>

#include "runtime/qt/BuildProblem.h"

namespace lukora::qt {
namespace {

const char* FormatOf(description::Bytes data) {
  if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return "BMP";
  if (data.size() >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 1 && data[3] == 0) return "ICO";
  return nullptr;
}

uint32_t U32(description::Bytes b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

// The common BMP (an uncompressed 24-bit picture, rows from the bottom up)
// straight from its pixels: Qt's own reader first looks through the image
// format plugins, most of a millisecond the first time, which the splash
// window would wait for. Any other BMP goes to Qt's reader.
QImage PlainBmp(description::Bytes b) {
  constexpr size_t kFileHeader = 14, kInfoHeader = 40;
  if (b.size() < kFileHeader + kInfoHeader || U32(b, 14) != kInfoHeader) return {};
  const uint32_t offset = U32(b, 10), width = U32(b, 18), height = U32(b, 22);
  const uint32_t planesAndBits = U32(b, 26), compression = U32(b, 30);
  if (planesAndBits != (1u | 24u << 16) || compression != 0 || width == 0 || height == 0 ||
      width > 0x4000 || height > 0x4000)
    return {};
  const size_t row = (size_t{width} * 3 + 3) / 4 * 4;
  // Pixels that would overlap the headers are Qt's reader's to judge.
  if (offset < kFileHeader + kInfoHeader || offset > b.size() || b.size() - offset < row * height)
    return {};
  // In the format Qt's reader gives, turned the right way up as it is
  // copied: one pass over the pixels (blue, green, red), bottom row first.
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  if (image.isNull()) return {};
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* in = b.data() + offset + row * (height - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
    for (uint32_t x = 0; x < width; ++x, in += 3) out[x] = qRgb(in[2], in[1], in[0]);
  }
  const auto xDpm = static_cast<int32_t>(U32(b, 38)), yDpm = static_cast<int32_t>(U32(b, 42));
  if (xDpm > 0) image.setDotsPerMeterX(xDpm);
  if (yDpm > 0) image.setDotsPerMeterY(yDpm);
  return image;
}

// Any picture through Qt's readers. Qt's BMP reader leaves the pixels that
// a file cut short or a run-length jump does not reach as the memory held
// them, but reads into an image of the right size and format when it is
// given one: so a BMP is read a second time, into a cleared image of the
// size and format the first read found.
QImage ReadWithQt(description::Bytes b, const char* format) {
  const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(b.data()),
                                             static_cast<qsizetype>(b.size()));
  const auto read = [&](QImage& image) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, format).read(&image);
  };
  QImage image;
  if (!read(image)) return {};
  if (format[0] != 'B') return image;
  const QSize size = image.size();
  const QImage::Format readAs = image.format();
  image = QImage();  // the first read's pixels go before the cleared ones come
  image = QImage(size, readAs);
  if (image.isNull()) return {};
  image.fill(0);
  // A read into a new image after all could hold whatever memory held.
  if (!read(image) || image.size() != size || image.format() != readAs) return {};
  return image;
}

}  // namespace

QImage DecodePicture(const description::Picture& picture) {
  if (!picture.present) return {};
  const char* format = FormatOf(picture.data);
  if (!format) throw BuildProblem("the picture is neither a BMP nor an ICO file");
  QImage image = format[0] == 'B' ? PlainBmp(picture.data) : QImage();
  if (image.isNull()) image = ReadWithQt(picture.data, format);
  if (image.isNull())
    throw BuildProblem(std::string("the ") + format + " picture (" + std::to_string(picture.data.size()) +
                       " bytes) does not decode");
  return image;
}

}  // namespace lukora::qt
