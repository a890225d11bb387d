#include "search/box_cells.h"

#include <cassert>
#include <cmath>

namespace antpath {

BoxCells::BoxCells(double width, double height, size_t expected) {
  // About four cells per box, as many as the static grid of the full build has.
  const int side =
      std::clamp(static_cast<int>(std::ceil(2 * std::sqrt(static_cast<double>(expected)))), 1, 64);
  columns = width > 0 ? side : 1;
  rows = height > 0 ? side : 1;
  cellWidth = width > 0 ? width / columns : 1;
  cellHeight = height > 0 ? height / rows : 1;
  columnsPerUnit = 1 / cellWidth;
  rowsPerUnit = 1 / cellHeight;
  cells.resize(static_cast<size_t>(columns * rows));
}

void BoxCells::Insert(uint32_t id, const Box& box) {
  if (askedAt.size() <= id) askedAt.resize(id + 1, 0);
  for (int column = Column(box.x1); column <= Column(box.x2); ++column)
    for (int row = Row(box.y1); row <= Row(box.y2); ++row)
      cells[CellIndex(column, row)].push_back(id);
}

void BoxCells::Erase(uint32_t id, const Box& box) {
  for (int column = Column(box.x1); column <= Column(box.x2); ++column)
    for (int row = Row(box.y1); row <= Row(box.y2); ++row) {
      std::vector<uint32_t>& cell = cells[CellIndex(column, row)];
      const auto filed = std::find(cell.begin(), cell.end(), id);
      assert(filed != cell.end());
      *filed = cell.back();
      cell.pop_back();
    }
}

// The cell of a coordinate, clamped to the grid. Boxes are filed and queries walk by this one
// monotone function, so a point of a box lies in a cell that holds the box.
int BoxCells::CellOf(double value, double perUnit, int count) {
  const double cell = value * perUnit;
  if (!(cell >= 1)) return 0;
  if (!(cell < count - 1)) return count - 1;
  return static_cast<int>(cell);
}

void BoxCells::NextStamp() {
  if (++stamp != 0) return;
  std::fill(askedAt.begin(), askedAt.end(), 0);
  stamp = 1;
}

// The column's edges and the interpolated heights are widened by slacks far above their
// rounding errors.
std::pair<int, int> BoxCells::RowsInColumn(Point a, Point b, int column) const {
  double low = std::min(a.y, b.y), high = std::max(a.y, b.y);
  if (a.x != b.x) {
    const double inf = std::numeric_limits<double>::infinity();
    const double slackX = kSlack * (std::abs(a.x) + std::abs(b.x) + columns * cellWidth);
    const double from = column == 0 ? -inf : column * cellWidth - slackX;
    const double to = column == columns - 1 ? inf : (column + 1) * cellWidth + slackX;
    const double slope = (b.y - a.y) / (b.x - a.x);
    const double y1 = a.y + (std::max(from, std::min(a.x, b.x)) - a.x) * slope;
    const double y2 = a.y + (std::min(to, std::max(a.x, b.x)) - a.x) * slope;
    const double slackY = kSlack * (std::abs(a.y) + std::abs(b.y) + rows * cellHeight);
    low = std::max(low, std::min(y1, y2) - slackY);
    high = std::min(high, std::max(y1, y2) + slackY);
  }
  return {Row(low), Row(high)};
}

}  // namespace antpath
