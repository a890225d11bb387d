#include "search/exact_visibility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "search/box_grid.h"
#include "search/yard.h"

namespace antpath {

bool StrictlyInside(Point p, const Box& box) {
  return box.x1 < p.x && p.x < box.x2 && box.y1 < p.y && p.y < box.y2;
}

bool OpenSegmentCrossesBox(Point a, Point b, const Box& box) {
  return Segment(a, b).Crosses(box);
}

std::vector<Box> GrownBoxes(const tYard& yard) {
  const float margin = yard.robotMargin;
  std::vector<Box> boxes;
  boxes.reserve(yard.blocks.size());
  for (const auto& block : yard.blocks)
    boxes.push_back(
        {block->x1 - margin, block->y1 - margin, block->x2 + margin, block->y2 + margin});
  return boxes;
}

std::optional<size_t> GrownBoxHolding(const tYard& yard, float x, float y) {
  const std::vector<Box> boxes = GrownBoxes(yard);
  for (size_t i = 0; i < boxes.size(); ++i)
    if (StrictlyInside({x, y}, boxes[i])) return i;
  return std::nullopt;
}

std::vector<std::vector<uint16_t>> JoinExactlyVisiblePairs(const tYard& yard) {
  const std::vector<Box> boxes = GrownBoxes(yard);
  BoxGrid grid(boxes);
  std::vector<Point> points;
  points.reserve(yard.nodes.size());
  for (const auto& node : yard.nodes) points.push_back({node->x, node->y});
  const size_t n = points.size();
  std::vector<std::vector<uint16_t>> joined(n);
  // The box that blocked the last pair from a node, and the last pair to a node, often blocks
  // the next one too.
  std::vector<size_t> lastBlockerTo(n, BoxGrid::kNone);
  const auto crosses = [&boxes](const Segment& segment, size_t box) {
    return box != BoxGrid::kNone && segment.Crosses(boxes[box]);
  };
  for (size_t i = 0; i < n; ++i) {
    size_t lastBlockerFrom = BoxGrid::kNone;
    for (size_t k = i + 1; k < n; ++k) {
      const Segment segment(points[i], points[k]);
      if (crosses(segment, lastBlockerFrom)) continue;
      if (crosses(segment, lastBlockerTo[k])) {
        lastBlockerFrom = lastBlockerTo[k];
        continue;
      }
      lastBlockerFrom = lastBlockerTo[k] = grid.Blocker(segment);
      if (lastBlockerFrom != BoxGrid::kNone) continue;
      // Pairs are found i ascending, then k ascending: every list comes out ascending.
      joined[i].push_back(static_cast<uint16_t>(k));
      joined[k].push_back(static_cast<uint16_t>(i));
    }
  }
  return joined;
}

}  // namespace antpath
