#include "search/exact_visibility.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#include "search/box_grid.h"
#include "search/tangents.h"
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

namespace {

using Adjacency = std::vector<std::vector<uint32_t>>;

/// Nodes below which more threads cost more than they save (graph_bench, BM_BuildGraphByBoxes).
constexpr size_t kNodesForThreads = 256;
constexpr size_t kMostThreads = 4;

// The pairs (i, k), k > i, for i from `first` on in steps of `every`, into `joined`: for each i
// its partners k ascending. With `tangents`, only the pairs of two corners they keep.
void JoinExactPart(const std::vector<Point>& points, const std::vector<Box>& boxes,
                   const Tangents* tangents, size_t first, size_t every, Adjacency& joined) {
  BoxGrid grid(boxes);
  const size_t n = points.size();
  // The box that blocked the last pair from a node, and the last pair to a node, often blocks
  // the next one too.
  std::vector<size_t> lastBlockerTo(n, BoxGrid::kNone);
  const auto crosses = [&boxes](const Segment& segment, size_t box) {
    return box != BoxGrid::kNone && segment.Crosses(boxes[box]);
  };
  for (size_t i = first; i < n; i += every) {
    size_t lastBlockerFrom = BoxGrid::kNone;
    for (size_t k = i + 1; k < n; ++k) {
      // The start and the goal, the last two nodes, keep every pair they see.
      const bool corners = k + 2 < n;
      if (tangents && corners &&
          !tangents->Keeps(static_cast<uint32_t>(i), static_cast<uint32_t>(k), points))
        continue;
      const Segment segment(points[i], points[k]);
      if (crosses(segment, lastBlockerFrom)) continue;
      if (crosses(segment, lastBlockerTo[k])) {
        lastBlockerFrom = lastBlockerTo[k];
        continue;
      }
      lastBlockerFrom = lastBlockerTo[k] = grid.Blocker(segment);
      if (lastBlockerFrom != BoxGrid::kNone) continue;
      joined[i].push_back(static_cast<uint32_t>(k));
      joined[k].push_back(static_cast<uint32_t>(i));
    }
  }
}

}  // namespace

std::vector<std::vector<uint32_t>> JoinExactlyVisiblePairs(const tYard& yard) {
  const std::vector<Box> boxes = GrownBoxes(yard);
  std::vector<Point> points;
  points.reserve(yard.nodes.size());
  for (const auto& node : yard.nodes) points.push_back({node->x, node->y});
  const size_t n = points.size();
  std::optional<Tangents> tangents;
  if (yard.graphEdges == GraphEdges::kTangent) tangents.emplace(points, boxes, BoxGrid(boxes));
  const Tangents* kept = tangents ? &*tangents : nullptr;
  // Every part takes every parts-th node i, each on a thread of its own when there are enough
  // nodes to pay for the threads.
  const size_t parts =
      n < kNodesForThreads
          ? 1
          : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostThreads);
  std::vector<Adjacency> joined(parts, Adjacency(n));
  {
    std::vector<std::jthread> helpers;
    for (size_t part = 1; part < parts; ++part)
      helpers.emplace_back(
          [&, part] { JoinExactPart(points, boxes, kept, part, parts, joined[part]); });
    JoinExactPart(points, boxes, kept, 0, parts, joined[0]);
  }
  for (size_t part = 1; part < parts; ++part)
    for (size_t node = 0; node < n; ++node) {
      std::vector<uint32_t>& list = joined[0][node];
      list.insert(list.end(), joined[part][node].begin(), joined[part][node].end());
      std::sort(list.begin(), list.end());
    }
  return std::move(joined[0]);
}

}  // namespace antpath
