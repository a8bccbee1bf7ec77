// Pictures decode to what Qt's own readers make of the same files: the
// plain 24-bit BMP the runtime reads itself, and everything it leaves to Qt.
#include <QImage>
#include <gtest/gtest.h>

#include <vector>

#include "TestWindows.h"
#include "runtime/qt/Pictures.h"

namespace lukora::test {
namespace {

// Every pixel its own colour, so that a row read upside down, a row
// misplaced by its padding or red and blue swapped all show.
QImage Pattern(int width, int height, QImage::Format format) {
  QImage image(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixelColor(x, y, QColor(40 * x % 256, 70 * y % 256, (13 * x + 29 * y) % 256));
  return image;
}

QImage Decode(const std::vector<uint8_t>& file) {
  return qt::DecodePicture(description::Picture{true, description::Bytes(file.data(), file.size())});
}

TEST(Pictures, DecodeAsQtsOwnReadersDo) {
  struct Case {
    const char* what;
    QImage image;
    const char* format;
  };
  const Case cases[] = {
      {"24-bit BMP, rows padded", Pattern(5, 3, QImage::Format_RGB888), "BMP"},
      {"24-bit BMP, rows unpadded", Pattern(4, 4, QImage::Format_RGB888), "BMP"},
      {"24-bit BMP, one pixel", Pattern(1, 1, QImage::Format_RGB888), "BMP"},
      {"32-bit BMP (Qt's reader)", Pattern(6, 2, QImage::Format_ARGB32), "BMP"},
      {"ICO (Qt's reader)", Pattern(16, 16, QImage::Format_ARGB32), "ICO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> file = Encode(c.image, c.format);
    const QImage want = QImage::fromData(file.data(), static_cast<int>(file.size()), c.format);
    ASSERT_FALSE(want.isNull());
    const QImage got = Decode(file);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_EQ(got.format(), want.format());
    EXPECT_EQ(got.dotsPerMeterX(), want.dotsPerMeterX());
    for (int y = 0; y < want.height(); ++y)
      for (int x = 0; x < want.width(); ++x)
        ASSERT_EQ(got.pixel(x, y), want.pixel(x, y)) << "at " << x << "," << y;
  }
}

}  // namespace
}  // namespace lukora::test
