/*
 * Runs Dijkstra's algorithm over the yard's neighbour lists. Both public functions make the same
 * search from scratch: one returns the length, the other follows the recorded predecessors back
 * from the goal. Nothing is kept between calls.
 */
#include "search/shortest_path.h"

#include <cassert>
#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "search/yard.h"

namespace antpath {

namespace {

/// Dijkstra from the start until the goal is settled.
struct StartGoalSearch {
  std::optional<double> length;  ///< none: the goal is not reached
  std::vector<size_t> before;    ///< by node: the node it was reached from
};

StartGoalSearch SearchStartGoal(const tYard& yard) {
  assert(yard.nodeCount >= 2);
  const size_t start = yard.nodeCount - 2u, goal = yard.nodeCount - 1u;
  // Every predecessor begins as the start, so an entry means something only for a node that was
  // reached.
  StartGoalSearch search{std::nullopt, std::vector<size_t>(yard.nodeCount, start)};
  std::vector<double> settled(yard.nodeCount, std::numeric_limits<double>::infinity());
  using Entry = std::pair<double, size_t>;  // distance from the start, node index
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
  settled[start] = 0;
  frontier.emplace(0.0, start);
  while (!frontier.empty()) {
    const auto [reached, node] = frontier.top();
    frontier.pop();
    // A node's distance is final when it is popped, not when it is pushed, since no edge has
    // negative length.
    if (node == goal) {
      search.length = reached;
      return search;
    }
    // Entries are never updated in place: a node pushed at 9 and later at 7 is expanded at 7, and
    // the 9 is dropped here.
    if (reached > settled[node]) continue;
    for (const uint32_t next : yard.neighbours[node]) {
      const double through = reached + EdgeLength(*yard.nodes[node], *yard.nodes[next]);
      if (through < settled[next]) {
        settled[next] = through;
        search.before[next] = node;
        frontier.emplace(through, next);
      }
    }
  }
  return search;
}

}  // namespace

std::optional<double> ShortestStartGoalDistance(const tYard& yard) {
  return SearchStartGoal(yard).length;
}

std::vector<uint32_t> ShortestStartGoalPath(const tYard& yard) {
  const StartGoalSearch search = SearchStartGoal(yard);
  // Without this test an unreached goal, its predecessor still the start, would yield a false
  // two-node walk.
  if (!search.length) return {};
  const size_t start = yard.nodeCount - 2u;
  std::vector<uint32_t> path;
  for (size_t node = yard.nodeCount - 1u; node != start; node = search.before[node])
    path.insert(path.begin(), static_cast<uint32_t>(node));
  path.insert(path.begin(), static_cast<uint32_t>(start));
  return path;
}

}  // namespace antpath
