// Tests of the rules that keep two nodes apart, one box at a time and over filed boxes.

#include "search/pair_blocking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "case_name.h"

namespace antpath {

namespace {

// One pair of nodes against one box, with the verdict Blocks must give under the rule. Each entry
// stands alone, so a new rule or edge case needs only a new entry in the table below.
struct BlockCase {
  const char* name;
  Visibility rule;
  Box box;
  Point lo, hi;
  bool blocks;
};

// The box from (2, 2) to (4, 4) unless told otherwise.
constexpr Box kBox{2, 2, 4, 4};

// Under kRectangle a slanted pair is blocked when the rectangle it spans shares area with the box:
// x from 0 to 2.5 overlaps the box's 2 to 4, x from 0 to 2 only touches it. A vertical or
// horizontal pair spans no area, so it must reach from one side of the box to the other, ends
// included. Under kExact the segment itself must enter the interior: from (3, 0) to (9, 2.5) it is
// only at y = 0.42 when x = 4, below the box, though its rectangle overlaps the box.
const BlockCase kBlockCases[] = {
    {"rectangle: a slanted pair whose rectangle reaches in",
     Visibility::kRectangle,
     kBox,
     {0, 0},
     {2.5, 5},
     true},
    {"rectangle: a slanted pair whose rectangle touches an edge",
     Visibility::kRectangle,
     kBox,
     {0, 0},
     {2, 5},
     false},
    {"rectangle: a slanted pair beside the box, its segment far off",
     Visibility::kRectangle,
     kBox,
     {3, 0},
     {9, 2.5},
     true},
    {"rectangle: a vertical pair across the whole box",
     Visibility::kRectangle,
     kBox,
     {3, 1},
     {3, 5},
     true},
    {"rectangle: a vertical pair from inside the box",
     Visibility::kRectangle,
     kBox,
     {3, 3},
     {3, 5},
     false},
    {"rectangle: a vertical pair along the box's edge",
     Visibility::kRectangle,
     kBox,
     {2, 1},
     {2, 5},
     false},
    {"rectangle: a horizontal pair across the whole box",
     Visibility::kRectangle,
     kBox,
     {1, 3},
     {5, 3},
     true},
    {"rectangle: a horizontal pair ending on the box's edge",
     Visibility::kRectangle,
     kBox,
     {1, 3},
     {4, 3},
     true},
    {"rectangle: a flat box across a vertical pair",
     Visibility::kRectangle,
     {2, 3, 4, 3},
     {3, 1},
     {3, 5},
     true},
    {"rectangle: two nodes at one point inside",
     Visibility::kRectangle,
     kBox,
     {3, 3},
     {3, 3},
     false},
    {"exact: a segment across the interior", Visibility::kExact, kBox, {0, 0}, {5, 6}, true},
    {"exact: a segment beside the box its rectangle meets",
     Visibility::kExact,
     kBox,
     {3, 0},
     {9, 2.5},
     false},
    {"exact: a segment through a corner only", Visibility::kExact, kBox, {0, 8}, {8, 0}, false},
    {"exact: a segment along the other diagonal", Visibility::kExact, kBox, {0, 6}, {6, 0}, true},
    {"exact: a segment along an edge", Visibility::kExact, kBox, {1, 2}, {5, 2}, false},
    {"exact: the box's diagonal", Visibility::kExact, kBox, {2, 2}, {4, 4}, true},
    {"exact: a segment ending inside", Visibility::kExact, kBox, {0, 3}, {3, 3}, true},
};

class Blocking : public testing::TestWithParam<BlockCase> {};

TEST_P(Blocking, KeepsThePairApartByItsRule) {
  const BlockCase& c = GetParam();
  EXPECT_EQ(Blocks(c.rule, c.box, c.lo, c.hi), c.blocks);
}

INSTANTIATE_TEST_SUITE_P(Cases, Blocking, testing::ValuesIn(kBlockCases), ByCaseName());

// Blocker finds a box exactly when one of the filed boxes keeps the pair apart, and the box it
// finds does; boxes and nodes on a half-unit lattice mostly, some beyond the area.
TEST(Blocker, FindsABoxExactlyWhenOneBlocks) {
  // A fixed seed, so a failing scene and pair number can be reproduced.
  std::mt19937 random(8);
  // Three values in four are rounded to the nearest half, as 3.3 to 3.5, which makes touching
  // edges and boxes of no width common; the fourth stays off the lattice.
  const auto coordinate = [&random](double lo, double hi) {
    const double value = std::uniform_real_distribution<double>(lo, hi)(random);
    return random() % 4 == 0 ? value : std::round(2 * value) / 2;
  };
  for (const Visibility rule : {Visibility::kRectangle, Visibility::kExact}) {
    for (int scene = 0; scene < 40; ++scene) {
      BoxCells cells(20, 20, 12);
      std::vector<Box> boxes;
      // The id filed in the cells is the box's index in `boxes`; Blocker's answer is used as that
      // index below.
      for (uint32_t id = 0; id < 12; ++id) {
        const double x = coordinate(-2, 20), y = coordinate(-2, 20);
        boxes.push_back({x, y, x + coordinate(0, 6), y + coordinate(0, 6)});
        cells.Insert(id, boxes.back());
      }
      for (int pair = 0; pair < 200; ++pair) {
        const Point lo{coordinate(-1, 21), coordinate(-1, 21)};
        // Every fifth pair is vertical, so that the rectangle rule's separate treatment of such
        // pairs is exercised often.
        const Point hi = pair % 5 == 0 ? Point{lo.x, coordinate(-1, 21)}
                                       : Point{coordinate(-1, 21), coordinate(-1, 21)};
        bool anyBlocks = false;
        // The reference answer asks every box directly, without the cells.
        for (const Box& box : boxes) anyBlocks |= Blocks(rule, box, lo, hi);
        const uint32_t found = Blocker(rule, cells, boxes, lo, hi);
        ASSERT_EQ(found != BoxCells::kNone, anyBlocks) << scene << " " << pair;
        if (found != BoxCells::kNone) {
          // Several boxes may block the same pair, so whichever one is returned is accepted as
          // long as it blocks.
          EXPECT_TRUE(Blocks(rule, boxes[found], lo, hi));
        }
      }
    }
  }
}

}  // namespace

}  // namespace antpath
