#include "search/optimum.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "search/box_grid.h"
#include "search/rectangle_sight.h"
#include "search/tangents.h"
#include "search/yard.h"

namespace antpath {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// Slack for the rounding of the edges' 32-bit lengths, relative: a walk's length as summed may
/// fall short of its real length by 2^-24 of it, and the sum itself rounds far less.
constexpr double kRounding = 0x1p-20;

double Straight(const tNode& a, const tNode& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

/// A* from the start (node n - 2) to the goal (node n - 1) over walks no longer than a limit.
/// The straight line to the goal may exceed the rest of a walk by the rounding of its edges'
/// lengths, so the search goes on after reaching the goal until every open estimate is beyond
/// the goal's length by more than kRounding: the length found is then the least sum over the
/// walks of the graph, the one Dijkstra finds.
class WalkSearch {
 public:
  WalkSearch(const std::vector<tNode>& nodes, double limit)
      : nodes(nodes), limit(limit), reached(nodes.size(), kInfinity), before(nodes.size()) {
    toGoal.reserve(nodes.size());
    for (const tNode& node : nodes) toGoal.push_back(Straight(node, nodes.back()));
    const uint32_t start = Start();
    reached[start] = 0;
    open.push({toGoal[start], 0, start});
  }

  uint32_t Start() const { return static_cast<uint32_t>(nodes.size() - 2); }
  uint32_t Goal() const { return static_cast<uint32_t>(nodes.size() - 1); }

  /// Whether the edge from u to v, `length` long, would shorten the walk to v and could lie on
  /// a shortest walk to the goal.
  bool Worth(uint32_t u, uint32_t v, float length) const {
    const double through = reached[u] + length;
    return through < reached[v] && through + toGoal[v] <= Bound();
  }
  /// Takes the edge from u to v, `length` long, when it is worth it.
  void Offer(uint32_t u, uint32_t v, float length) {
    if (!Worth(u, v, length)) return;
    reached[v] = reached[u] + length;
    before[v] = u;
    open.push({reached[v] + toGoal[v], reached[v], v});
  }

  /// Runs the search; expand(u) offers the edges from node u. None when no walk within the limit
  /// reaches the goal.
  std::optional<Optimum> Run(const std::function<void(uint32_t)>& expand) {
    while (!open.empty() && open.top().estimate <= Bound()) {
      const Entry entry = open.top();
      open.pop();
      if (entry.reached > reached[entry.node] || entry.node == Goal()) continue;
      expand(entry.node);
    }
    if (reached[Goal()] == kInfinity || reached[Goal()] > limit) return std::nullopt;
    Optimum optimum{reached[Goal()], {}};
    for (uint32_t node = Goal(); node != Start(); node = before[node])
      optimum.walk.push_back({nodes[node].x, nodes[node].y});
    optimum.walk.push_back({nodes[Start()].x, nodes[Start()].y});
    std::reverse(optimum.walk.begin(), optimum.walk.end());
    return optimum;
  }

 private:
  struct Entry {
    double estimate, reached;
    uint32_t node;
    bool operator>(const Entry& other) const { return estimate > other.estimate; }
  };

  double Bound() const { return std::min(reached[Goal()], limit) * (1 + kRounding); }

  const std::vector<tNode>& nodes;
  double limit;
  std::vector<double> reached;  // the shortest walk from the start found so far, by node
  std::vector<uint32_t> before;
  std::vector<double> toGoal;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
};

std::optional<Optimum> ExactOptimum(const std::vector<tNode>& nodes, const std::vector<Box>& boxes,
                                    BoxGrid& grid, double limit) {
  std::vector<Point> points;
  points.reserve(nodes.size());
  for (const tNode& node : nodes) points.push_back({node.x, node.y});
  const Tangents tangents(points, boxes, grid);
  // The box that blocked the last edge tried from a node, and the last one tried to a node,
  // often blocks the next one too.
  std::vector<size_t> lastBlockerTo(nodes.size(), BoxGrid::kNone);
  const auto crosses = [&boxes](const Segment& segment, size_t box) {
    return box != BoxGrid::kNone && segment.Crosses(boxes[box]);
  };
  std::vector<uint32_t> ends;
  WalkSearch search(nodes, limit);
  return search.Run([&](uint32_t u) {
    size_t lastBlockerFrom = BoxGrid::kNone;
    tangents.KeptFrom(u, points, ends);
    for (const uint32_t v : ends) {
      const float length = EdgeLength(nodes[u], nodes[v]);
      if (!search.Worth(u, v, length)) continue;
      const Segment segment(points[u], points[v]);
      if (crosses(segment, lastBlockerFrom)) continue;
      if (crosses(segment, lastBlockerTo[v])) {
        lastBlockerFrom = lastBlockerTo[v];
        continue;
      }
      const size_t blocker = grid.Blocker(segment);
      if (blocker == BoxGrid::kNone) {
        search.Offer(u, v, length);
      } else {
        lastBlockerFrom = lastBlockerTo[v] = blocker;
      }
    }
  });
}

std::optional<Optimum> RectangleOptimum(const std::vector<tNode>& nodes,
                                        const std::vector<Box>& boxes, double limit) {
  const RectangleSight sight(nodes, boxes);
  std::vector<uint32_t> joined;
  WalkSearch search(nodes, limit);
  return search.Run([&](uint32_t u) {
    sight.JoinedTo(u, joined);
    for (const uint32_t v : joined) search.Offer(u, v, EdgeLength(nodes[u], nodes[v]));
  });
}

// The nodes a walk no longer than `limit` can pass, in their order and numbered anew: those
// whose distances from the start and to the goal add up to no more than that.
std::vector<tNode> NodesWithin(const std::vector<tNode>& nodes, double limit) {
  const tNode& start = nodes[nodes.size() - 2];
  const tNode& goal = nodes.back();
  std::vector<tNode> within;
  for (const tNode& node : nodes)
    if (Straight(start, node) + Straight(node, goal) <= limit * (1 + kRounding)) {
      within.push_back(node);
      within.back().index = static_cast<uint32_t>(within.size() - 1);
    }
  return within;
}

}  // namespace

std::optional<Optimum> OptimumWithoutGraph(const tYard& yard, uint16_t startX, uint16_t startY,
                                           uint16_t goalX, uint16_t goalY) {
  const std::vector<tNode> nodes = GraphNodes(yard, startX, startY, goalX, goalY);
  const std::vector<Box> boxes = GrownBoxes(yard);
  BoxGrid grid(boxes);
  const double straight = Straight(nodes[nodes.size() - 2], nodes.back());
  // Walks ever longer than the straight line, until one is found or every node is taken in:
  // the nodes such a walk can pass lie in an ellipse around the start and the goal.
  for (double stretch = 0x1p-9;; stretch *= 4) {
    const double limit = straight * (1 + stretch);
    std::vector<tNode> within = NodesWithin(nodes, limit);
    const bool all = within.size() == nodes.size();
    std::optional<Optimum> found = yard.visibility == Visibility::kExact
                                       ? ExactOptimum(within, boxes, grid, all ? kInfinity : limit)
                                       : RectangleOptimum(within, boxes, all ? kInfinity : limit);
    if (found || all) return found;
  }
}

}  // namespace antpath
