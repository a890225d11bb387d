#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace antpath {

/// A map of square cells as map files store them: row 0 is the top row.
struct CellGrid {
  int width = 0, height = 0;
  std::vector<uint8_t> blocked;  ///< width * height, row by row from the top; nonzero is blocked

  bool Blocked(int column, int row) const {
    return blocked[static_cast<size_t>(row) * static_cast<size_t>(width) + column] != 0;
  }
};

/// A rectangle of whole cells: columns [column, column + width), rows [row, row + height),
/// rows counted from the top as in CellGrid.
struct CellBox {
  int column = 0, row = 0, width = 0, height = 0;
  bool operator==(const CellBox&) const = default;
};

/// Rectangles that cover every blocked cell of the grid and no free cell, pairwise disjoint, by a
/// greedy maximal cover: the first blocked cell not yet covered, in reading order, starts a
/// rectangle that takes as many uncovered blocked cells to its right as there are, then grows
/// downwards row by row while the whole span of the next row is blocked and uncovered. Not a
/// minimum partition, but each rectangle is maximal to the right and downwards. Time and memory
/// are linear in the number of cells.
std::vector<CellBox> BoxesOfCells(const CellGrid& grid);

}  // namespace antpath
