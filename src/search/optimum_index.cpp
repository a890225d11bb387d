#include "search/optimum_index.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace antpath {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// Slack for the rounding of the edges' 32-bit lengths, relative, as OptimumWithoutGraph takes
/// it: a walk's length as summed may fall short of its real length by 2^-24 of it.
constexpr double kRounding = 0x1p-20;

// A direction by the signs of its coordinates, 0 to 8.
int SignPair(double dx, double dy) {
  return 3 * (int{dx > 0} - int{dx < 0} + 1) + int{dy > 0} - int{dy < 0} + 1;
}

// Where a box lies from a coordinate on its closed extent, along one axis: the sign of the
// directions into it, 0 for either way, kNowhere for a box of no width.
constexpr int kNowhere = 2;
int Towards(double at, double low, double high) {
  if (low == high) return kNowhere;
  if (at == low) return 1;
  if (at == high) return -1;
  return 0;
}

// The sign pairs of the directions into a box's cone at a point of its border: a quadrant at
// its corner, a half-plane on its edge.
uint32_t Held(int towardsX, int towardsY) {
  uint32_t held = 0;
  for (int sx = -1; sx <= 1; ++sx)
    for (int sy = -1; sy <= 1; ++sy)
      if ((towardsX == 0 || towardsX == sx) && (towardsY == 0 || towardsY == sy))
        held |= 1u << SignPair(sx, sy);
  return held;
}

// A point's mask: bits 0 to 8 the sign pairs its edges' lines may run on in beyond it (not
// into every cone of the boxes it lies on: such an edge lies on no shortest walk), bits 9 to
// 17 those they may leave it in (into no cone: such an edge enters the box's open interior at
// once). A point on no box allows every direction either way.
constexpr uint32_t kAnyDirection = 0x1ff;
constexpr int kLeaving = 9;
constexpr uint32_t kFree = kAnyDirection | kAnyDirection << kLeaving;

uint32_t TangentMask(Point at, const std::vector<Box>& boxes, const BoxGrid& grid) {
  uint32_t runsOn = 0, into = 0;
  bool onBox = false;
  for (const uint32_t b : grid.BoxesNear(at)) {
    const Box& box = boxes[b];
    if (!(box.x1 <= at.x && at.x <= box.x2 && box.y1 <= at.y && at.y <= box.y2)) continue;
    const uint32_t held = Held(Towards(at.x, box.x1, box.x2), Towards(at.y, box.y1, box.y2));
    onBox = true;
    runsOn |= ~held & kAnyDirection;
    into |= held;
  }
  if (!onBox) return kFree;
  return runsOn | (~into & kAnyDirection) << kLeaving;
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
  for (const tNode& corner : corners) {
    points.push_back({corner.x, corner.y});
    masks.push_back(TangentMask(points.back(), boxes, grid));
  }
  JoinCorners();
}

std::vector<tNode> OptimumIndex::CornersOf(const tYard& yard) {
  assert(yard.visibility == Visibility::kExact);
  std::vector<tNode> nodes = GraphNodes(yard, 0, 0, 0, 0);
  nodes.erase(nodes.end() - 2, nodes.end());  // the start and the goal
  return nodes;
}

bool OptimumIndex::EndsAllow(Point a, uint32_t aMask, Point b, uint32_t bMask) {
  const int beyondA = SignPair(a.x - b.x, a.y - b.y);  // also the way the edge leaves b
  const int beyondB = 8 - beyondA;                     // also the way it leaves a
  return ((aMask >> beyondA) & (bMask >> beyondB) & (aMask >> (kLeaving + beyondB)) &
          (bMask >> (kLeaving + beyondA)) & 1u) != 0;
}

bool OptimumIndex::Sees(Point a, Point b) {
  return grid.Blocker(Segment(a, b)) == BoxGrid::kNone;
}

void OptimumIndex::JoinCorners() {
  const size_t n = corners.size();
  std::vector<std::vector<Edge>> joined(n);
  // The box that blocked the last pair from a corner, and the last pair to a corner, often
  // blocks the next one too.
  std::vector<size_t> lastBlockerTo(n, BoxGrid::kNone);
  const auto crosses = [this](const Segment& segment, size_t box) {
    return box != BoxGrid::kNone && segment.Crosses(boxes[box]);
  };
  for (size_t u = 0; u < n; ++u) {
    size_t lastBlockerFrom = BoxGrid::kNone;
    for (size_t v = u + 1; v < n; ++v) {
      if (!EndsAllow(points[u], masks[u], points[v], masks[v])) continue;
      const Segment segment(points[u], points[v]);
      if (crosses(segment, lastBlockerFrom)) continue;
      if (crosses(segment, lastBlockerTo[v])) {
        lastBlockerFrom = lastBlockerTo[v];
        continue;
      }
      lastBlockerFrom = lastBlockerTo[v] = grid.Blocker(segment);
      if (lastBlockerFrom != BoxGrid::kNone) continue;
      const float length = EdgeLength(corners[u], corners[v]);
      joined[u].push_back({static_cast<uint32_t>(v), length});
      joined[v].push_back({static_cast<uint32_t>(u), length});
    }
  }
  edgeStart.reserve(n + 1);
  edgeStart.push_back(0);
  for (const std::vector<Edge>& from : joined) {
    edges.insert(edges.end(), from.begin(), from.end());
    edgeStart.push_back(edges.size());
  }
}

// ---------------------------------------------------------------------------------------------
// A query

/// One A* search over walks no longer than a limit, the corners numbered as in the graph, the
/// start after them and the goal last. The straight line to the goal may exceed the rest of a
/// walk by the rounding of its edges' lengths, so the search goes on after reaching the goal
/// until every open estimate is beyond the goal's length by more than kRounding.
class OptimumIndex::Query {
 public:
  Query(OptimumIndex& graph, tNode start, tNode goal, double limit)
      : graph(graph),
        start(start),
        goal(goal),
        startAt{start.x, start.y},
        goalAt{goal.x, goal.y},
        limit(limit),
        reached(graph.corners.size() + 2, kInfinity),
        before(reached.size()) {
    reached[Start()] = 0;
    open.push({Straight(startAt, goalAt), 0, Start()});
  }

  /// The walk found; none when no walk within the limit reaches the goal.
  std::optional<Optimum> Run() {
    while (!open.empty() && open.top().estimate <= Bound()) {
      const Entry entry = open.top();
      open.pop();
      if (entry.reached > reached[entry.node] || entry.node == Goal()) continue;
      if (entry.node == Start()) {
        ExpandStart();
      } else {
        ExpandCorner(entry.node);
      }
    }
    if (reached[Goal()] == kInfinity || (reached[Goal()] > limit && cut)) return std::nullopt;
    Optimum optimum{reached[Goal()], {}};
    for (uint32_t node = Goal(); node != Start(); node = before[node])
      optimum.walk.push_back(At(node));
    optimum.walk.push_back(startAt);
    std::reverse(optimum.walk.begin(), optimum.walk.end());
    return optimum;
  }

  /// Whether the limit left out a walk: a search that cut nothing found every walk there is.
  bool Cut() const { return cut; }

 private:
  struct Entry {
    double estimate, reached;
    uint32_t node;
    bool operator>(const Entry& other) const { return estimate > other.estimate; }
  };

  uint32_t Start() const { return static_cast<uint32_t>(graph.corners.size()); }
  uint32_t Goal() const { return Start() + 1; }
  Point At(uint32_t node) const {
    return node < Start() ? graph.points[node] : node == Start() ? startAt : goalAt;
  }
  double Bound() const { return std::min(reached[Goal()], limit) * (1 + kRounding); }

  // Whether the edge from u to v, `length` long, would shorten the walk to v and could lie on
  // a shortest walk to the goal.
  bool Worth(uint32_t u, uint32_t v, float length) {
    const double through = reached[u] + length;
    if (!(through < reached[v])) return false;
    const bool within = through + Straight(At(v), goalAt) <= Bound();
    cut |= !within && limit < reached[Goal()];
    return within;
  }
  void Take(uint32_t u, uint32_t v, float length) {
    reached[v] = reached[u] + length;
    before[v] = u;
    open.push({reached[v] + Straight(At(v), goalAt), reached[v], v});
  }

  void ExpandStart() {
    const uint32_t corners = Start();
    for (uint32_t v = 0; v < corners; ++v) {
      const Point at = graph.points[v];
      if (!EndsAllow(startAt, kFree, at, graph.masks[v])) continue;
      const float length = EdgeLength(start, graph.corners[v]);
      if (Worth(Start(), v, length) && graph.Sees(startAt, at)) Take(Start(), v, length);
    }
    TakeGoalFrom(Start(), kFree);
  }

  void ExpandCorner(uint32_t u) {
    for (size_t e = graph.edgeStart[u]; e < graph.edgeStart[u + 1]; ++e) {
      const Edge& edge = graph.edges[e];
      if (Worth(u, edge.to, edge.length)) Take(u, edge.to, edge.length);
    }
    TakeGoalFrom(u, graph.masks[u]);
  }

  void TakeGoalFrom(uint32_t u, uint32_t uMask) {
    const Point at = At(u);
    if (!EndsAllow(at, uMask, goalAt, kFree)) return;
    const float length = EdgeLength(u < Start() ? graph.corners[u] : start, goal);
    if (Worth(u, Goal(), length) && graph.Sees(at, goalAt)) Take(u, Goal(), length);
  }

  OptimumIndex& graph;
  tNode start, goal;
  Point startAt, goalAt;
  double limit;
  bool cut = false;
  std::vector<double> reached;  // the shortest walk from the start found so far, by node
  std::vector<uint32_t> before;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
};

std::optional<Optimum> OptimumIndex::Shortest(uint16_t startX, uint16_t startY, uint16_t goalX,
                                              uint16_t goalY) {
  const tNode start(startX, startY), goal(goalX, goalY);
  const double straight = Straight({start.x, start.y}, {goal.x, goal.y});
  // Walks ever longer than the straight line, until one is found or nothing was cut: the
  // corners such a walk can pass lie in an ellipse around the start and the goal.
  for (double stretch = 0x1p-9;; stretch *= 4) {
    Query query(*this, start, goal, straight * (1 + stretch));
    std::optional<Optimum> found = query.Run();
    if (found || !query.Cut()) return found;
  }
}

}  // namespace antpath
