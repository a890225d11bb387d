/*
 * Gathers, over the boxes that hold the point, border included, the sign pairs leading into them,
 * and packs the result as the mask EndLets reads.
 */
#include "search/edge_ends.h"

#include "search/box_grid.h"

namespace antpath {

uint32_t EndMask(Point at, const std::vector<Box>& boxes, const BoxGrid& grid) {
  uint32_t runsOn = 0, into = 0;
  bool onBox = false;
  for (const uint32_t b : grid.BoxesNear(at)) {
    const Box& box = boxes[b];
    if (!(box.x1 <= at.x && at.x <= box.x2 && box.y1 <= at.y && at.y <= box.y2)) continue;
    const uint32_t held = Held(Towards(at.x, box.x1, box.x2), Towards(at.y, box.y1, box.y2));
    onBox = true;
    runsOn |= ~held & kAnyDirection;
    into |= held;
  }
  if (!onBox) return kFreeEnd;
  // With cones A and B of two boxes, running on loses only the pairs in both, leaving loses those
  // in either.
  return runsOn | (~into & kAnyDirection) << kLeaving;
}

}  // namespace antpath
