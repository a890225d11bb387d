#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "search/cell_layout.h"
#include "search/exact_visibility.h"

namespace antpath {

/// Boxes filed by their ids in the cells of a uniform grid over an area, each in every cell its
/// closed extent meets, that can be filed and taken out one at a time. Boxes and points beyond
/// the area fall into the border cells. The queries look at the boxes of the cells they pass.
class BoxCells {
 public:
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

  /// A grid over the area from (0, 0) to (width, height) for about `expected` boxes.
  BoxCells(double width, double height, size_t expected);

  void Insert(uint32_t id, const Box& box);
  /// Takes out a box filed with this id and extent.
  void Erase(uint32_t id, const Box& box);

  /// The ids filed in p's cell: among them every box whose closed extent holds p.
  const std::vector<uint32_t>& Near(Point p) const {
    return cells[CellIndex(Column(p.x), Row(p.y))];
  }

  /// The first box, cell by cell over the closed region, for which found(id) holds; kNone.
  /// Each box is asked once.
  template <class Found>
  uint32_t FirstIn(const Box& region, Found found);
  /// The first box for which found(id) holds among those of the cells that the segment from a
  /// to b passes, from a on; kNone. The cells are taken with a slack far above the rounding of
  /// the segment's heights, so that every box holding a point of the segment is asked, once.
  template <class Found>
  uint32_t FirstAlong(Point a, Point b, Found found);

 private:
  static constexpr double kSlack = 1e-9;  // relative to the magnitudes involved

  int Column(double x) const { return layout.Column(x); }
  int Row(double y) const { return layout.Row(y); }
  size_t CellIndex(int column, int row) const { return layout.Index(column, row); }
  /// Starts a query: no box is asked under the new stamp yet.
  void NextStamp();
  /// Whether `id` was not yet asked under the current stamp; marks it asked.
  bool FirstTime(uint32_t id);
  /// The rows of `column` that hold the points of segment ab whose column it is.
  std::pair<int, int> RowsInColumn(Point a, Point b, int column) const;

  CellLayout layout;
  std::vector<std::vector<uint32_t>> cells;
  std::vector<uint32_t> askedAt;  // by id: the stamp of the last query that asked the box
  uint32_t stamp = 0;
};

template <class Found>
uint32_t BoxCells::FirstIn(const Box& region, Found found) {
  NextStamp();
  for (int column = Column(region.x1); column <= Column(region.x2); ++column)
    for (int row = Row(region.y1); row <= Row(region.y2); ++row)
      for (const uint32_t id : cells[CellIndex(column, row)])
        if (FirstTime(id) && found(id)) return id;
  return kNone;
}

template <class Found>
uint32_t BoxCells::FirstAlong(Point a, Point b, Found found) {
  NextStamp();
  const int first = Column(a.x), last = Column(b.x), step = first <= last ? 1 : -1;
  const bool upwards = b.y >= a.y;
  for (int column = first;; column += step) {
    const auto [lowRow, highRow] = RowsInColumn(a, b, column);
    for (int i = 0; i <= highRow - lowRow; ++i) {
      const int row = upwards ? lowRow + i : highRow - i;
      for (const uint32_t id : cells[CellIndex(column, row)])
        if (FirstTime(id) && found(id)) return id;
    }
    if (column == last) return kNone;
  }
}

inline bool BoxCells::FirstTime(uint32_t id) {
  if (askedAt[id] == stamp) return false;
  askedAt[id] = stamp;
  return true;
}

}  // namespace antpath
