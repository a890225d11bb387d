/*
 * Checks the way from a grid of blocked and free cells to a scene of boxes, and from the scene to
 * a yard and back. Each cell becomes a square of side 2, and the grid's rows count down from the
 * top while the scene's y grows upwards, so the row is flipped. Random grids check the boxes point
 * by point, and small fixed ones check exact coordinates and the limit on boxes.
 */
#include "files/map_scene.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/app_error.h"
#include "search/yard.h"

namespace antpath {

namespace {

CellGrid RandomGrid(std::mt19937& random, int width, int height) {
  CellGrid grid{width, height, {}};
  std::bernoulli_distribution blocked(0.4);
  // The cells are stored row by row, the top row first.
  for (int i = 0; i < width * height; ++i) grid.blocked.push_back(blocked(random) ? 1 : 0);
  return grid;
}

bool InsideSomeBox(const MapScene& scene, double x, double y) {
  // Edges do not count as inside, so the callers ask about points just off them, such as 0.01 and
  // 1.99 within a cell of side 2.
  for (const SceneBox& box : scene.boxes)
    if (x > box.x1 && x < box.x2 && y > box.y1 && y < box.y2) return true;
  return false;
}

// Cell (c, r) is the square [2c, 2c + 2] x [2(H - 1 - r), 2(H - r)]: its centre, and points near
// its corners, lie in a box exactly when the cell is blocked.
TEST(MapScene, APointIsFreeExactlyWhenItsCellWasFree) {
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    // Widths run from 1 to 13 and heights from 1 to 7, so grids of a single row or column are
    // covered too.
    const CellGrid grid = RandomGrid(random, 1 + round % 13, 1 + round % 7);
    const MapScene scene = SceneOfCells(grid);
    ASSERT_EQ(scene.sizeX, 2 * grid.width);
    ASSERT_EQ(scene.sizeY, 2 * grid.height);
    for (int r = 0; r < grid.height; ++r)
      for (int c = 0; c < grid.width; ++c)
        for (const double dx : {0.01, 1.0, 1.99})
          for (const double dy : {0.01, 1.0, 1.99})
            ASSERT_EQ(InsideSomeBox(scene, 2 * c + dx, 2 * (grid.height - 1 - r) + dy),
                      grid.Blocked(c, r))
                << "cell " << c << "," << r;
  }
}

TEST(MapScene, TheTopRowOfTheGridIsTheTopOfTheSceneAndPointsAreCellCentres) {
  const CellGrid grid{3, 2, {1, 0, 0, 0, 0, 0}};
  EXPECT_EQ(SceneOfCells(grid).boxes, (std::vector<SceneBox>{{0, 2, 2, 4}}));
  // Column 2 gives x = 2 * 2 + 1 = 5; row 0 of 2 gives y = 2 * (2 - 1 - 0) + 1 = 3.
  EXPECT_EQ(PointOfCell(grid, 2, 0), (ScenePoint{5, 3}));
  EXPECT_EQ(PointOfCell(grid, 0, 1), (ScenePoint{1, 1}));
}

TEST(MapScene, AModelOfTheSceneHoldsItsBoxes) {
  MapScene scene;
  scene.sizeX = 30;
  scene.sizeY = 20;
  // The fractions 5.5 and 8.25 are exact in a float, so the scene can be compared for equality
  // after the way through the yard.
  scene.boxes = {{1, 2, 3, 4}, {5.5f, 6, 7, 8.25f}};
  const std::unique_ptr<tYard> yard = YardOfScene(scene, "s.txt");
  EXPECT_EQ(yard->sizeX, 30);
  EXPECT_EQ(yard->sizeY, 20);
  EXPECT_EQ(SceneOfYard(*yard), scene);
}

TEST(MapScene, MoreBoxesThanAModelHoldsAreRefusedByCount) {
  MapScene scene;
  scene.sizeX = scene.sizeY = 1000;
  for (uint32_t i = 0; i < tYard::kMaxBlocks + 1; ++i)
    scene.boxes.push_back({static_cast<float>(i), 0, static_cast<float>(i) + 0.5f, 1});
  // One box fewer, exactly kMaxBlocks, must still be accepted; this pins the limit from both
  // sides.
  EXPECT_NO_THROW(YardOfScene(
      {scene.sizeX, scene.sizeY, {}, {}, {}, {}, {scene.boxes.begin(), scene.boxes.end() - 1}},
      "m.map"));
  try {
    YardOfScene(scene, "m.map");
    FAIL() << "no refusal";
  } catch (const AppError& error) {
    EXPECT_EQ(std::string(error.what()), "Mapa m.map má " + std::to_string(tYard::kMaxBlocks + 1) +
                                             " překážek, model jich pojme nejvýše " +
                                             std::to_string(tYard::kMaxBlocks) +
                                             ": tak velkou mapu zatím nelze hledat ani studovat");
  }
}

}  // namespace

}  // namespace antpath
