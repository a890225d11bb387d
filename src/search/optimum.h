#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "search/exact_visibility.h"

class tYard;

namespace antpath {

/// A shortest start-goal walk.
struct Optimum {
  double length;            ///< model units: the edges' lengths as EdgeLength gives them, summed
  std::vector<Point> walk;  ///< the nodes passed, the start first and the goal last
};

/// The shortest walk from the start to the goal over the graph that BuildGraph would build on
/// the yard's obstacles by the rule of yard.visibility; none when no walk reaches the goal. The
/// yard's graph is neither read nor needed: an A* search from the start, its estimate the
/// straight line to the goal, tests the edges of a node when it takes the node on.
///
/// Under kRectangle the length is the same double as ShortestStartGoalDistance on the built
/// graph. Under kExact only the edges that can lie on a shortest path are tried (at a corner,
/// an edge whose line runs on into every grown box the corner lies on is left out): the length
/// is the built graph's in real numbers, and as a double within 2^-23 of it relative, the
/// rounding of the edges' 32-bit lengths, by which two walks of one real length may differ.
std::optional<Optimum> OptimumWithoutGraph(const tYard& yard, uint16_t startX, uint16_t startY,
                                           uint16_t goalX, uint16_t goalY);

}  // namespace antpath
