/*
 * Finds a box that blocks a segment by walking grid cells column by column from the segment's
 * first end and testing only the boxes filed there. The constructor fits the grid to the boxes'
 * common bounds and files them once; queries then read those lists. Blocker writes its marks into
 * testedFor, so one grid serves one Blocker call at a time.
 */
#include "search/box_grid.h"

#include <cmath>

namespace antpath {

BoxGrid::BoxGrid(const std::vector<Box>& boxes) : boxes(boxes), testedFor(boxes.size()) {
  double left = std::numeric_limits<double>::infinity(), bottom = left;
  double right = -left, top = right;
  for (const Box& box : boxes) {
    left = std::min(left, box.x1);
    bottom = std::min(bottom, box.y1);
    right = std::max(right, box.x2);
    top = std::max(top, box.y2);
  }
  const double width = right - left, height = top - bottom;
  // Without boxes the width is minus infinity, and the layout keeps its default.
  if (std::isfinite(width) && std::isfinite(height)) {
    layout = CellLayout::Over(left, bottom, width, height, boxes.size());
    slackX = kSlack * (std::abs(left) + std::abs(right));
  }
  FileBoxes();
}

size_t BoxGrid::Blocker(const Segment& segment) {
  const Point a = segment.a, b = segment.b;
  ++stamp;
  const int first = layout.Column(a.x), last = layout.Column(b.x), step = first <= last ? 1 : -1;
  const bool upwards = b.y >= a.y;
  const double slackY = kSlack * (std::abs(a.y) + std::abs(b.y));  // of the heights
  for (int column = first;; column += step) {
    const auto [lowRow, highRow] = layout.RowsInColumn(a, b, column, slackX, slackY);
    for (int i = 0; i <= highRow - lowRow; ++i) {
      const int row = upwards ? lowRow + i : highRow - i;
      const size_t cell = layout.Index(column, row);
      for (size_t entry = cellStart[cell]; entry < cellStart[cell + 1]; ++entry) {
        const uint32_t box = filed[entry];
        if (testedFor[box] == stamp) continue;
        testedFor[box] = stamp;
        if (segment.Crosses(boxes[box])) return box;
      }
    }
    // Checked after the column's rows, so the last column is searched too, even when both ends
    // share it.
    if (column == last) return kNone;
  }
}

std::span<const uint32_t> BoxGrid::BoxesNear(Point p) const {
  const size_t cell = layout.Index(layout.Column(p.x), layout.Row(p.y));
  return std::span<const uint32_t>(filed).subspan(cellStart[cell],
                                                  cellStart[cell + 1] - cellStart[cell]);
}

// Each box in every cell that its closed extent meets, cell by cell (compressed rows).
void BoxGrid::FileBoxes() {
  std::vector<std::vector<uint32_t>> cells(layout.Count());
  for (size_t i = 0; i < boxes.size(); ++i)
    for (int column = layout.Column(boxes[i].x1); column <= layout.Column(boxes[i].x2); ++column)
      for (int row = layout.Row(boxes[i].y1); row <= layout.Row(boxes[i].y2); ++row)
        cells[layout.Index(column, row)].push_back(static_cast<uint32_t>(i));
  // One entry more than there are cells, so cell + 1 is a valid index for the last cell too. Cells
  // holding {0}, {} and {0, 1} give cellStart 0, 1, 1, 3 and filed 0, 0, 1.
  cellStart.push_back(0);
  for (const auto& cell : cells) {
    filed.insert(filed.end(), cell.begin(), cell.end());
    cellStart.push_back(filed.size());
  }
}

}  // namespace antpath
