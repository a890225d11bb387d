/*
 * Checks BoxesOfCells in three ways: its boxes cover random grids exactly, their number matches
 * shapes worked out by hand, and it matches an exhaustive search on small grids. GridOf and
 * RandomGrid both fill `blocked` row by row from the top, the order in which the checks index it
 * as row times width plus column. ExpectExactCover runs beside each count of boxes, so a right
 * count cannot hide an overlap or a gap.
 */
#include "search/cell_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace antpath {

namespace {

/// A grid drawn as rows of text from the top, '#' blocked.
CellGrid GridOf(const std::vector<std::string>& rows) {
  // The first row sets the width, so there must be at least one row, and rows of unequal length
  // would shift the cells after them.
  CellGrid grid;
  grid.height = static_cast<int>(rows.size());
  grid.width = static_cast<int>(rows.front().size());
  for (const std::string& row : rows)
    for (char cell : row) grid.blocked.push_back(cell == '#' ? 1 : 0);
  return grid;
}

CellGrid RandomGrid(std::mt19937& random, int width, int height, double blockedShare) {
  CellGrid grid{width, height, {}};
  std::bernoulli_distribution blocked(blockedShare);
  for (int i = 0; i < width * height; ++i) grid.blocked.push_back(blocked(random) ? 1 : 0);
  return grid;
}

/// How many boxes cover each cell; an exact cover covers each blocked cell once, no free one.
void ExpectExactCover(const CellGrid& grid, const std::vector<CellBox>& boxes) {
  // A count rather than a flag, so that a cell under two boxes shows as 2 and fails.
  std::vector<int> covers(grid.blocked.size());
  for (const CellBox& box : boxes) {
    // The bounds come before the counting, because a box outside the grid would make the index
    // below run past `covers` or into another row.
    ASSERT_GE(box.column, 0);
    ASSERT_GE(box.row, 0);
    ASSERT_GE(box.width, 1);
    ASSERT_GE(box.height, 1);
    ASSERT_LE(box.column + box.width, grid.width);
    ASSERT_LE(box.row + box.height, grid.height);
    for (int r = box.row; r < box.row + box.height; ++r)
      for (int c = box.column; c < box.column + box.width; ++c) ++covers[r * grid.width + c];
  }
  for (int r = 0; r < grid.height; ++r)
    for (int c = 0; c < grid.width; ++c)
      ASSERT_EQ(covers[r * grid.width + c], grid.Blocked(c, r) ? 1 : 0) << "cell " << c << "," << r;
}

TEST(CellBoxes, RandomGridsAreCoveredExactly) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    // 23 and 17 share no factor, so the 300 rounds give 300 different sizes. The blocked share
    // runs from 0 to 1 in ninths, which brings in wholly free and wholly blocked grids.
    const int width = 1 + round % 23, height = 1 + round % 17;
    const CellGrid grid = RandomGrid(random, width, height, (round % 10) / 9.0);
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectExactCover(grid, BoxesOfCells(grid));
  }
}

TEST(CellBoxes, KindsOfGridGiveTheirBoxes) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    size_t boxes;  // the fewest, worked out by hand
  };
  // Cells that touch only at a corner cannot share a box, hence 6 for the checkerboard. The ring
  // takes its top row, the two cells beside the hole and one box for both bottom rows: 4.
  const Case cases[] = {
      {"no blocked cell", {"...", "..."}, 0},
      {"all blocked", {"####", "####", "####"}, 1},
      {"one cell", {"...", ".#.", "..."}, 1},
      {"checkerboard", {"#.#.", ".#.#", "#.#."}, 6},
      {"horizontal stripes", {"####", "....", "####"}, 2},
      {"vertical stripes", {"#.#", "#.#", "#.#"}, 2},
      {"a frame", {"#####", "#...#", "#####"}, 4},
      {"a ring round a hole", {"####", "#..#", "####", "####"}, 4},
      {"a cross of walls", {"..#..", "..#..", "#####", "..#..", "..#.."}, 3},
      {"an L", {"#..", "#..", "###"}, 2},
      {"a plus", {".#.", "###", ".#."}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CellGrid grid = GridOf(c.rows);
    const std::vector<CellBox> boxes = BoxesOfCells(grid);
    ExpectExactCover(grid, boxes);
    EXPECT_EQ(boxes.size(), c.boxes);
  }
}

// A cover that starts each box at its top-left cell would take the column first: three boxes.
TEST(CellBoxes, AConcaveCornerIsCutOnceAlongItsBorder) {
  const CellGrid grid = GridOf({".#.", "###", "###"});
  // A box reads column, row, width, height. The vectors compare in order, so the order of the
  // boxes is fixed here too.
  EXPECT_EQ(BoxesOfCells(grid), (std::vector<CellBox>{{1, 0, 1, 1}, {0, 1, 3, 2}}));
}

/// The fewest boxes of any exact cover, by trying every box at the first uncovered blocked cell
/// in reading order, which is the top-left cell of its box in every cover.
size_t FewestBoxes(const CellGrid& grid, std::vector<uint8_t>& covered, size_t from) {
  while (from < grid.blocked.size() && (!grid.blocked[from] || covered[from])) ++from;
  if (from == grid.blocked.size()) return 0;
  const int column = static_cast<int>(from) % grid.width, row = static_cast<int>(from) / grid.width;
  const auto open = [&](int c, int r) {
    return grid.Blocked(c, r) && !covered[static_cast<size_t>(r) * grid.width + c];
  };
  size_t fewest = grid.blocked.size();
  // Widening stops at the first cell that is free or already covered, since every wider box would
  // contain it as well; the height below stops for the same reason.
  for (int width = 1; column + width <= grid.width && open(column + width - 1, row); ++width) {
    for (int height = 1; row + height <= grid.height; ++height) {
      bool all = true;
      for (int c = column; c < column + width; ++c) all = all && open(c, row + height - 1);
      if (!all) break;
      const auto mark = [&](uint8_t value) {
        for (int r = row; r < row + height; ++r)
          for (int c = column; c < column + width; ++c)
            covered[static_cast<size_t>(r) * grid.width + c] = value;
      };
      // Every cell of the box was uncovered until now, so clearing the marks afterwards restores
      // `covered` for the next try. The recursion may start at `from` again, as it skips marked
      // cells.
      mark(1);
      fewest = std::min(fewest, 1 + FewestBoxes(grid, covered, from));
      mark(0);
    }
  }
  return fewest;
}

TEST(CellBoxes, NoExactCoverHasFewerBoxes) {
  std::mt19937 random(13);
  for (int round = 0; round < 400; ++round) {
    // The first 256 rounds use 3 by 3 grids, the other 144 sizes from 2 by 2 to 5 by 4. The
    // search's cost climbs steeply with the number of blocked cells, so larger grids would soon
    // take too long.
    const CellGrid grid =
        round < 512 / 2 ? RandomGrid(random, 3, 3, 0.5)
                        : RandomGrid(random, 2 + round % 4, 2 + round % 3, 0.5 + (round % 4) * 0.1);
    std::vector<uint8_t> covered(grid.blocked.size());
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<CellBox> boxes = BoxesOfCells(grid);
    ExpectExactCover(grid, boxes);
    EXPECT_EQ(boxes.size(), FewestBoxes(grid, covered, 0));
  }
}

}  // namespace

}  // namespace antpath
