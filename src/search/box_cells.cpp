/*
 * Files each box's id in every grid cell its extent meets and finds those cells again from the
 * same extent to take it out, while stamps tell a query which boxes it has already asked.
 */
#include "search/box_cells.h"

#include <cassert>
#include <cmath>

namespace antpath {

BoxCells::BoxCells(double width, double height, size_t expected)
    : layout(CellLayout::Over(0, 0, width, height, expected)), cells(layout.Count()) {}

void BoxCells::Insert(uint32_t id, const Box& box) {
  // A new entry of 0 matches no query, as NextStamp never leaves the stamp at 0.
  if (askedAt.size() <= id) askedAt.resize(id + 1, 0);
  for (int column = Column(box.x1); column <= Column(box.x2); ++column)
    for (int row = Row(box.y1); row <= Row(box.y2); ++row)
      cells[CellIndex(column, row)].push_back(id);
}

void BoxCells::Erase(uint32_t id, const Box& box) {
  for (int column = Column(box.x1); column <= Column(box.x2); ++column)
    for (int row = Row(box.y1); row <= Row(box.y2); ++row) {
      std::vector<uint32_t>& cell = cells[CellIndex(column, row)];
      // The last id fills the gap, so nothing shifts, but the cell's order changes.
      const auto filed = std::find(cell.begin(), cell.end(), id);
      assert(filed != cell.end());
      *filed = cell.back();
      cell.pop_back();
    }
}

void BoxCells::NextStamp() {
  // When the stamp wraps to 0, old marks are wiped; otherwise they could equal a new stamp and
  // hide boxes.
  if (++stamp != 0) return;
  std::fill(askedAt.begin(), askedAt.end(), 0);
  stamp = 1;
}

// The column's edges and the interpolated heights are widened by slacks far above their
// rounding errors.
std::pair<int, int> BoxCells::RowsInColumn(Point a, Point b, int column) const {
  const double slackX =
      kSlack * (std::abs(a.x) + std::abs(b.x) + layout.columns * layout.cellWidth);
  const double slackY = kSlack * (std::abs(a.y) + std::abs(b.y) + layout.rows * layout.cellHeight);
  return layout.RowsInColumn(a, b, column, slackX, slackY);
}

}  // namespace antpath
