#pragma once

#include <cstdint>

namespace antpath {

/// Directions at a point on the border of grown boxes, told apart by the signs of their
/// coordinates: the tangent tests of the exact rule need no more.

/// 0 to 8 for the signs of a direction's coordinates.
inline int SignPair(double dx, double dy) {
  return 3 * (int{dx > 0} - int{dx < 0} + 1) + int{dy > 0} - int{dy < 0} + 1;
}

/// Where a box lies from a coordinate on its closed extent, along one axis: the sign of the
/// directions into it, 0 for either way, kNowhere for a box of no width.
constexpr int kNowhere = 2;
inline int Towards(double at, double low, double high) {
  if (low == high) return kNowhere;
  if (at == low) return 1;
  if (at == high) return -1;
  return 0;
}

/// The sign pairs, a bit each, of the directions into a box's cone at a point of its border: a
/// quadrant at its corner, a half-plane on its edge.
inline uint32_t Held(int towardsX, int towardsY) {
  uint32_t held = 0;
  for (int sx = -1; sx <= 1; ++sx)
    for (int sy = -1; sy <= 1; ++sy)
      if ((towardsX == 0 || towardsX == sx) && (towardsY == 0 || towardsY == sy))
        held |= 1u << SignPair(sx, sy);
  return held;
}

}  // namespace antpath
