#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "search/cell_layout.h"
#include "search/exact_visibility.h"

namespace antpath {

/// A segment with what the exact box test reads of it worked out once.
struct Segment {
  explicit Segment(Point a, Point b)
      : a(a),
        b(b),
        dx(b.x - a.x),
        dy(b.y - a.y),
        left(std::min(a.x, b.x)),
        right(std::max(a.x, b.x)),
        bottom(std::min(a.y, b.y)),
        top(std::max(a.y, b.y)) {}

  /// Side(x, y) > 0 left of the line from a to b.
  double Side(double x, double y) const { return dx * (y - a.y) - dy * (x - a.x); }

  /// Whether the open segment passes through the open interior of box (OpenSegmentCrossesBox).
  bool Crosses(const Box& box) const {
    const bool beyondAnEdge =
        (right <= box.x1) | (left >= box.x2) | (top <= box.y1) | (bottom >= box.y2);
    // Over the box, side is highest and lowest at two corners picked by the direction's signs.
    const double highest = Side(dy > 0 ? box.x1 : box.x2, dx > 0 ? box.y2 : box.y1);
    const double lowest = Side(dy > 0 ? box.x2 : box.x1, dx > 0 ? box.y1 : box.y2);
    return !beyondAnEdge && lowest < 0 && highest > 0;
  }

  Point a, b;
  double dx, dy;
  double left, right, bottom, top;
};

/// Boxes filed by the cells of a uniform grid laid over them, so that a segment is tested
/// against the boxes of the cells it passes only, from its first end on. Refers to the boxes,
/// which must outlive it and stay as they are.
class BoxGrid {
 public:
  explicit BoxGrid(const std::vector<Box>& boxes);

  static constexpr size_t kNone = std::numeric_limits<size_t>::max();

  /// The first box found whose open interior the open segment passes through, or kNone.
  size_t Blocker(const Segment& segment);
  /// The boxes filed in the cell of p: among them every box whose closed extent holds p.
  std::span<const uint32_t> BoxesNear(Point p) const;

 private:
  static constexpr double kSlack = 1e-9;  // relative to the magnitudes involved

  void FileBoxes();

  const std::vector<Box>& boxes;
  CellLayout layout;
  double slackX = 0;              // of a column's edges
  std::vector<size_t> cellStart;  // cell c holds filed[cellStart[c]] up to filed[cellStart[c + 1]]
  std::vector<uint32_t> filed;
  std::vector<uint32_t> testedFor;  // per box, the stamp of the last segment tested against it
  uint32_t stamp = 0;
};

}  // namespace antpath
