#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "search/yard.h"

namespace antpath {

struct GraphPoint {
  float x, y;
};

/// A yard of 100 x 100 whose graph is given by hand: the points in order, the last two being the
/// start and the goal, and the joined pairs. Every edge gets pheromone 1, its Euclidean length
/// and the desirability 1 / length; the neighbour lists ascend.
inline std::unique_ptr<tYard> HandGraph(const std::vector<GraphPoint>& points,
                                        const std::vector<std::pair<uint16_t, uint16_t>>& pairs) {
  auto yard = std::make_unique<tYard>(100, 100);
  for (const GraphPoint& point : points) yard->AddNode(point.x, point.y);
  const size_t n = yard->nodeCount;
  yard->pheromone.assign(n, std::vector<float>(n, 0.0f));
  yard->distance.assign(n, std::vector<float>(n, 0.0f));
  yard->desirability.assign(n, std::vector<float>(n, 0.0f));
  for (const auto& [a, b] : pairs) {
    const float length = static_cast<float>(
        std::hypot(double{points[a].x} - points[b].x, double{points[a].y} - points[b].y));
    for (const auto& [r, c] : {std::pair{a, b}, std::pair{b, a}}) {
      yard->pheromone[r][c] = 1;
      yard->distance[r][c] = length;
      yard->desirability[r][c] = 1 / length;
      ++yard->nodes[r]->degree;
    }
  }
  yard->neighbours.assign(n, {});
  for (size_t r = 0; r < n; ++r)
    for (size_t c = 0; c < n; ++c)
      if (yard->pheromone[r][c] > 0) yard->neighbours[r].push_back(static_cast<uint16_t>(c));
  return yard;
}

}  // namespace antpath
