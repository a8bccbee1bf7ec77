#pragma once
// Units of the stored descriptions and their pixels: 15 twips to a pixel
// (96 dpi logical), HIMETRIC (1/100 mm) in the external controls' data, and
// font points set as the pixel size that 96 dpi gives, so that text keeps
// its designed size against the controls whatever the screen's dpi.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lukora::qt {

constexpr int kTwipsPerPixel = 15;
constexpr double kLogicalDpi = 96.0;

inline int TwipsToPixels(int64_t twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

inline int32_t PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline int HimetricToPixels(uint32_t himetric) {
  return static_cast<int>(std::lround(himetric * kLogicalDpi / 2540.0));
}

inline int PointsToPixels(double points) {
  return std::max(1, static_cast<int>(std::lround(points * kLogicalDpi / 72.0)));
}

}  // namespace lukora::qt
