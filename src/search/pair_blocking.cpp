/*
 * Tests one grown box against a pair of nodes, or searches the filed boxes for one that blocks;
 * both ways apply the same test per box, so their answers agree.
 */
#include "search/pair_blocking.h"

#include <algorithm>

#include "search/box_grid.h"

namespace antpath {

namespace {

// A box lying strictly across the vertical line x, from `low` or above up to `high` or below.
bool AcrossVertical(const Box& box, double x, double low, double high) {
  // For a line at x = 5 from 0 to 10, a box spanning 4..6 by 2..8 blocks, while 4..6 by 8..12 does
  // not, as it overhangs the end.
  return box.x1 < x && x < box.x2 && box.y1 >= low && box.y2 <= high;
}

bool RectangleBlocks(const Box& box, Point a, Point b) {
  if (a.x == b.x && a.y == b.y) return false;
  if (a.x == b.x) return AcrossVertical(box, a.x, std::min(a.y, b.y), std::max(a.y, b.y));
  // Swapping the box's axes turns the horizontal pair into a vertical one.
  if (a.y == b.y)
    return AcrossVertical({box.y1, box.x1, box.y2, box.x2}, a.y, std::min(a.x, b.x),
                          std::max(a.x, b.x));
  return box.x1 < std::max(a.x, b.x) && box.x2 > std::min(a.x, b.x) &&
         box.y1 < std::max(a.y, b.y) && box.y2 > std::min(a.y, b.y);
}

}  // namespace

bool Blocks(Visibility rule, const Box& box, Point lo, Point hi) {
  return rule == Visibility::kExact ? Segment(lo, hi).Crosses(box) : RectangleBlocks(box, lo, hi);
}

uint32_t Blocker(Visibility rule, BoxCells& cells, const std::vector<Box>& boxes, Point lo,
                 Point hi) {
  if (rule == Visibility::kExact) {
    const Segment segment(lo, hi);
    return cells.FirstAlong(lo, hi, [&](uint32_t id) { return segment.Crosses(boxes[id]); });
  }
  // The nodes come in number order, not by position, so each bound is sorted out here.
  const Box region{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x),
                   std::max(lo.y, hi.y)};
  return cells.FirstIn(region, [&](uint32_t id) { return RectangleBlocks(boxes[id], lo, hi); });
}

}  // namespace antpath
