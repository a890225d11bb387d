// The exact visibility graph against a second opinion: the GEOS geometry library decides which
// corners are nodes, which pairs see each other and, by a Dijkstra of this test's own, the
// shortest start-goal length, on random scenes of touching and overlapping boxes.

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

#include "random_scenes.h"
#include "search/exact_visibility.h"
#include "search/shortest_path.h"
#include "search/yard.h"

namespace antpath {
namespace {

// The interiors of the two geometries meet.
constexpr const char* kInteriorsMeet = "T********";

/// One GEOS context and the geometries made in it, all freed with it.
class Geos {
 public:
  // GEOS reports errors through a handler; here each message fails the running test.
  Geos() : handle(GEOS_init_r()) {
    GEOSContext_setErrorMessageHandler_r(
        handle, [](const char* message, void*) { ADD_FAILURE() << "GEOS: " << message; }, nullptr);
  }
  // Not copyable, because two copies would free the same geometries and context twice.
  Geos(const Geos&) = delete;
  Geos& operator=(const Geos&) = delete;
  ~Geos() {
    // The geometries go first, since destroying them needs the context that is finished
    // afterwards.
    for (GEOSGeometry* geometry : made) GEOSGeom_destroy_r(handle, geometry);
    GEOS_finish_r(handle);
  }

  const GEOSGeometry* Rectangle(double x1, double y1, double x2, double y2) {
    return Keep(GEOSGeom_createRectangle_r(handle, x1, y1, x2, y2));
  }
  const GEOSGeometry* PointAt(double x, double y) {
    return Keep(GEOSGeom_createPointFromXY_r(handle, x, y));
  }
  // The sequence has 2 points of 2 dimensions. The line string takes ownership of it, so only the
  // line is kept for freeing.
  const GEOSGeometry* Segment(double x1, double y1, double x2, double y2) {
    GEOSCoordSequence* ends = GEOSCoordSeq_create_r(handle, 2, 2);
    GEOSCoordSeq_setXY_r(handle, ends, 0, x1, y1);
    GEOSCoordSeq_setXY_r(handle, ends, 1, x2, y2);
    return Keep(GEOSGeom_createLineString_r(handle, ends));
  }
  /// Frees the geometries made since `mark`, a count of Made().
  void Release(size_t mark) {
    // Frees from the newest back, so geometries made before the mark stay valid.
    while (made.size() > mark) {
      GEOSGeom_destroy_r(handle, made.back());
      made.pop_back();
    }
  }
  size_t Made() const { return made.size(); }

  bool InteriorsMeet(const GEOSGeometry* a, const GEOSGeometry* b) {
    // GEOS predicates answer 1 for true, 0 for false and 2 for an exception, so the result cannot
    // be used as a plain bool.
    const char answer = GEOSRelatePattern_r(handle, a, b, kInteriorsMeet);
    EXPECT_NE(answer, 2) << "GEOSRelatePattern failed";
    return answer == 1;
  }
  // Points on the boundary count as covered, so a corner on the area's border remains a candidate.
  bool Covers(const GEOSGeometry* a, const GEOSGeometry* b) {
    const char answer = GEOSCovers_r(handle, a, b);
    EXPECT_NE(answer, 2) << "GEOSCovers failed";
    return answer == 1;
  }

 private:
  // Takes ownership; callers get a pointer that is valid until Release drops it or this object is
  // destroyed.
  const GEOSGeometry* Keep(GEOSGeometry* geometry) {
    EXPECT_NE(geometry, nullptr);
    made.push_back(geometry);
    return geometry;
  }

  GEOSContextHandle_t handle;
  std::vector<GEOSGeometry*> made;
};

// A box with the margin added. The polygon is borrowed from the Geos that made it and must not be
// used after it.
struct GrownBox {
  double x1, y1, x2, y2;
  const GEOSGeometry* polygon;
};

/// The graph as GEOS sees it: nodes, for each node the nodes it sees, and the start-goal length.
struct GeosGraph {
  // The last two nodes are start and goal, and neighbours holds indices into this list. The
  // shortest length is empty when the goal cannot be reached.
  std::vector<Point> nodes;
  std::vector<std::vector<uint32_t>> neighbours;
  std::optional<double> shortest;
};

// Collects corners box by box in a fixed order, because the test compares nodes by index.
std::vector<Point> GeosNodes(Geos& geos, const RandomScene& scene,
                             const std::vector<GrownBox>& boxes) {
  const GEOSGeometry* area = geos.Rectangle(0, 0, scene.sizeX, scene.sizeY);
  std::vector<Point> nodes;
  for (size_t j = 0; j < boxes.size(); ++j) {
    const GrownBox& own = boxes[j];
    const Point corners[] = {
        {own.x1, own.y1}, {own.x2, own.y1}, {own.x2, own.y2}, {own.x1, own.y2}};
    std::vector<Point> kept;
    for (const Point& c : corners) {
      const GEOSGeometry* point = geos.PointAt(c.x, c.y);
      bool keep = geos.Covers(area, point);
      // A point's interior is the point itself, so a corner on another box's edge stays and one
      // strictly inside goes.
      for (size_t k = 0; keep && k < boxes.size(); ++k)
        if (k != j && geos.InteriorsMeet(point, boxes[k].polygon)) keep = false;
      // Drops a corner where an earlier box already left a node: for boxes 1..5 x 1..5 and 5..9 x
      // 1..5 the second adds only (9, 1) and (9, 5). Its own corners wait in kept until all four
      // are judged.
      for (const Point& node : nodes)
        if (node.x == c.x && node.y == c.y) keep = false;
      if (keep) kept.push_back(c);
    }
    nodes.insert(nodes.end(), kept.begin(), kept.end());
  }
  // Start and goal are added without any check, even inside a box or on top of a corner, so they
  // are always the last two nodes.
  nodes.push_back({static_cast<double>(scene.startX), static_cast<double>(scene.startY)});
  nodes.push_back({static_cast<double>(scene.goalX), static_cast<double>(scene.goalY)});
  return nodes;
}

// Blocked when the segment's interior meets a box's interior; a pair at one point has no segment
// and is joined. Boxes whose closed extent misses the segment's are not asked.
bool GeosSeesPair(Geos& geos, Point p, Point q, const std::vector<GrownBox>& boxes) {
  if (p.x == q.x && p.y == q.y) return true;
  const size_t mark = geos.Made();
  const GEOSGeometry* segment = geos.Segment(p.x, p.y, q.x, q.y);
  bool sees = true;
  for (const GrownBox& box : boxes) {
    // The comparisons are strict, so a box that just touches the segment's extent is still put to
    // GEOS. Skipping the rest cannot change the answer, as disjoint extents leave no shared
    // interior.
    if (std::max(p.x, q.x) < box.x1 || std::min(p.x, q.x) > box.x2 || std::max(p.y, q.y) < box.y1 ||
        std::min(p.y, q.y) > box.y2)
      continue;
    if (geos.InteriorsMeet(segment, box.polygon)) {
      sees = false;
      break;
    }
  }
  // Each pair frees its own segment, or they would pile up until the whole graph is done; the box
  // polygons lie before the mark and survive.
  geos.Release(mark);
  return sees;
}

// Relies on start and goal being the last two nodes.
std::optional<double> StartGoalDijkstra(const GeosGraph& graph) {
  const size_t n = graph.nodes.size(), start = n - 2, goal = n - 1;
  std::vector<double> best(n, std::numeric_limits<double>::infinity());
  using Entry = std::pair<double, size_t>;
  // std::greater puts the shortest entry on top; the default order would give the longest.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  best[start] = 0;
  open.emplace(0.0, start);
  while (!open.empty()) {
    const auto [length, node] = open.top();
    open.pop();
    // Entries are not updated in place, so outdated ones stay queued: a node reached at 7 and then
    // at 5 is expanded at 5, and the 7 is skipped when it surfaces.
    if (length > best[node]) continue;
    for (const uint32_t next : graph.neighbours[node]) {
      const double through = length + std::hypot(graph.nodes[next].x - graph.nodes[node].x,
                                                 graph.nodes[next].y - graph.nodes[node].y);
      if (through < best[next]) {
        best[next] = through;
        open.emplace(through, next);
      }
    }
  }
  if (std::isinf(best[goal])) return std::nullopt;
  return best[goal];
}

// The Geos lives only as long as this call, so the result carries plain coordinates, indices and a
// length, and no geometry.
GeosGraph BuildWithGeos(const RandomScene& scene) {
  Geos geos;
  std::vector<GrownBox> boxes;
  for (const Obstacle& o : scene.boxes) {
    // Grown in 32-bit floats, as the yard grows them.
    const double x1 = o.x1 - scene.margin, y1 = o.y1 - scene.margin;
    const double x2 = o.x2 + scene.margin, y2 = o.y2 + scene.margin;
    boxes.push_back({x1, y1, x2, y2, geos.Rectangle(x1, y1, x2, y2)});
  }
  GeosGraph graph;
  graph.nodes = GeosNodes(geos, scene, boxes);
  const size_t n = graph.nodes.size();
  graph.neighbours.assign(n, {});
  for (size_t i = 0; i < n; ++i)
    for (size_t k = i + 1; k < n; ++k)
      if (GeosSeesPair(geos, graph.nodes[i], graph.nodes[k], boxes)) {
        graph.neighbours[i].push_back(static_cast<uint32_t>(k));
        graph.neighbours[k].push_back(static_cast<uint32_t>(i));
      }
  // The test compares whole vectors, so each list has to be in ascending order.
  for (auto& list : graph.neighbours) std::sort(list.begin(), list.end());
  graph.shortest = StartGoalDijkstra(graph);
  return graph;
}

TEST(ExactGraphAgainstGeos, NodesPairsAndShortestPathAgree) {
  SceneMaker maker(3011);
  int reachable = 0;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    const RandomScene scene = maker.Make(10);
    const auto yard = BuiltYard(scene, Visibility::kExact);
    const GeosGraph geos = BuildWithGeos(scene);
    // Nodes are checked first, as the neighbour lists are indices and mean the same only if both
    // sides number the nodes alike.
    ExpectNodesAt(*yard, geos.nodes);
    ASSERT_EQ(yard->neighbours, geos.neighbours);
    const std::optional<double> optimum = ShortestStartGoalDistance(*yard);
    // Both must agree on whether a path exists; after this, a value in optimum means geos.shortest
    // can be read too.
    ASSERT_EQ(optimum.has_value(), geos.shortest.has_value());
    if (!optimum) continue;
    ++reachable;
    // The tolerance is relative, about 0.00002 for a length of 20, because the two lengths are
    // computed separately.
    EXPECT_NEAR(*optimum, *geos.shortest, 1e-6 * *geos.shortest);
  }
  // Scenes without a path skip the length comparison, so more than half of the 300 must have one
  // for it to carry weight.
  EXPECT_GT(reachable, 150) << "most scenes should have a path";
}

}  // namespace
}  // namespace antpath
