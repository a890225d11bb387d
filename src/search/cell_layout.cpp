/*
 * Sizes the grid from the box count and finds, for one column, the span of rows a segment runs
 * through there.
 */
#include "search/cell_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace antpath {

// With 10 boxes side is 7, so 49 cells; with none it is 1.
CellLayout CellLayout::Over(double left, double bottom, double width, double height, size_t boxes) {
  // About four cells per box: a grown box then lies in one to four cells.
  const int side =
      std::clamp(static_cast<int>(std::ceil(2 * std::sqrt(static_cast<double>(boxes)))), 1, 64);
  CellLayout layout;
  layout.left = left;
  layout.bottom = bottom;
  layout.columns = width > 0 ? side : 1;
  layout.rows = height > 0 ? side : 1;
  // An axis without extent takes cell size 1, which keeps the reciprocals below finite.
  layout.cellWidth = width > 0 ? width / layout.columns : 1;
  layout.cellHeight = height > 0 ? height / layout.rows : 1;
  layout.columnsPerUnit = 1 / layout.cellWidth;
  layout.rowsPerUnit = 1 / layout.cellHeight;
  return layout;
}

std::pair<int, int> CellLayout::RowsInColumn(Point a, Point b, int column, double slackX,
                                             double slackY) const {
  double low = std::min(a.y, b.y), high = std::max(a.y, b.y);
  if (a.x != b.x) {
    const double inf = std::numeric_limits<double>::infinity();
    // Border columns reach to infinity because Column() puts coordinates beyond the area into
    // them.
    const double from = column == 0 ? -inf : left + column * cellWidth - slackX;
    const double to = column == columns - 1 ? inf : left + (column + 1) * cellWidth + slackX;
    const double slope = (b.y - a.y) / (b.x - a.x);
    // From (0, 0) to (30, 15), cells 10 wide and no slack, inner column 1 gives heights 5 to 10.
    const double y1 = a.y + (std::max(from, std::min(a.x, b.x)) - a.x) * slope;
    const double y2 = a.y + (std::min(to, std::max(a.x, b.x)) - a.x) * slope;
    low = std::max(low, std::min(y1, y2) - slackY);
    high = std::min(high, std::max(y1, y2) + slackY);
  }
  return {Row(low), Row(high)};
}

}  // namespace antpath
