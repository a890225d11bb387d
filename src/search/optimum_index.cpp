#include "search/optimum_index.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "search/edge_ends.h"
#include "search/four_way_heap.h"
#include "search/outward_sweep.h"
#include "search/turns.h"

namespace antpath {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// Slack for the rounding of the edges' 32-bit lengths, relative, as OptimumWithoutGraph takes
/// it: a walk's length as summed may fall short of its real length by 2^-24 of it.
constexpr double kRounding = 0x1p-20;

// The distance from a point to the nearest point of a box.
double Beside(Point p, const Box& box) {
  const double dx = std::max({box.x1 - p.x, 0.0, p.x - box.x2});
  const double dy = std::max({box.y1 - p.y, 0.0, p.y - box.y2});
  return std::sqrt(dx * dx + dy * dy);
}

double Straight(Point a, Point b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The graph

OptimumIndex::OptimumIndex(const tYard& yard)
    : corners(CornersOf(yard)), boxes(GrownBoxes(yard)), grid(boxes) {
  points.reserve(corners.size());
  masks.reserve(corners.size());
  turns.reserve(corners.size());
  for (const tNode& corner : corners) {
    points.push_back({corner.x, corner.y});
    masks.push_back(EndMask(points.back(), boxes, grid));
    turns.push_back(TurnObstacles(points.back(), boxes, grid));
  }
  JoinCorners();
  cells = CornerCells(points);
}

std::vector<tNode> OptimumIndex::CornersOf(const tYard& yard) {
  assert(yard.visibility == Visibility::kExact);
  std::vector<tNode> nodes = GraphNodes(yard, 0, 0, 0, 0);
  nodes.erase(nodes.end() - 2, nodes.end());  // the start and the goal
  return nodes;
}

bool OptimumIndex::Sees(Point a, Point b, size_t& blocker) {
  const Segment segment(a, b);
  if (blocker != BoxGrid::kNone && segment.Crosses(boxes[blocker])) return false;
  blocker = grid.Blocker(segment);
  return blocker == BoxGrid::kNone;
}

// The pairs in the order the sweep finds them, then each corner's edges in that order.
void OptimumIndex::JoinCorners() {
  const size_t n = corners.size();
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  OutwardSweep sweep(points, masks, boxes);
  std::vector<uint32_t> seen;
  for (uint32_t u = 0; u < n; ++u) {
    sweep.JoinedAhead(u, seen);
    for (const uint32_t v : seen) pairs.emplace_back(u, v);
  }
  edgeStart.assign(n + 1, 0);
  for (const auto& [u, v] : pairs) {
    ++edgeStart[u + 1];
    ++edgeStart[v + 1];
  }
  std::partial_sum(edgeStart.begin(), edgeStart.end(), edgeStart.begin());
  edges.resize(edgeStart.back());
  std::vector<size_t> filled(edgeStart.begin(), edgeStart.end() - 1);
  for (const auto& [u, v] : pairs) {
    const float length = EdgeLength(corners[u], corners[v]);
    edges[filled[u]++] = {v, length, corners[v].x, corners[v].y};
    edges[filled[v]++] = {u, length, corners[u].x, corners[u].y};
  }
}

// ---------------------------------------------------------------------------------------------
// The corners by cells

OptimumIndex::CornerCells::CornerCells(const std::vector<Point>& points) {
  if (!points.empty()) {
    left = right = points[0].x;
    bottom = top = points[0].y;
    // About four corners a cell.
    side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(points.size()) / 4)));
  }
  for (const Point& p : points) {
    left = std::min(left, p.x);
    bottom = std::min(bottom, p.y);
    right = std::max(right, p.x);
    top = std::max(top, p.y);
  }
  std::vector<std::vector<uint32_t>> filed(static_cast<size_t>(side) * side);
  for (uint32_t v = 0; v < points.size(); ++v) filed[CellOf(points[v])].push_back(v);
  start.push_back(0);
  for (const std::vector<uint32_t>& cell : filed) {
    Box area{kInfinity, kInfinity, -kInfinity, -kInfinity};
    for (const uint32_t v : cell)
      area = {std::min(area.x1, points[v].x), std::min(area.y1, points[v].y),
              std::max(area.x2, points[v].x), std::max(area.y2, points[v].y)};
    if (cell.empty()) continue;
    corners.insert(corners.end(), cell.begin(), cell.end());
    start.push_back(corners.size());
    areas.push_back(area);
  }
}

uint32_t OptimumIndex::CornerCells::CellOf(Point p) const {
  const auto along = [this](double value, double low, double high) {
    const double share = high > low ? (value - low) / (high - low) : 0;
    return std::clamp(static_cast<int>(share * side), 0, side - 1);
  };
  return static_cast<uint32_t>(along(p.x, left, right) * side + along(p.y, bottom, top));
}

// ---------------------------------------------------------------------------------------------
// A query

/// One A* search, the corners numbered as in the graph, the start after them and the goal last.
/// The edges from the start and to the goal are tested for sight only when the search takes
/// them from the queue, where they wait at their length: most are never tested. The straight
/// line to the goal may exceed the rest of a walk by the rounding of its edges' lengths, so the
/// search goes on after reaching the goal until every open estimate is beyond the goal's length
/// by more than kRounding: the length found is the least sum over the walks of the graph.
class OptimumIndex::Query {
 public:
  /// Without a goal the search takes on every corner a walk reaches, as Dijkstra's would.
  Query(OptimumIndex& graph, tNode start, std::optional<tNode> goal)
      : graph(graph),
        start(start),
        goal(goal.value_or(start)),
        startAt{start.x, start.y},
        goalAt{this->goal.x, this->goal.y},
        towardsGoal(goal.has_value()),
        reached(graph.corners.size() + 2, kInfinity),
        before(reached.size()) {
    reached[Start()] = 0;
  }

  /// The walk found; none when no walk reaches the goal.
  std::optional<Optimum> Run() {
    Search();
    if (reached[Goal()] == kInfinity) return std::nullopt;
    return graph.WalkTo(before[Goal()], reached[Goal()], before, startAt, goalAt);
  }

  /// The shortest walks from the start to every corner, without a goal.
  StartTree Tree() {
    Search();
    return {start, std::move(reached), std::move(before), Start()};
  }

 private:
  void Search() {
    OpenStart();
    while (!open.empty() && open.top().estimate <= Bound()) {
      const Entry entry = open.top();
      open.pop();
      if (entry.from == kCell) {
        OpenCell(entry.node);
        continue;
      }
      if (entry.from & kTested) {
        // Taken on since from another node, or from this one again (its walk shortened since).
        if (before[entry.node] != (entry.from & ~kTested)) continue;
      } else {
        const uint32_t from = entry.from;
        const double through = entry.node == Goal() ? reached[from] + EdgeLength(NodeOf(from), goal)
                                                    : EdgeLength(start, graph.corners[entry.node]);
        size_t& blocker = entry.node == Goal() ? lastBlockerToGoal : lastBlockerFromStart;
        if (!(through < reached[entry.node]) || !graph.Sees(At(from), At(entry.node), blocker))
          continue;
        reached[entry.node] = through;
        before[entry.node] = from;
      }
      if (entry.node != Goal()) ExpandCorner(entry.node);
    }
  }

  static constexpr uint32_t kTested = 1u << 31;   // with the node before it in `from`
  static constexpr uint32_t kCell = kTested - 1;  // the entry is a cell of corners to open

  /// A node to take on, `from` the node before it: with kTested when the edge between them is
  /// in the graph (the walk's length is then `reached` of the node, as long as `before` names
  /// `from`), else the edge from the start or to the goal still to be tested for sight. Or a
  /// cell of corners (kCell).
  struct Entry {
    double estimate;
    uint32_t node, from;
    bool operator<(const Entry& other) const { return estimate < other.estimate; }
  };

  uint32_t Start() const { return static_cast<uint32_t>(graph.corners.size()); }
  uint32_t Goal() const { return Start() + 1; }
  const tNode& NodeOf(uint32_t node) const {
    return node < Start() ? graph.corners[node] : node == Start() ? start : goal;
  }
  Point At(uint32_t node) const {
    return node < Start() ? graph.points[node] : node == Start() ? startAt : goalAt;
  }
  double ToGoal(Point at) const { return towardsGoal ? Straight(at, goalAt) : 0; }
  double Bound() const { return reached[Goal()] * (1 + kRounding); }

  // The edges from the start to every corner and the goal, untested, in one heap.
  // The cells of corners, each waiting at a little less than the least that a walk through a
  // corner of it can be (the rounding of the edges' lengths aside), and the goal's edge.
  void OpenStart() {
    const CornerCells& cells = graph.cells;
    std::vector<Entry> entries;
    entries.reserve(cells.areas.size() + 1);
    for (uint32_t c = 0; c < cells.areas.size(); ++c) {
      const Box& area = cells.areas[c];
      const double least = Beside(startAt, area) + (towardsGoal ? Beside(goalAt, area) : 0);
      entries.push_back({least * (1 - kRounding), c, kCell});
    }
    if (towardsGoal) {
      entries.push_back({EdgeLength(start, goal), Goal(), Start()});
    }
    open = FourWayHeap<Entry>(std::move(entries));
  }

  // The edges from the start to the corners of a cell, untested.
  void OpenCell(uint32_t c) {
    const CornerCells& cells = graph.cells;
    for (size_t i = cells.start[c]; i < cells.start[c + 1]; ++i) {
      const uint32_t v = cells.corners[i];
      const Point at = graph.points[v];
      if (!EndsAllow(startAt, kFreeEnd, at, graph.masks[v])) continue;
      const float length = EdgeLength(start, graph.corners[v]);
      if (length < reached[v]) open.push({length + ToGoal(at), v, Start()});
    }
  }

  // The corner's tested edges, and its edge to the goal untested, those a shortest walk can turn
  // to there.
  void ExpandCorner(uint32_t u) {
    const Point at = graph.points[u], from = At(before[u]);
    const Point back{from.x - at.x, from.y - at.y};
    const uint32_t obstacles = graph.turns[u];
    const auto mayTurn = [&](Point to) {
      return MayTurn(back, {to.x - at.x, to.y - at.y}, obstacles);
    };
    for (size_t e = graph.edgeStart[u]; e < graph.edgeStart[u + 1]; ++e) {
      const Edge& edge = graph.edges[e];
      const double through = reached[u] + edge.length;
      const Point to{edge.x, edge.y};
      if (!(through < reached[edge.to]) || !mayTurn(to)) continue;
      const double estimate = through + ToGoal(to);
      if (!(estimate <= Bound())) continue;
      reached[edge.to] = through;
      before[edge.to] = u;
      open.push({estimate, edge.to, u | kTested});
    }
    if (!towardsGoal || !EndsAllow(at, graph.masks[u], goalAt, kFreeEnd) || !mayTurn(goalAt))
      return;
    const double through = reached[u] + EdgeLength(graph.corners[u], goal);
    if (through < reached[Goal()]) open.push({through, Goal(), u});
  }

  OptimumIndex& graph;
  tNode start, goal;
  Point startAt, goalAt;
  bool towardsGoal;
  // The box that blocked the last edge tested from the start, and to the goal, often blocks the
  // next one too.
  size_t lastBlockerFromStart = BoxGrid::kNone, lastBlockerToGoal = BoxGrid::kNone;
  std::vector<double> reached;  // the shortest walk from the start found so far, by node
  std::vector<uint32_t> before;
  FourWayHeap<Entry> open;
};

std::optional<Optimum> OptimumIndex::Shortest(uint16_t startX, uint16_t startY, uint16_t goalX,
                                              uint16_t goalY) {
  const tNode start(startX, startY), goal(goalX, goalY);
  const bool sameStart = lastStart && lastStart->x == start.x && lastStart->y == start.y;
  lastStart = start;
  if (!sameStart) return Query(*this, start, goal).Run();
  if (!tree || tree->start.x != start.x || tree->start.y != start.y)
    tree = Query(*this, start, std::nullopt).Tree();
  return FromTree(goal);
}

// The least over the corners the goal may be joined to, and the start, of the walk to there
// and the edge on, among those whose edge is in sight: the walks to the corners are the
// shortest, so no walk to the goal is shorter. Only a node below the least found so far is
// tested for sight, and the node before the goal last time, when it still sees the goal, is
// found first: a dragged goal keeps it for a while, and most nodes are then never tested.
std::optional<Optimum> OptimumIndex::FromTree(tNode goal) {
  const auto start = static_cast<uint32_t>(corners.size());
  const Point goalAt{goal.x, goal.y};
  const auto at = [&](uint32_t v) { return v == start ? StartOf(*tree) : points[v]; };
  const auto joins = [&](uint32_t v) {
    return v == start ||
           (tree->reached[v] != kInfinity && EndsAllow(points[v], masks[v], goalAt, kFreeEnd));
  };
  const auto length = [&](uint32_t v) {
    return tree->reached[v] + EdgeLength(v == start ? tree->start : corners[v], goal);
  };
  size_t blocker = BoxGrid::kNone;  // of the last edge tested: it often blocks the next one too
  std::optional<uint32_t> last;
  double bound = kInfinity;
  if (joins(tree->last) && Sees(at(tree->last), goalAt, blocker)) {
    last = tree->last;
    bound = length(tree->last);
  }
  const auto consider = [&](uint32_t v, Point from) {
    // EdgeLength is never below the larger coordinate difference.
    const double atLeast = std::max(std::abs(from.x - goalAt.x), std::abs(from.y - goalAt.y));
    if (!(tree->reached[v] + atLeast < bound) || !joins(v)) return;
    const double through = length(v);
    if (!(through < bound) || !Sees(from, goalAt, blocker)) return;
    last = v;
    bound = through;
  };
  for (uint32_t v = 0; v < start; ++v) consider(v, points[v]);
  consider(start, StartOf(*tree));
  if (!last) return std::nullopt;
  tree->last = *last;
  return WalkTo(*last, bound, tree->before, at(start), goalAt);
}

Optimum OptimumIndex::WalkTo(uint32_t last, double length, const std::vector<uint32_t>& before,
                             Point startAt, Point goalAt) const {
  const auto start = static_cast<uint32_t>(corners.size());
  Optimum optimum{length, {goalAt}};
  for (uint32_t node = last; node != start; node = before[node])
    optimum.walk.push_back(points[node]);
  optimum.walk.push_back(startAt);
  std::reverse(optimum.walk.begin(), optimum.walk.end());
  return optimum;
}

}  // namespace antpath
