#include "search/turns.h"

#include "search/box_grid.h"
#include "search/sign_pairs.h"

namespace antpath {

namespace {

uint32_t QuadrantsHeld(int towardsX, int towardsY) {
  uint32_t held = 0;
  for (int q = 0; q < turn_parts::kRays; ++q) {
    const Point from = turn_parts::kAxes[q], to = turn_parts::kAxes[(q + 1) % turn_parts::kRays];
    const int sx = static_cast<int>(from.x + to.x), sy = static_cast<int>(from.y + to.y);
    if ((towardsX == 0 || towardsX == sx) && (towardsY == 0 || towardsY == sy)) held |= 1u << q;
  }
  return held;
}

// The rays of a box of no width along one axis, from a point on it: the way towards its other
// end, or both ways from a point inside.
uint32_t RaysAlong(int towards, int positive, int negative) {
  return (towards >= 0 ? 1u << (turn_parts::kRays + positive) : 0) |
         (towards <= 0 ? 1u << (turn_parts::kRays + negative) : 0);
}

}  // namespace

uint32_t TurnObstacles(Point at, const std::vector<Box>& boxes, const BoxGrid& grid) {
  uint32_t obstacles = 0;
  for (const uint32_t b : grid.BoxesNear(at)) {
    const Box& box = boxes[b];
    if (!(box.x1 <= at.x && at.x <= box.x2 && box.y1 <= at.y && at.y <= box.y2)) continue;
    const int towardsX = Towards(at.x, box.x1, box.x2), towardsY = Towards(at.y, box.y1, box.y2);
    if (towardsX != kNowhere && towardsY != kNowhere)
      obstacles |= QuadrantsHeld(towardsX, towardsY);
    else if (towardsX == kNowhere && towardsY != kNowhere)
      obstacles |= RaysAlong(towardsY, 1, 3);
    else if (towardsY == kNowhere && towardsX != kNowhere)
      obstacles |= RaysAlong(towardsX, 0, 2);
  }
  return obstacles;
}

}  // namespace antpath
