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
/// at once (it is blocked); and an edge that passes through another corner is left out, a walk
/// passing that corner straight on (OutwardSweep finds the edges). A query joins the start and
/// the goal to the corners they see, the same way, and searches by A* with the straight line to
/// the goal as its estimate, turning at a corner only round what lies there (MayTurn).
///
/// The length is the one OptimumWithoutGraph finds on the same yard and query, of the same real
/// walks: their edges' 32-bit lengths from EdgeLength summed in double, within 2^-23 relative
/// of the built graph's Dijkstra (a corner passed straight on splits one edge's length in two).
/// The rectangle rule is not served: its blocking is by bounding rectangles, which this graph
/// does not test.
class OptimumIndex {
 public:
  /// The yard's obstacles, robot margin and corners; its rule must be kExact. Nothing of the
  /// yard is referred to afterwards.
  explicit OptimumIndex(const tYard& yard);
  OptimumIndex(const OptimumIndex&) = delete;
  OptimumIndex& operator=(const OptimumIndex&) = delete;

  /// The shortest walk from the start to the goal, none when no walk reaches the goal. From the
  /// start of the query before, the shortest walks to every corner are searched once and kept
  /// for the queries from there on, as a dragged goal asks. Not for two threads at once: the
  /// box grid and those walks are kept between queries.
  std::optional<Optimum> Shortest(uint16_t startX, uint16_t startY, uint16_t goalX, uint16_t goalY);

  size_t CornerCount() const { return corners.size(); }
  /// The edges among the corners, each counted once.
  size_t EdgeCount() const { return edges.size() / 2; }

 private:
  /// An edge to a corner, with the corner's point (32-bit floats, as the yard holds it) so that
  /// a search reads no other corner's data to take it.
  struct Edge {
    uint32_t to;
    float length;
    float x, y;
  };
  /// The shortest walks from one start to every corner, numbered as in the graph, the start
  /// after them and a goal last.
  struct StartTree {
    tNode start;
    std::vector<double> reached;  // infinite where no walk reaches
    std::vector<uint32_t> before;
    uint32_t last;  // the node before the goal in the walk found last
  };
  static Point StartOf(const StartTree& tree) { return {tree.start.x, tree.start.y}; }
  /// The corners filed by the cells of a uniform grid over them, so that a query takes in the
  /// corners near the start and the goal first. Only the cells that hold corners are kept.
  struct CornerCells {
    CornerCells() = default;
    explicit CornerCells(const std::vector<Point>& points);
    uint32_t CellOf(Point p) const;

    double left = 0, bottom = 0, right = 0, top = 0;  // of the corners
    int side = 1;                                     // cells along each axis
    std::vector<size_t> start;  // kept cell c holds corners[start[c]] up to corners[start[c + 1]]
    std::vector<uint32_t> corners;
    std::vector<Box> areas;  // by kept cell, the least box that holds its corners
  };
  class Query;

  static std::vector<tNode> CornersOf(const tYard& yard);
  void JoinCorners();
  /// Whether no grown box blocks the segment; `blocker`, the box that blocked the segment
  /// before or kNone, is tried first and becomes this one's.
  bool Sees(Point a, Point b, size_t& blocker);
  std::optional<Optimum> FromTree(tNode goal);
  /// The walk to the goal from `last` back along `before` (corners numbered as in the graph,
  /// then the start).
  Optimum WalkTo(uint32_t last, double length, const std::vector<uint32_t>& before, Point startAt,
                 Point goalAt) const;

  std::vector<tNode> corners;
  std::vector<Point> points;      // of the corners
  std::vector<Box> boxes;         // grown
  BoxGrid grid;                   // refers to boxes
  std::vector<uint32_t> masks;    // by corner: the directions its edges may take (EndMask)
  std::vector<uint32_t> turns;    // by corner: what a walk turning there must wrap (TurnObstacles)
  std::vector<size_t> edgeStart;  // corner c's edges are edges[edgeStart[c]..edgeStart[c + 1])
  std::vector<Edge> edges;
  CornerCells cells;
  std::optional<tNode> lastStart;  // of the query before
  std::optional<StartTree> tree;   // from lastStart, once asked twice in a row
};

}  // namespace antpath
