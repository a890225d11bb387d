#pragma once

#include <cstdint>
#include <vector>

#include "search/exact_visibility.h"

namespace antpath {

class BoxGrid;

/// Which edges at a corner node can lie on a shortest walk under the exact rule. Near a corner
/// c, each grown box whose border holds c fills a cone of directions: a quadrant at its own
/// corner, a half-plane on its edge. A walk that turns at c can be shortened there unless the
/// cone between its two edges meets one of those cones, and it cannot meet a cone that holds the
/// line of one of the edges running on beyond c. So an edge is left out at c when every such
/// cone holds its line beyond c: what is left are the edges whose line is tangent to the boxes
/// at c. Whether a cone holds a direction depends on the signs of its coordinates only: each
/// corner keeps the nine sign pairs its edges may run on in.
class Tangents {
 public:
  /// The corners are the points but the last two, the start and the goal, which turn any way.
  Tangents(const std::vector<Point>& points, const std::vector<Box>& boxes, const BoxGrid& grid);

  /// Whether both ends keep the edge from u to v.
  bool Keeps(uint32_t u, uint32_t v, const std::vector<Point>& points) const;
  /// The nodes other than u whose edge from u both ends keep, into `ends` (resized), without a
  /// branch.
  void KeptFrom(uint32_t u, const std::vector<Point>& points, std::vector<uint32_t>& ends) const;

 private:
  std::vector<uint16_t> kept;  // by node, a bit per sign pair (SignPair)
};

}  // namespace antpath
