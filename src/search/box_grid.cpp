#include "search/box_grid.h"

#include <cmath>

namespace antpath {

BoxGrid::BoxGrid(const std::vector<Box>& boxes) : boxes(boxes), testedFor(boxes.size()) {
  double right = -std::numeric_limits<double>::infinity(), top = right;
  for (const Box& box : boxes) {
    left = std::min(left, box.x1);
    bottom = std::min(bottom, box.y1);
    right = std::max(right, box.x2);
    top = std::max(top, box.y2);
  }
  const double width = right - left, height = top - bottom;
  if (std::isfinite(width) && std::isfinite(height)) {
    // About four cells per box: a grown box then lies in one to four cells.
    const int side = std::clamp(static_cast<int>(std::ceil(2 * std::sqrt(boxes.size()))), 1, 64);
    columns = width > 0 ? side : 1;
    rows = height > 0 ? side : 1;
    cellWidth = width > 0 ? width / columns : 1;
    cellHeight = height > 0 ? height / rows : 1;
    columnsPerUnit = 1 / cellWidth;
    rowsPerUnit = 1 / cellHeight;
    slackX = kSlack * (std::abs(left) + std::abs(right));
  }
  FileBoxes();
}

size_t BoxGrid::Blocker(const Segment& segment) {
  const Point a = segment.a, b = segment.b;
  ++stamp;
  const int first = Column(a.x), last = Column(b.x), step = first <= last ? 1 : -1;
  const bool upwards = b.y >= a.y;
  for (int column = first;; column += step) {
    const auto [lowRow, highRow] = RowsInColumn(a, b, column);
    for (int i = 0; i <= highRow - lowRow; ++i) {
      const int row = upwards ? lowRow + i : highRow - i;
      const auto cell = static_cast<size_t>(column * rows + row);
      for (size_t entry = cellStart[cell]; entry < cellStart[cell + 1]; ++entry) {
        const uint32_t box = filed[entry];
        if (testedFor[box] == stamp) continue;
        testedFor[box] = stamp;
        if (segment.Crosses(boxes[box])) return box;
      }
    }
    if (column == last) return kNone;
  }
}

std::span<const uint32_t> BoxGrid::BoxesNear(Point p) const {
  const auto cell = static_cast<size_t>(Column(p.x) * rows + Row(p.y));
  return std::span<const uint32_t>(filed).subspan(cellStart[cell],
                                                  cellStart[cell + 1] - cellStart[cell]);
}

// The cell of a coordinate, clamped to the grid. Boxes are filed and segments walked by this
// one monotone function, so a point inside a box lies in a cell that holds the box.
int BoxGrid::CellOf(double value, double origin, double perUnit, int count) {
  const double cell = (value - origin) * perUnit;
  if (!(cell >= 1)) return 0;
  if (!(cell < count - 1)) return count - 1;
  return static_cast<int>(cell);
}

// Each box in every cell that its closed extent meets, cell by cell (compressed rows).
void BoxGrid::FileBoxes() {
  std::vector<std::vector<uint32_t>> cells(static_cast<size_t>(columns * rows));
  for (size_t i = 0; i < boxes.size(); ++i)
    for (int column = Column(boxes[i].x1); column <= Column(boxes[i].x2); ++column)
      for (int row = Row(boxes[i].y1); row <= Row(boxes[i].y2); ++row)
        cells[static_cast<size_t>(column * rows + row)].push_back(static_cast<uint32_t>(i));
  cellStart.push_back(0);
  for (const auto& cell : cells) {
    filed.insert(filed.end(), cell.begin(), cell.end());
    cellStart.push_back(filed.size());
  }
}

// The rows of column that hold the points of segment ab whose column it is. The column's edges
// and the interpolated heights are widened by slacks far above their rounding errors.
std::pair<int, int> BoxGrid::RowsInColumn(Point a, Point b, int column) const {
  double low = std::min(a.y, b.y), high = std::max(a.y, b.y);
  if (a.x != b.x) {
    const double inf = std::numeric_limits<double>::infinity();
    const double from = column == 0 ? -inf : left + column * cellWidth - slackX;
    const double to = column == columns - 1 ? inf : left + (column + 1) * cellWidth + slackX;
    const double slope = (b.y - a.y) / (b.x - a.x);
    const double y1 = a.y + (std::max(from, std::min(a.x, b.x)) - a.x) * slope;
    const double y2 = a.y + (std::min(to, std::max(a.x, b.x)) - a.x) * slope;
    const double slackY = kSlack * (std::abs(a.y) + std::abs(b.y));
    low = std::max(low, std::min(y1, y2) - slackY);
    high = std::min(high, std::max(y1, y2) + slackY);
  }
  return {Row(low), Row(high)};
}

}  // namespace antpath
