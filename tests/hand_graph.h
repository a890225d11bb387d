#pragma once

#include <algorithm>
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
                                        const std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  auto yard = std::make_unique<tYard>(100, 100);
  for (const GraphPoint& point : points) yard->AddNode(point.x, point.y);
  const size_t n = yard->nodeCount;
  yard->pheromone.assign(n, std::vector<float>(n, 0.0f));
  yard->distance.assign(n, std::vector<float>(n, 0.0f));
  yard->desirability.assign(n, std::vector<float>(n, 0.0f));
  yard->neighbours.assign(n, {});
  const auto join = [&yard](uint32_t from, uint32_t to, float length) {
    yard->pheromone[from][to] = 1;
    yard->distance[from][to] = length;
    yard->desirability[from][to] = 1 / length;
    yard->neighbours[from].push_back(to);
    ++yard->nodes[from]->degree;
  };
  for (const auto& [a, b] : pairs) {
    const double length =
        std::hypot(double{points[a].x} - points[b].x, double{points[a].y} - points[b].y);
    join(a, b, static_cast<float>(length));
    join(b, a, static_cast<float>(length));
  }
  for (std::vector<uint32_t>& row : yard->neighbours) std::sort(row.begin(), row.end());
  return yard;
}

}  // namespace antpath
