#pragma once

#include <cstdint>
#include <vector>

#include "search/exact_visibility.h"

class tNode;

namespace antpath {

/// The rectangle rule (Visibility::kRectangle) asked from one node at a time: the pairs
/// BuildGraph joins, without the sweep over all pairs. A slanted pair is blocked by every grown
/// box whose open interior meets the pair's bounding rectangle; a pair on one vertical line by
/// a box lying strictly across the line from the lower node's height or above up to the upper
/// node's or below (a horizontal pair likewise); two nodes at one point are always joined.
class RectangleSight {
 public:
  /// The nodes in node order and the grown boxes; both are copied.
  RectangleSight(const std::vector<tNode>& nodes, const std::vector<Box>& boxes);

  /// The nodes joined to node p, into `joined` (cleared first), in no set order.
  void JoinedTo(uint32_t p, std::vector<uint32_t>& joined) const;

 private:
  struct Spot {
    double x, y;
    uint32_t index;
  };
  /// Boxes sorted by their left edges, with the widest one's width: those that reach past an x
  /// start after x minus that width.
  struct BoxesByLeft {
    explicit BoxesByLeft(std::vector<Box> boxes);
    std::vector<Box>::const_iterator ReachingPast(double x) const;

    std::vector<Box> byLeft;
    double widest = 0;
  };
  /// The nodes and the boxes of one side sorted for the sweep to the right of a node; the left
  /// side is the right one of the scene mirrored at x = 0.
  struct Sweep {
    std::vector<Spot> byX;
    BoxesByLeft boxes;
  };
  /// The nodes of every vertical line, sorted by x, then y; the horizontal lines are the
  /// vertical ones of the scene with x and y exchanged.
  struct Lines {
    std::vector<Spot> byLine;
    BoxesByLeft boxes;
  };

  static std::vector<Spot> SpotsOf(const std::vector<tNode>& nodes);
  static Sweep SortedForSweep(std::vector<Spot> spots, std::vector<Box> boxes);
  static Lines SortedByLine(std::vector<Spot> spots, std::vector<Box> boxes);
  static void SweepRight(const Sweep& sweep, Spot p, std::vector<uint32_t>& joined);
  static void AlongLine(const Lines& lines, Spot p, bool joinSamePoint,
                        std::vector<uint32_t>& joined);

  std::vector<Spot> spots;  // by node index
  Sweep right, left;
  Lines vertical, horizontal;
};

}  // namespace antpath
