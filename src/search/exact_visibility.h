#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class tYard;

namespace antpath {

/// A point in model units. The yard's 32-bit floats convert to it exactly.
struct Point {
  double x, y;
};

/// An axis-aligned box in model units: left, bottom, right, top edge.
struct Box {
  double x1, y1, x2, y2;
};

/// Whether p lies in the open interior of box: x1 < x < x2 and y1 < y < y2.
bool StrictlyInside(Point p, const Box& box);

/// Whether the open segment from a to b, its two ends left out, has a point in the open interior
/// of box. A segment along an edge or through a corner only does not; one across the interior
/// does, also along the box's diagonal, and so does one with an end inside. From a to a the open
/// segment is empty and never crosses.
///
/// Decided by separating axes: the segment misses the interior exactly when it lies on or
/// beyond the line of one box edge, or when the four corners lie on one closed side of the
/// segment's line. A corner's side is the sign of a 2 x 2 determinant of coordinate differences
/// in double. That sign is exact when every coordinate is a multiple of 2^-k below 2^m in
/// magnitude with m + k <= 25: a grid of 1/256 unit or coarser below 131072 units, and finer
/// grids in smaller scenes. Elsewhere a corner within rounding of the segment's line (about
/// 1e-16 of the scene's size) may count on either side.
bool OpenSegmentCrossesBox(Point a, Point b, const Box& box);

/// The yard's obstacles grown by robotMargin in 32-bit floats, as BuildGraph grows them, in
/// their order; no graph is needed.
std::vector<Box> GrownBoxes(const tYard& yard);

/// The first obstacle of the yard, by its position in blocks, whose box grown by robotMargin
/// holds (x, y) in its open interior: a robot standing there would overlap the obstacle. The
/// boxes are grown as BuildGraph grows them; no graph is needed.
std::optional<size_t> GrownBoxHolding(const tYard& yard, float x, float y);

/// For every node of the yard, the nodes joined to it by the exact rule, ascending: the pairs
/// whose open segment crosses no grown box's open interior, under GraphEdges::kTangent only
/// those of them that can lie on a shortest walk (search/tangents.h).
std::vector<std::vector<uint32_t>> JoinExactlyVisiblePairs(const tYard& yard);

}  // namespace antpath
