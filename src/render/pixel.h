#pragma once

#include <algorithm>
#include <cmath>

namespace antpath {

/// A pixel coordinate kept far inside the range of int, whatever coordinates a model file or a
/// graph holds (NaN as 0); the canvas clips what lies beyond the picture.
inline double ClippedPixel(double value) {
  constexpr double kPixelLimit = 1 << 30;
  return std::isnan(value) ? 0.0 : std::clamp(value, -kPixelLimit, kPixelLimit);
}

}  // namespace antpath
