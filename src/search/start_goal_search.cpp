/*
 * Finds the start-goal length by A*, expanding nodes in order of walked distance plus straight
 * line to the goal. Improved distances go into a shared array, and the goal's entry there limits
 * both which nodes are pushed and how long the loop runs.
 */
#include "search/start_goal_search.h"

#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

#include "search/yard.h"

namespace antpath {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// Slack for the rounding of the edges' 32-bit lengths, relative: a walk's length as summed may
/// fall short of its real length by 2^-24 of it, and the sum itself rounds far less.
constexpr double kRounding = 0x1p-20;

struct Entry {
  double estimate, reached;
  uint32_t node;
  bool operator>(const Entry& other) const { return estimate > other.estimate; }
};

}  // namespace

std::optional<double> StartGoalDistanceByEstimate(const tYard& yard) {
  const uint32_t n = yard.nodeCount, start = n - 2, goal = n - 1;
  const tNode& target = *yard.nodes[goal];
  std::vector<double> reached(n, kInfinity), toGoal(n, -1);
  const auto estimate = [&](uint32_t node) {
    // A distance is never negative, so -1 marks one not yet computed; each node's is worked out
    // once, on first use.
    if (toGoal[node] < 0)
      toGoal[node] = std::hypot(static_cast<double>(yard.nodes[node]->x) - target.x,
                                static_cast<double>(yard.nodes[node]->y) - target.y);
    return toGoal[node];
  };
  // Infinite until the goal is first reached, so nothing is cut off before then; a goal length of
  // 1000 gives about 1000.00095.
  const auto bound = [&] { return reached[goal] * (1 + kRounding); };
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  reached[start] = 0;
  open.push({estimate(start), 0, start});
  while (!open.empty() && open.top().estimate <= bound()) {
    const Entry entry = open.top();
    open.pop();
    // Skips entries overtaken by a shorter walk to the same node. The goal is not expanded either,
    // as a walk through it cannot make it nearer.
    if (entry.reached > reached[entry.node] || entry.node == goal) continue;
    const tNode& from = *yard.nodes[entry.node];
    for (const uint32_t next : yard.neighbours[entry.node]) {
      const double through = entry.reached + EdgeLength(from, *yard.nodes[next]);
      if (through < reached[next] && through + estimate(next) <= bound()) {
        reached[next] = through;
        open.push({through + estimate(next), through, next});
      }
    }
  }
  if (reached[goal] == kInfinity) return std::nullopt;
  return reached[goal];
}

}  // namespace antpath
