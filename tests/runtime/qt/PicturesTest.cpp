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

// The file decodes to what Qt's own reader of the format makes of it: the
// same size, format, resolution and pixels.
void ExpectDecodedAsQtsReaderDoes(const std::vector<uint8_t>& file, const char* format) {
  const QImage want = QImage::fromData(file.data(), static_cast<int>(file.size()), format);
  ASSERT_FALSE(want.isNull());
  const QImage got = Decode(file);
  ASSERT_EQ(got.size(), want.size());
  EXPECT_EQ(got.format(), want.format());
  EXPECT_EQ(got.dotsPerMeterX(), want.dotsPerMeterX());
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x)
      ASSERT_EQ(got.pixel(x, y), want.pixel(x, y)) << "at " << x << "," << y;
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
    ASSERT_NO_FATAL_FAILURE(ExpectDecodedAsQtsReaderDoes(Encode(c.image, c.format), c.format));
  }
}

// A BMP whose pixels stop short, and a run-length one that jumps over
// pixels: what the file does not give is black, not whatever the memory
// held. The memory the picture is about to take is dirtied first.
TEST(Pictures, PixelsAFileDoesNotGiveAreBlack) {
  constexpr int kSide = 64;  // 16 kB of pixels: a block the heap hands on
  std::vector<uint8_t> cutShort = Encode(Pattern(kSide, kSide, QImage::Format_RGB888), "BMP");
  const size_t rowsGiven = 10, row = kSide * 3;
  cutShort.resize(54 + rowsGiven * row);
  // 8-bit, run-length: a run of colour 1, then the end of the picture.
  std::vector<uint8_t> runLength = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,
                                    40, 0, 0, 0, kSide, 0, 0, 0, kSide, 0, 0, 0, 1, 0, 8, 0, 1, 0, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 255, 255, 255, 0, 4, 1, 0, 1};
  for (const auto* file : {&cutShort, &runLength}) {
    SCOPED_TRACE(file == &cutShort ? "24-bit, cut short" : "8-bit, run-length");
    for (int round = 0; round < 3; ++round) {
      { std::vector<uint8_t> dirt(size_t{kSide} * kSide * 4, 0xA5); }
      const QImage got = Decode(*file);
      ASSERT_EQ(got.size(), QSize(kSide, kSide));
      // The rows given are the bottom ones; the top ones are missing.
      EXPECT_EQ(QColor(got.pixel(kSide / 2, 0)), QColor(Qt::black));
      EXPECT_EQ(QColor(got.pixel(kSide - 1, kSide - 1 - static_cast<int>(rowsGiven))), QColor(Qt::black));
      if (file == &runLength) {
        EXPECT_EQ(QColor(got.pixel(0, kSide - 1)), QColor(Qt::white));
      }
    }
  }
}

// A pixel offset into the headers is no reason to draw the headers.
TEST(Pictures, PlainBmpWithItsPixelOffsetInItsHeadersDecodesAsQtsReaderDoes) {
  std::vector<uint8_t> file = Encode(Pattern(3, 2, QImage::Format_RGB888), "BMP");
  file[10] = 2;  // the pixels' offset, 54 before
  ExpectDecodedAsQtsReaderDoes(file, "BMP");
}

}  // namespace
}  // namespace lukora::test
