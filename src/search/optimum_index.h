#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "search/box_grid.h"
#include "search/exact_visibility.h"
#include "search/optimum.h"
#include "search/yard.h"

namespace antpath {

/// The graph of one layout's corners under the exact rule (Visibility::kExact) with only the
/// edges that can lie on a shortest walk, built once and asked for the shortest walk between
/// any start and goal. At a corner an edge is left out when its line runs on into every grown
/// box the corner lies on (no shortest walk turns there so), or when it runs into one of them
/// at once (it is blocked). A query joins the start and the goal to the corners they see, the
/// same way, and searches by A* with the straight line to the goal as its estimate.
///
/// The length is the one OptimumWithoutGraph finds on the same yard and query: the same edges,
/// their 32-bit lengths from EdgeLength, summed in double, so within 2^-23 relative of the
/// built graph's Dijkstra. The rectangle rule is not served: its blocking is by bounding
/// rectangles, which this graph does not test.
class OptimumIndex {
 public:
  /// The yard's obstacles, robot margin and corners; its rule must be kExact. Nothing of the
  /// yard is referred to afterwards.
  explicit OptimumIndex(const tYard& yard);
  OptimumIndex(const OptimumIndex&) = delete;
  OptimumIndex& operator=(const OptimumIndex&) = delete;

  /// The shortest walk from the start to the goal, none when no walk reaches the goal. Not for
  /// two threads at once: the box grid keeps what it tested last.
  std::optional<Optimum> Shortest(uint16_t startX, uint16_t startY, uint16_t goalX, uint16_t goalY);

  size_t CornerCount() const { return corners.size(); }
  /// The edges among the corners, each counted once.
  size_t EdgeCount() const { return edges.size() / 2; }

 private:
  struct Edge {
    uint32_t to;
    float length;
  };
  class Query;

  static std::vector<tNode> CornersOf(const tYard& yard);
  void JoinCorners();
  /// Whether the edge between the points of a and b, tangent masks aMask and bMask, passes
  /// the tests at both ends.
  static bool EndsAllow(Point a, uint32_t aMask, Point b, uint32_t bMask);
  bool Sees(Point a, Point b);

  std::vector<tNode> corners;
  std::vector<Point> points;      // of the corners
  std::vector<Box> boxes;         // grown
  BoxGrid grid;                   // refers to boxes
  std::vector<uint32_t> masks;    // by corner: the directions its edges may take (TangentMask)
  std::vector<size_t> edgeStart;  // corner c's edges are edges[edgeStart[c]..edgeStart[c + 1])
  std::vector<Edge> edges;
};

}  // namespace antpath
