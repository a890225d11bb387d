#include "search/cell_boxes.h"

namespace antpath {

namespace {

/// The cells already taken by a rectangle, beside the grid itself.
class Cover {
 public:
  explicit Cover(const CellGrid& grid)
      : grid(grid), taken(static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height)) {}

  bool Open(int column, int row) const { return grid.Blocked(column, row) && !Taken(column, row); }

  /// Whether the cells [column, column + width) of the row are all blocked and uncovered.
  bool SpanOpen(int column, int row, int width) const {
    for (int c = column; c < column + width; ++c)
      if (!Open(c, row)) return false;
    return true;
  }

  void Take(const CellBox& box) {
    for (int r = box.row; r < box.row + box.height; ++r)
      for (int c = box.column; c < box.column + box.width; ++c) taken[Index(c, r)] = 1;
  }

 private:
  size_t Index(int column, int row) const {
    return static_cast<size_t>(row) * static_cast<size_t>(grid.width) + column;
  }
  bool Taken(int column, int row) const { return taken[Index(column, row)] != 0; }

  const CellGrid& grid;
  std::vector<uint8_t> taken;
};

CellBox GrownBox(const Cover& cover, const CellGrid& grid, int column, int row) {
  CellBox box{column, row, 1, 1};
  while (box.column + box.width < grid.width && cover.Open(box.column + box.width, row))
    ++box.width;
  while (box.row + box.height < grid.height &&
         cover.SpanOpen(box.column, box.row + box.height, box.width))
    ++box.height;
  return box;
}

}  // namespace

std::vector<CellBox> BoxesOfCells(const CellGrid& grid) {
  Cover cover(grid);
  std::vector<CellBox> boxes;
  for (int row = 0; row < grid.height; ++row) {
    for (int column = 0; column < grid.width; ++column) {
      if (!cover.Open(column, row)) continue;
      const CellBox box = GrownBox(cover, grid, column, row);
      cover.Take(box);
      boxes.push_back(box);
      column += box.width - 1;
    }
  }
  return boxes;
}

}  // namespace antpath
