#pragma once

#include <cstddef>
#include <utility>

#include "search/exact_visibility.h"

namespace antpath {

/// The cells of a uniform grid of columns x rows over an area from (left, bottom), in which
/// boxes are filed and segments walked. A coordinate beyond the area falls into a border cell.
struct CellLayout {
  /// About four cells per box for `boxes` boxes, at most 64 along an axis, over an area of
  /// width x height from (left, bottom); one cell along an axis of no extent.
  static CellLayout Over(double left, double bottom, double width, double height, size_t boxes);

  int Column(double x) const { return CellOf(x, left, columnsPerUnit, columns); }
  int Row(double y) const { return CellOf(y, bottom, rowsPerUnit, rows); }
  size_t Index(int column, int row) const { return static_cast<size_t>(column * rows + row); }
  size_t Count() const { return static_cast<size_t>(columns * rows); }
  /// The rows of `column` that hold the points of segment ab whose column it is, the column's
  /// edges widened by slackX and the interpolated heights by slackY.
  std::pair<int, int> RowsInColumn(Point a, Point b, int column, double slackX,
                                   double slackY) const;

  double left = 0, bottom = 0;
  double cellWidth = 1, cellHeight = 1, columnsPerUnit = 1, rowsPerUnit = 1;
  int columns = 1, rows = 1;

 private:
  /// The cell of a coordinate, clamped to the grid. Boxes are filed and segments walked by this
  /// one monotone function, so a point inside a box lies in a cell that holds the box.
  static int CellOf(double value, double origin, double perUnit, int count) {
    const double cell = (value - origin) * perUnit;
    if (!(cell >= 1)) return 0;
    if (!(cell < count - 1)) return count - 1;
    return static_cast<int>(cell);
  }
};

}  // namespace antpath
