#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "search/direction_cover.h"
#include "search/exact_visibility.h"

namespace antpath {

/// The corners each corner of a layout is joined to under the exact rule, among the edges that
/// can lie on a shortest walk: in sight (no grown box's open interior on the open segment, as
/// OpenSegmentCrossesBox decides), allowed at both ends (EndsAllow), and with no other corner
/// on the segment. Such a corner is passed straight on at no cost: the segment's pieces on
/// either side of it are in sight and allowed at both ends, so the walk keeps its length.
///
/// From a corner the sweep visits the cells of a uniform grid ring by ring outward and keeps
/// the directions already hidden (DirectionCover): by boxes whose cells all lie in the rings
/// before (any point of a later ring in such a direction lies beyond the box), by a box's part
/// in those rings, by the corner's own end (directions it does not let an edge take), and the
/// rays beyond a corner already met. A cell whose directions are all hidden is skipped, and
/// the sweep stops when no cell of the next ring is left. A corner in no hidden direction is
/// tested only against the boxes met whose cells reach its ring: any other box that could block
/// it would hide it.
///
/// Exact where the order of directions is (see DirectionCover: coordinates multiples of 2^-k
/// below 2^m with m + k <= 23): the grid's cells have sides of a power of two, so that their
/// borders lie on the coordinates' lattice. Elsewhere a corner within rounding of a line
/// through two others may be judged otherwise than the segment test would, and the rays beyond
/// a corner are hidden along the axes only, where the order stays exact.
class OutwardSweep {
 public:
  /// The corners, their end masks (EndMask) and the grown boxes, referred to while the sweep
  /// lives.
  OutwardSweep(const std::vector<Point>& corners, const std::vector<uint32_t>& masks,
               const std::vector<Box>& boxes);
  OutwardSweep(const OutwardSweep&) = delete;
  OutwardSweep& operator=(const OutwardSweep&) = delete;

  /// The corners ahead of `from` (to its right, or straight above it) that are joined to it,
  /// into `joined`, in no order. Each pair of corners is joined once, from the one behind.
  void JoinedAhead(uint32_t from, std::vector<uint32_t>& joined);

 private:
  /// The cells of a box's closed extent, in columns and rows.
  struct CellSpan {
    int column1, row1, column2, row2;
  };
  /// A box met, and the farthest ring its cells reach from the corner swept from.
  struct Met {
    uint32_t box;
    int reach;
  };
  /// A corner as its cell files it, with what a sweep reads of it: by sign pair, a bit each,
  /// the directions an edge may come into it from.
  struct Filed {
    Point at;
    uint32_t corner, arriving;
  };
  /// A corner met, the way to it from the corner swept from and its length along both axes,
  /// whether it hides the ray beyond it when met in a direction not yet hidden, and whether it
  /// would be joined if in sight.
  struct Candidate {
    Point towards;
    double along;
    uint32_t corner;
    bool hidesRay, joins;
  };

  void LayCells();
  void FileCells();
  bool ProductsExact() const;
  // Exact for coordinates on the lattice: the difference is, and so is the division by a power
  // of two.
  int CellOf(double value, double low) const {
    return static_cast<int>(std::floor((value - low) / side));
  }
  Box CellBox(int column, int row) const {
    return {left + column * side, bottom + row * side, left + (column + 1) * side,
            bottom + (row + 1) * side};
  }
  uint32_t CellIndex(int column, int row) const {
    return static_cast<uint32_t>(column * rows + row);
  }
  int RingOf(int column, int row) const {
    return std::max(std::abs(column - originColumn), std::abs(row - originRow));
  }

  void CoverForbidden(uint32_t mask);
  void BoundToLetDirections(uint32_t mask);
  void CoverBehind(const Box& box);
  void CoverShadows(int ring);
  void SweepRing(int ring);
  void QueueNeighbours(int column, int row, int ring);
  void Meet(uint32_t cell);
  void JudgeCandidates(std::vector<uint32_t>& joined);

  const std::vector<Point>& corners;
  const std::vector<uint32_t>& masks;
  const std::vector<Box>& boxes;
  double left = 0, bottom = 0;
  double side = 1;  // of a cell, a power of two
  int columns = 1, rows = 1;
  std::vector<uint32_t> cornerStart;          // by cell, compressed rows of cellCorners
  std::vector<Filed> cellCorners;             // by cell
  std::vector<uint32_t> boxStart, cellBoxes;  // by cell, compressed rows
  std::vector<CellSpan> spans;                // by box
  bool exact = false;                         // whether the order of directions is exact

  // The sweep from one corner.
  uint32_t self = 0;
  Point origin{};
  uint32_t leaving = 0;  // by sign pair, a bit each: the directions the end lets an edge leave in
  int originColumn = 0, originRow = 0;
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;  // that can hold a let direction
  DirectionCover hidden;
  std::vector<uint32_t> ringCells, nextRingCells;
  std::vector<Met> reaching;          // the boxes met whose cells reach the ring swept
  std::vector<Candidate> candidates;  // room for every corner, the ring's first candidateCount
  size_t candidateCount = 0;
  std::vector<Point> rays;                      // to hide once the corners as near are judged
  std::vector<uint32_t> cellStamps, boxStamps;  // the sweep that last met each
  uint32_t stamp = 0;
};

}  // namespace antpath
