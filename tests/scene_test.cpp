/*
 * Draws scenes on a canvas of 680 x 649 pixels and compares single pixels and small boxes with
 * exact colours. Expected places follow from two formulas: with the scales sx and sy from
 * ScalesFor, a point (x, y) of the model lands in column 40 + x * sx and row 609 - y * sy. A test
 * calls Model first, then Graph if it needs nodes, sets flags and points in Drawn, and calls Draw.
 * When found is 1 the grid is left out and the axes become two pixels wide, so checks for white or
 * silver depend on that flag.
 */
#include "render/scene.h"

#include <gtest/gtest.h>

#include <QColor>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "render/canvas.h"
#include "search/yard.h"

namespace antpath {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kSilver(192, 192, 192);
const QColor kForestGreen(34, 139, 34);
const QColor kGray(128, 128, 128);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Compares the whole QRgb, so a blend of two colours matches none of the constants: the drawing
// must have hard edges. x and y must lie inside the picture.
bool Is(const Canvas& canvas, int x, int y, QColor color) {
  return canvas.Picture().pixel(x, y) == color.rgb();
}

// Some pixel of the colour inside the box [x1, x2) x [y1, y2).
bool AnyIn(const Canvas& canvas, QColor color, int x1, int y1, int x2, int y2) {
  for (int y = std::max(y1, 0); y < std::min(y2, canvas.Height()); ++y)
    for (int x = std::max(x1, 0); x < std::min(x2, canvas.Width()); ++x)
      if (Is(canvas, x, y, color)) return true;
  return false;
}

// What a drawing shows of a search, and the picture it draws on.
struct Drawn {
  // Passes the present fields at each call, so a test can change a flag and draw again on the same
  // image. Only the value 1 counts as set in runStarted and found. Model must have run before,
  // since the yard is dereferenced here.
  void Draw() {
    DrawScene(*image, {.yard = *yard,
                       .graph = runStarted == 1,
                       .found = found == 1,
                       .startX = startX,
                       .startY = startY,
                       .goalX = goalX,
                       .goalY = goalY,
                       .bestPath = bestPath});
  }

  std::unique_ptr<tYard> yard;
  uint16_t startX = 0, startY = 0, goalX = 0, goalY = 0;
  uint8_t runStarted = 0, found = 0;
  // Borrowed pointers to nodes the yard owns. They dangle once Model replaces the yard, so
  // bestPath is filled again after Model and before the next Draw.
  std::vector<tNode*> bestPath;
  Canvas* image = nullptr;
};

// The window's image, 680 x 649, and a search drawn on it.
class Scene : public testing::Test {
 protected:
  Scene() { colony.image = &image; }

  void Model(uint16_t sizeX, uint16_t sizeY) {
    // A new yard drops the obstacles, nodes and pheromone of the old one, while the flags, the
    // points and bestPath stay as they were.
    colony.yard = std::make_unique<tYard>(sizeX, sizeY);
  }

  // A graph of hand-placed nodes without edges; the start and the goal are the last two.
  void Graph(std::vector<QPointF> points) {
    for (QPointF p : points)
      colony.yard->AddNode(static_cast<float>(p.x()), static_cast<float>(p.y()));
    const size_t n = points.size();
    // A square matrix, one row and one column per node, all 0: no edge is drawn until a test
    // raises an entry above 0.
    colony.yard->pheromone.assign(n, std::vector<float>(n, 0.0f));
    colony.runStarted = 1;
  }

  tNode* Node(int k) { return colony.yard->nodes[k].get(); }

  Canvas image{680, 649};
  Drawn colony;
};

TEST(SceneScales, ArePixelsPerUnitRoundedHalfToEven) {
  struct Case {
    const char* name;
    uint16_t sizeX, sizeY;
    uint16_t scaleX, scaleY;
  };
  // Up to 9 units, 640 or 639 is divided by the size + 1; from 10 on, 640 by the width + 2 and 639
  // by the height + 3. The rows with 106.5 and 0.5 tell rounding to even from rounding halves up,
  // which would give 107 and 1.
  const Case cases[] = {
      {"3 x 3: 640 / 4, 639 / 4 = 159.75", 3, 3, 160, 160},
      {"5 x 5: 640 / 6 = 106.67, 639 / 6 = 106.5 to even", 5, 5, 107, 106},
      {"8 x 8: 640 / 9 = 71.1, 639 / 9 = 71", 8, 8, 71, 71},
      {"9 x 9: 640 / 10, 639 / 10", 9, 9, 64, 64},
      {"10 x 10: 640 / 12 = 53.3, 639 / 13 = 49.2", 10, 10, 53, 49},
      {"20 x 20: 640 / 22 = 29.1, 639 / 23 = 27.8", 20, 20, 29, 28},
      {"70 high: 639 / 73 = 8.75", 10, 70, 53, 9},
      {"80 high: 639 / 83 = 7.7", 10, 80, 53, 8},
      {"1277 wide: 640 / 1279 just above a half", 1277, 10, 1, 49},
      {"1278 wide: 640 / 1280 = 0.5 to even", 1278, 10, 0, 49},
      {"1274 high: 639 / 1277 just above a half", 10, 1274, 53, 1},
      {"1275 high: 639 / 1278 = 0.5 to even", 10, 1275, 53, 0},
  };
  const Canvas image(680, 649);
  for (const Case& c : cases) {
    const tYard yard(c.sizeX, c.sizeY);
    const SceneScales scales = ScalesFor(yard, image);
    EXPECT_EQ(scales.x, c.scaleX) << c.name;
    EXPECT_EQ(scales.y, c.scaleY) << c.name;
  }
}

TEST(SceneFlipY, CountsOffsetsUpwardsFromThirtyRowsAboveTheBottom) {
  struct Case {
    uint16_t v;
    int row;
  };
  // Below 649 the row is 619 - v, negative from 620 on: 648 gives -29. From 649, the image's
  // height, upwards the answer is 30. The model's origin has the offset 10, hence its row 609.
  const Case cases[] = {{0, 619},   {10, 609}, {589, 30}, {618, 1},   {619, 0},
                        {648, -29}, {649, 30}, {650, 30}, {65535, 30}};
  const Canvas image(680, 649);
  for (const Case& c : cases) EXPECT_EQ(FlipY(image, c.v), c.row) << "v = " << c.v;
}

TEST_F(Scene, AxesRunFromTheOriginToTheirArrowTips) {
  Model(20, 20);
  colony.Draw();
  for (int x = 40; x <= 660; ++x) ASSERT_TRUE(Is(image, x, 609, kBlack)) << "x axis at " << x;
  for (int y = 20; y <= 609; ++y) ASSERT_TRUE(Is(image, 40, y, kBlack)) << "y axis at " << y;
  EXPECT_TRUE(Is(image, 661, 609, kWhite));
  EXPECT_TRUE(Is(image, 40, 19, kWhite));
  EXPECT_TRUE(Is(image, 300, 608, kWhite)) << "1 pixel wide";
  EXPECT_TRUE(Is(image, 300, 610, kWhite)) << "1 pixel wide";
  EXPECT_TRUE(Is(image, 41, 300, kWhite)) << "1 pixel wide";
  EXPECT_TRUE(Is(image, 39, 300, kWhite)) << "1 pixel wide";
  // Arrow strokes from (640, 602) and (640, 616) to (660, 609); from (47, 40) and (33, 40) to
  // (40, 20). Six pixels along, each stroke has moved 6 x 7 / 20 = 2.1 pixels across.
  for (auto [x, y] : {std::pair{640, 602},
                      {640, 616},
                      {646, 604},
                      {646, 614},
                      {47, 40},
                      {33, 40},
                      {45, 34},
                      {35, 34}})
    EXPECT_TRUE(Is(image, x, y, kBlack)) << x << ", " << y;
  for (auto [x, y] : {std::pair{640, 601}, {640, 617}, {48, 40}, {32, 40}})
    EXPECT_TRUE(Is(image, x, y, kWhite)) << x << ", " << y;
}

TEST_F(Scene, GridHasALineForEveryUnitButZero) {
  Model(20, 20);  // scales 29 and 28
  colony.Draw();
  for (int i = 1; i <= 20; ++i) {
    // Row 400 lies between the horizontal lines at 413 and 385, so silver there comes from a
    // vertical line.
    const int column = 40 + i * 29;
    EXPECT_TRUE(Is(image, column, 400, kSilver)) << "vertical " << i;
    EXPECT_TRUE(Is(image, column, 30, kSilver)) << "vertical " << i << " reaches row 30";
    EXPECT_TRUE(Is(image, column, 29, kWhite)) << "vertical " << i << " stops at row 30";
    EXPECT_TRUE(Is(image, column + 1, 400, kWhite)) << "vertical " << i << " is 1 pixel wide";
  }
  for (int j = 1; j <= 20; ++j) {
    // Column 300 lies between the vertical lines at 272 and 301, so only a horizontal line can
    // colour it.
    const int row = 609 - j * 28;
    EXPECT_TRUE(Is(image, 300, row, kSilver)) << "horizontal " << j;
    EXPECT_TRUE(Is(image, 679, row, kSilver)) << "horizontal " << j << " reaches the edge";
    EXPECT_TRUE(Is(image, 300, row - 1, kWhite)) << "horizontal " << j << " is 1 pixel wide";
  }
  EXPECT_TRUE(Is(image, 40 + 21 * 29, 400, kWhite)) << "nothing beyond the model";
  EXPECT_TRUE(Is(image, 300, 609 - 21 * 28, kWhite)) << "nothing beyond the model";
}

TEST_F(Scene, ThreeByThreeModelSpansColumns40To520AndRows609To129) {
  Model(3, 3);
  colony.Draw();
  EXPECT_TRUE(Is(image, 520, 300, kSilver));
  EXPECT_TRUE(Is(image, 300, 129, kSilver));
  EXPECT_TRUE(Is(image, 680 - 1, 129, kSilver));
  // The top of the model is row 129, yet the vertical line goes on to row 30.
  EXPECT_TRUE(Is(image, 520, 30, kSilver));
}

TEST_F(Scene, GridLinesAboveUnit255AreDrawn) {
  Model(300, 300);  // scales 2 and 2
  colony.Draw();
  // Column 552. A line counter of 8 bits would wrap after 255 and not get here.
  EXPECT_TRUE(Is(image, 40 + 256 * 2, 400, kSilver));
  EXPECT_TRUE(Is(image, 40 + 300 * 2, 400, kSilver));
  EXPECT_TRUE(Is(image, 40 + 256 * 2 + 1, 400, kWhite));
  EXPECT_TRUE(Is(image, 301, 609 - 280 * 2, kSilver));
}

TEST_F(Scene, ObstacleIsFilledForestGreenFromItsLowerLeftToItsUpperRightCorner) {
  Model(20, 20);
  colony.yard->AddBlock(2, 3, 6, 8);  // columns 98 to 214, rows 525 up to 385
  colony.Draw();
  // The fill leaves out its right column and bottom row: it covers columns 98 to 213 and rows 385
  // to 524, so the grid lines at 214 and 525 remain visible.
  EXPECT_TRUE(Is(image, 150, 450, kForestGreen));
  EXPECT_TRUE(Is(image, 98, 385, kForestGreen)) << "left and top edge inside";
  EXPECT_TRUE(Is(image, 213, 524, kForestGreen));
  EXPECT_TRUE(Is(image, 97, 450, kWhite));
  EXPECT_TRUE(Is(image, 150, 384, kWhite));
  EXPECT_TRUE(Is(image, 214, 450, kSilver)) << "the grid line at x = 6 stays beside it";
  EXPECT_TRUE(Is(image, 150, 525, kSilver)) << "the grid line at y = 3 stays below it";
}

// 20 x 20 with scales 29 and 28: x = 0.5 gives 14.5 pixels, to even 14; x = 1.5 gives 43.5, 44;
// y = 0.125 gives 3.5, 4; y = 0.375 gives 10.5, 10.
TEST_F(Scene, ModelPointsMapToPixelsRoundedHalfToEven) {
  Model(20, 20);
  colony.yard->AddBlock(0.5f, 0.125f, 1.5f, 0.375f);  // columns 54 to 84, rows 605 up to 599
  colony.Draw();
  // Rounding halves up would give 15 and 11 in place of 14 and 10: the left edge would move to
  // column 55 and the top to row 598. Cutting the fraction would give 43 and 3 in place of 44 and
  // 4: column 83 would be lost and row 605 filled.
  EXPECT_TRUE(Is(image, 54, 599, kForestGreen));
  EXPECT_TRUE(Is(image, 83, 604, kForestGreen));
  EXPECT_TRUE(Is(image, 53, 600, kWhite));
  EXPECT_TRUE(Is(image, 84, 600, kWhite));
  EXPECT_TRUE(Is(image, 60, 598, kWhite));
  EXPECT_TRUE(Is(image, 60, 605, kWhite));
}

// 10 wide (scale 53); 70 high (scale 9): the top edge at offset 640, row -21.
TEST_F(Scene, ModelAboveTheTopEdgeIsClipped) {
  Model(10, 70);
  colony.yard->AddBlock(1, 60, 3, 70);  // columns 93 to 199, rows 69 up to -21
  colony.Draw();
  EXPECT_TRUE(Is(image, 150, 0, kForestGreen));
  EXPECT_TRUE(Is(image, 150, 68, kForestGreen));
  EXPECT_FALSE(Is(image, 150, 69, kForestGreen));
  EXPECT_TRUE(Is(image, 300, 609 - 67 * 9, kSilver)) << "the highest grid line inside";
  EXPECT_TRUE(Is(image, 305, 10, kWhite)) << "vertical grid lines stop at row 30";
}

// A hand-edited model may hold any float: far beyond the image's right edge the obstacle is cut
// there (its top wraps like any offset, here onto the axis), and a NaN corner counts as 0.
TEST_F(Scene, ObstacleFarBeyondTheImageIsClippedAtItsEdge) {
  Model(10, 10);
  colony.yard->AddBlock(5, 2, 1e18f, 3e38f);
  colony.yard->AddBlock(-1e18f, std::nanf(""), 1, 1);
  colony.Draw();
  // The edge y = 2 is at row 609 - 2 * 49 = 511 and the wrapped top on the axis, so the fill lies
  // between them and row 550 is inside.
  EXPECT_TRUE(Is(image, 679, 550, kForestGreen));
  // With the NaN as 0 the second box spans rows 609 up to 560, and its left edge is cut at column
  // 0.
  EXPECT_TRUE(Is(image, 0, 600, kForestGreen));
}

// 80 high (scale 8): the top edge's offset 650 is beyond the image, so its grid line falls on
// row 30; the lines at offsets 642 to 626 lie above the image, the one at 618 on row 1.
TEST_F(Scene, GridLineBeyondTheImageHeightIsDrawnOnRow30) {
  Model(10, 80);
  colony.Draw();
  // The regular lines near here are on rows 25 and 33, so silver in row 30 can only be the line of
  // unit 80, whose offset is 80 * 8 + 10 = 650.
  EXPECT_TRUE(Is(image, 300, 30, kSilver));
  EXPECT_TRUE(Is(image, 300, 1, kSilver));
  EXPECT_TRUE(Is(image, 300, 29, kWhite));
  EXPECT_TRUE(Is(image, 300, 31, kWhite));
}

TEST_F(Scene, AxisNumbersFollowTheTableOfUnitSteps) {
  struct Case {
    const char* name;
    uint16_t size;
    std::vector<int> written, silent;
  };
  // The step is 1 up to 8 units, 2 up to 24, 5 up to 50, 10 up to 100 and 25 in the rows beyond;
  // the sizes stand on both sides of each change. The lists are samples and need not name every
  // unit.
  const Case cases[] = {
      {"3 units, every unit", 3, {1, 2, 3}, {}},
      {"8 units, every unit", 8, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
      {"9 units, even units", 9, {2, 4, 6, 8}, {1, 3, 5, 7, 9}},
      {"10 units, even units", 10, {2, 4, 6, 8, 10}, {1, 3, 5, 7, 9}},
      {"20 units, even units", 20, {2, 4, 10, 16, 20}, {1, 3, 11, 19}},
      {"24 units, even units", 24, {2, 22, 24}, {1, 23}},
      {"25 units, multiples of 5", 25, {5, 10, 25}, {2, 24}},
      {"30 units, multiples of 5", 30, {5, 10, 15, 20, 25, 30}, {4, 6, 12, 22, 29}},
      {"50 units, multiples of 5", 50, {5, 45, 50}, {3, 47}},
      {"51 units, multiples of 10", 51, {10, 50}, {5, 45}},
      {"60 units, multiples of 10", 60, {10, 20, 30, 40, 50, 60}, {5, 15, 25, 45}},
      {"100 units, multiples of 10", 100, {10, 90, 100}, {25, 75}},
      {"101 units, multiples of 25", 101, {25, 50, 100}, {10, 90}},
      {"150 units, multiples of 25", 150, {25, 50, 75, 100, 125, 150}, {20, 60, 110}},
  };
  for (const Case& c : cases) {
    Model(c.size, c.size);
    colony.Draw();
    const SceneScales scales = ScalesFor(*colony.yard, image);
    const int column = c.size <= 8 ? 25 : 20;
    // At small scales the box is cut to the width of one unit, so that it does not reach into the
    // next: at 150 units the scale is 4 and the box 4 pixels wide.
    auto xWritten = [&](int i) {
      const int x = 40 + i * scales.x;
      return AnyIn(image, kBlue, x, 614, x + std::min<int>(scales.x, 8), 614 + 13);
    };
    // At a scale of 4 the 13 rows span more than three units, so a silent unit must lie farther
    // than that from a written one, as 60 does from 50 and 75.
    auto yWritten = [&](int j) {
      const int y = 609 - j * scales.y;
      return AnyIn(image, kBlue, column, y, 40, y + 13);
    };
    EXPECT_TRUE(AnyIn(image, kBlue, 25, 609, 40, 609 + 13)) << c.name << ": 0";
    for (int i : c.written) EXPECT_TRUE(xWritten(i)) << c.name << ": x " << i;
    for (int i : c.silent) EXPECT_FALSE(xWritten(i)) << c.name << ": x " << i;
    for (int j : c.written) EXPECT_TRUE(yWritten(j)) << c.name << ": y " << j;
    for (int j : c.silent) EXPECT_FALSE(yWritten(j)) << c.name << ": y " << j;
  }
}

TEST_F(Scene, YNumbersStartAtColumn25UpToEightUnitsAndAt20Beyond) {
  struct Case {
    uint16_t size;
    bool inkLeftOf25;
  };
  for (const Case c : {Case{8, false}, Case{9, true}}) {
    Model(10, c.size);
    colony.Draw();
    const int row = 609 - 2 * ScalesFor(*colony.yard, image).y;
    EXPECT_EQ(AnyIn(image, kBlue, 0, row, 25, row + 13), c.inkLeftOf25) << c.size << " high";
    EXPECT_TRUE(AnyIn(image, kBlue, 25, row, 40, row + 13)) << c.size << " high";
  }
}

TEST_F(Scene, AModelAloneShowsNoGraphWhateverTheGraphFieldsHold) {
  Model(20, 20);
  Graph({{5, 5}, {15, 5}, {2, 2}, {18, 18}});
  colony.yard->pheromone[0][1] = 1;
  colony.startX = colony.startY = 2;
  colony.goalX = colony.goalY = 18;
  // Has to follow Graph, which sets the flag to 1. Nodes, an edge and both points are in place, so
  // only the flag keeps them off the picture.
  colony.runStarted = 0;
  colony.Draw();
  EXPECT_FALSE(Is(image, 183, 467, kBlack)) << "no node disc";
  EXPECT_FALSE(Is(image, 330, 469, kGray)) << "no edge";
  EXPECT_FALSE(Is(image, 97, 552, kRed)) << "no start disc";
}

// Nodes (5, 5), (15, 5), (5, 15), start (2, 2) and goal (18, 15) at the pixels (185, 469),
// (475, 469), (185, 189), (98, 553) and (562, 189).
class SceneWithGraph : public Scene {
 protected:
  SceneWithGraph() {
    Model(20, 20);
    Graph({{5, 5}, {15, 5}, {5, 15}, {2, 2}, {18, 15}});
    colony.startX = colony.startY = 2;
    colony.goalX = 18;
    colony.goalY = 15;
  }
};

TEST_F(SceneWithGraph, EdgesWithPositivePheromoneAreGray) {
  colony.yard->pheromone[0][1] = 0.5f;
  colony.yard->pheromone[2][0] = 0;
  colony.yard->pheromone[2][1] = -1;
  colony.Draw();
  // Row 469 also carries the grid line of y = 5, so gray here shows that edges are drawn over the
  // grid.
  EXPECT_TRUE(Is(image, 330, 469, kGray)) << "0 to 1, drawn one way only";
  EXPECT_TRUE(Is(image, 331, 468, kWhite)) << "1 pixel wide";
  // The grid lines of x = 5 and x = 10 pass through these two pixels, so the test is for not gray
  // instead of white.
  EXPECT_FALSE(Is(image, 185, 400, kGray)) << "pheromone 0";
  EXPECT_FALSE(Is(image, 330, 329, kGray)) << "pheromone below 0";
}

TEST_F(SceneWithGraph, NodesAreBlackDiscsWithTheirNumberInSilver) {
  colony.found = 1;  // no grid, so that silver is only the numbers
  colony.Draw();
  for (auto [column, row] : {std::pair{185, 469}, {475, 469}, {185, 189}}) {
    // the disc covers the columns and rows from 4 before to 3 after the node's pixel
    EXPECT_TRUE(Is(image, column - 2, row - 2, kBlack)) << column << ", " << row;
    EXPECT_TRUE(Is(image, column - 4, row - 1, kBlack)) << column << ", " << row;
    EXPECT_TRUE(Is(image, column - 1, row - 4, kBlack)) << column << ", " << row;
    EXPECT_TRUE(Is(image, column - 5, row - 1, kWhite)) << column << ", " << row;
    EXPECT_TRUE(Is(image, column - 1, row - 5, kWhite)) << column << ", " << row;
    EXPECT_TRUE(Is(image, column + 3, row - 1, kBlack)) << column << ", " << row;
    EXPECT_TRUE(Is(image, column - 1, row + 3, kBlack)) << column << ", " << row;
    EXPECT_TRUE(Is(image, column + 4, row - 1, kWhite)) << column << ", " << row;
    EXPECT_TRUE(Is(image, column - 1, row + 4, kWhite)) << column << ", " << row;
    EXPECT_TRUE(Is(image, column - 4, row - 4, kWhite)) << "a disc, not a square";
    EXPECT_TRUE(AnyIn(image, kSilver, column, row, column + 8, row + 8)) << column << ", " << row;
  }
}

TEST_F(SceneWithGraph, StartAndGoalAreRedDiscsWithTheirLabelsBelow) {
  colony.found = 1;
  colony.Draw();
  // start disc: columns 93 to 102, rows 548 to 557; goal disc: columns 557 to 566, rows 184
  // to 193; outlined in black
  EXPECT_TRUE(Is(image, 97, 552, kRed));
  EXPECT_TRUE(Is(image, 93, 552, kBlack));
  EXPECT_TRUE(Is(image, 561, 188, kRed));
  EXPECT_TRUE(Is(image, 566, 188, kBlack));
  EXPECT_TRUE(AnyIn(image, kRed, 93, 559, 93 + 60, 558 + 20)) << "START below the start";
  EXPECT_TRUE(AnyIn(image, kRed, 567, 195, 567 + 40, 194 + 20)) << "CÍL below the goal";
  EXPECT_FALSE(AnyIn(image, kRed, 110, 540, 200, 558)) << "START does not start higher";
}

TEST_F(SceneWithGraph, BestPathIsRedTwoPixelsWideWithoutGridAndWithTwoPixelAxes) {
  colony.yard->pheromone[0][1] = 1;
  colony.found = 1;
  colony.bestPath = {Node(3), Node(0), Node(2), Node(4)};
  colony.Draw();
  // The path's corners are at the pixels (98, 553), (185, 469), (185, 189) and (562, 189). Row 329
  // is the middle of the vertical leg, and column 370 is near that of the horizontal one.
  EXPECT_TRUE(Is(image, 184, 329, kRed)) << "vertical leg: its column and the one left";
  EXPECT_TRUE(Is(image, 185, 329, kRed));
  EXPECT_TRUE(Is(image, 183, 329, kWhite));
  EXPECT_TRUE(Is(image, 186, 329, kWhite));
  EXPECT_TRUE(Is(image, 370, 188, kRed)) << "horizontal leg: its row and the one above";
  EXPECT_TRUE(Is(image, 370, 189, kRed));
  EXPECT_TRUE(Is(image, 370, 187, kWhite));
  EXPECT_TRUE(Is(image, 370, 190, kWhite));
  EXPECT_TRUE(Is(image, 330, 469, kGray)) << "edges stay";
  EXPECT_TRUE(Is(image, 40 + 10 * 29, 400, kWhite)) << "no grid";
  EXPECT_TRUE(Is(image, 300, 609 - 10 * 28, kWhite)) << "no grid";
  EXPECT_TRUE(Is(image, 300, 608, kBlack)) << "x axis 2 pixels wide";
  EXPECT_TRUE(Is(image, 300, 609, kBlack));
  EXPECT_TRUE(Is(image, 300, 610, kWhite));
  EXPECT_TRUE(Is(image, 39, 300, kBlack)) << "y axis 2 pixels wide";
  EXPECT_TRUE(Is(image, 40, 300, kBlack));
  EXPECT_TRUE(Is(image, 41, 300, kWhite));

  // The canvas keeps its pen between drawings, so the width of 2 left by the found path would show
  // here if the next drawing did not set its own.
  colony.found = 0;
  colony.Draw();
  EXPECT_TRUE(Is(image, 300, 608, kWhite)) << "the next drawing has 1-pixel axes";
  EXPECT_TRUE(Is(image, 39, 300, kWhite));
  EXPECT_FALSE(Is(image, 184, 329, kRed));
}

TEST_F(SceneWithGraph, BestPathIsDrawnOverTheNodeDiscs) {
  colony.found = 1;
  colony.bestPath = {Node(3), Node(0), Node(2), Node(4)};
  colony.Draw();
  // The disc of node 0 covers rows 465 to 472 and that of node 2 rows 185 to 192, so both pixels
  // would be black without the path.
  EXPECT_TRUE(Is(image, 185, 466, kRed));
  EXPECT_TRUE(Is(image, 184, 192, kRed));
}

TEST_F(Scene, DrawingLeavesTheCanvasStateOfItsLastSteps) {
  struct Case {
    const char* name;
    uint8_t runStarted, found;
    int penWidth;
  };
  const Case cases[] = {
      {"a model", 0, 0, 1},
      {"a built graph", 1, 0, 1},
      {"a best path", 1, 1, 2},
  };
  for (const Case& c : cases) {
    Model(20, 20);
    Graph({{5, 5}, {2, 2}, {18, 18}});
    colony.runStarted = c.runStarted;
    colony.found = c.found;
    // Model has freed the nodes of the case before, so the path is renewed. It is set in the two
    // cases without found too, whose pen must still end 1 pixel wide.
    colony.bestPath = {Node(1), Node(0), Node(2)};
    colony.Draw();
    EXPECT_TRUE(image.BrushIsClear()) << c.name;
    EXPECT_EQ(image.FontColor(), kBlue) << c.name;
    EXPECT_EQ(image.PenColor(), kBlack) << c.name;
    EXPECT_EQ(image.PenWidth(), c.penWidth) << c.name;
    EXPECT_EQ(image.FontPixels(), 12) << c.name << ": 9 points";
  }
}

TEST_F(Scene, FoundWithAnEmptyBestPathDrawsNoPath) {
  Model(20, 20);
  Graph({{2, 2}, {18, 18}});
  colony.found = 1;
  colony.Draw();
  EXPECT_EQ(image.PenWidth(), 2);
  // A line between the two nodes, from (98, 553) to (562, 105), would cross this box. The start
  // and the goal are left at (0, 0), so their red discs lie at the origin, outside it.
  EXPECT_FALSE(AnyIn(image, kRed, 110, 120, 540, 540));
}

TEST_F(Scene, NodesBeyond256AreDrawn) {
  Model(20, 20);
  std::vector<QPointF> points(300, QPointF(1, 1));
  // An 8-bit index would turn 299 into 43, a node at (1, 1), and leave this place empty.
  points[299] = QPointF(10, 10);  // pixel (330, 329)
  points.push_back({2, 2});
  points.push_back({18, 18});
  Graph(points);
  colony.found = 1;
  colony.Draw();
  EXPECT_TRUE(Is(image, 328, 327, kBlack));
}

// Models 1278 wide and 1275 high get scales of 0: everything lies on the axes.
TEST_F(Scene, ZeroScalesPutTheWholeModelOnTheAxes) {
  Model(1278, 1275);
  colony.yard->AddBlock(10, 10, 1000, 1000);
  colony.Draw();
  EXPECT_FALSE(AnyIn(image, kSilver, 41, 30, 680, 600));
  EXPECT_FALSE(AnyIn(image, kForestGreen, 0, 0, 680, 649));
  EXPECT_TRUE(Is(image, 40, 300, kBlack));
}

// A hand-edited model may have any size: none, one unit or the largest in either axis. The
// drawing of a found path from corner to corner still ends, with the start's red disc at the
// origin and the axes in their place.
TEST_F(Scene, ModelsOfNoneOneOrTheLargestSizeAreDrawn) {
  for (const uint16_t sizeX : {0, 1, 65535})
    for (const uint16_t sizeY : {0, 1, 65535}) {
      SCOPED_TRACE(std::to_string(sizeX) + " x " + std::to_string(sizeY));
      // A 16-bit counter that runs while it is <= 65535 would wrap to 0 and not end; the largest
      // size would bring that out.
      Model(sizeX, sizeY);
      colony.yard->AddBlock(0, 0, sizeX, sizeY / 2.0f);
      Graph({{0, 0}, {static_cast<double>(sizeX), static_cast<double>(sizeY)}});
      colony.goalX = sizeX;
      colony.goalY = sizeY;
      colony.found = 1;
      colony.bestPath = {Node(0), Node(1)};
      colony.Draw();
      // Three pixels up and left of the origin (40, 609): within the disc but off both axes, which
      // cover columns 39 and 40 and rows 608 and 609.
      EXPECT_TRUE(Is(image, 37, 606, kRed)) << "the start's disc";
      EXPECT_TRUE(Is(image, 40, 300, kBlack)) << "the y axis";
      EXPECT_TRUE(Is(image, 300, 609, kBlack)) << "the x axis";
    }
}

}  // namespace

}  // namespace antpath
