#include "search/shortest_path.h"

#include <cassert>
#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "search/yard.h"

namespace antpath {

std::optional<double> ShortestStartGoalDistance(const tYard& yard) {
  assert(yard.nodeCount >= 2);
  const size_t start = yard.nodeCount - 2u, goal = yard.nodeCount - 1u;
  std::vector<double> settled(yard.nodeCount, std::numeric_limits<double>::infinity());
  using Entry = std::pair<double, size_t>;  // distance from the start, node index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
  settled[start] = 0;
  frontier.emplace(0.0, start);
  while (!frontier.empty()) {
    const auto [reached, node] = frontier.top();
    frontier.pop();
    if (node == goal) return reached;
    if (reached > settled[node]) continue;
    for (const uint16_t next : yard.neighbours[node]) {
      const double through = reached + yard.distance[node][next];
      if (through < settled[next]) {
        settled[next] = through;
        frontier.emplace(through, next);
      }
    }
  }
  return std::nullopt;
}

}  // namespace antpath
