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

/// The fewest rectangles that cover every blocked cell of the grid and no free cell, pairwise
/// disjoint: a minimum partition of the blocked region into rectangles. The region is cut along
/// a largest set of chords (grid segments through its inside between two of its concave
/// corners) of which no two cross or touch, found as the complement of a minimum vertex cover
/// of the bipartite graph of crossing horizontal and vertical chords (Hopcroft and Karp, then
/// König); every concave corner no chosen chord ends at is then cut horizontally up to the
/// border or the next cut. For a region of N concave corners and H holes that gives
/// N - L - H + 1 rectangles per connected part, L the size of the chord set, which no partition
/// beats. Memory is linear in the cells; time is that of the cells and chords plus the matching,
/// O(E sqrt(C)) for C chords crossing each other E times.
std::vector<CellBox> BoxesOfCells(const CellGrid& grid);

}  // namespace antpath
