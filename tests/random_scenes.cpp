/*
 * Draws random scenes from one generator and turns them into yards, with or without a graph, for
 * tests to share. The scene depends on the sequence of draws, so adding, dropping or reordering a
 * draw changes all that follows for the same seed.
 */
#include "random_scenes.h"

#include <gtest/gtest.h>

namespace antpath {

RandomScene SceneMaker::Make(int maxBoxes) {
  RandomScene scene;
  scene.sizeX = static_cast<uint16_t>(Whole(4, 24));
  scene.sizeY = static_cast<uint16_t>(Whole(4, 24));
  const float margins[] = {0.5f, 1, 1, 1.5f, 0.25f, 2};
  // One scene in five takes an arbitrary margin. The others pick from the list, where 1 stands
  // twice and so comes up twice as often.
  scene.margin = Whole(0, 4) == 0 ? Real(0.05f, 2) : margins[Whole(0, 5)];
  // Decided once per scene, so that all boxes of a scene lie on the lattice together or none is
  // held to it.
  const bool onLattice = Whole(0, 4) != 0;
  const int boxCount = Whole(0, maxBoxes);
  for (int i = 0; i < boxCount; ++i) {
    // Boxes may begin one unit outside the area and reach beyond its far edge.
    const float x = Coordinate(-1, scene.sizeX, onLattice);
    const float y = Coordinate(-1, scene.sizeY, onLattice);
    const float w = Whole(0, 6) == 0 ? 0 : Coordinate(0, 6, onLattice);
    const float h = Whole(0, 6) == 0 ? 0 : Coordinate(0, 6, onLattice);
    scene.boxes.push_back({x, y, x + w, y + h});
  }
  // Both ends of the range count, so the start may lie on the border. It may also fall inside a
  // box, which leaves some scenes without a path.
  scene.startX = static_cast<uint16_t>(Whole(0, scene.sizeX));
  scene.startY = static_cast<uint16_t>(Whole(0, scene.sizeY));
  const bool sameAsStart = Whole(0, 9) == 0;
  scene.goalX = sameAsStart ? scene.startX : static_cast<uint16_t>(Whole(0, scene.sizeX));
  scene.goalY = sameAsStart ? scene.startY : static_cast<uint16_t>(Whole(0, scene.sizeY));
  return scene;
}

RandomScene SceneMaker::MakeSparse(uint16_t size, int boxes) {
  RandomScene scene{size, size, 0.5f, {}, 0, 0, 0, 0};
  for (int i = 0; i < boxes; ++i) {
    // The size must be at least 2, or the range would be reversed. A box can reach up to one unit
    // past the border: size - 2 + 3.
    const float x = Real(0, size - 2), y = Real(0, size - 2);
    scene.boxes.push_back({x, y, x + Real(0, 3), y + Real(0, 3)});
  }
  scene.startX = static_cast<uint16_t>(Whole(0, size));
  scene.startY = static_cast<uint16_t>(Whole(0, size));
  scene.goalX = static_cast<uint16_t>(Whole(0, size));
  scene.goalY = static_cast<uint16_t>(Whole(0, size));
  return scene;
}

int SceneMaker::Whole(int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(generator);
}

float SceneMaker::Real(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(generator);
}

float SceneMaker::Coordinate(float lo, float hi, bool onLattice) {
  if (!onLattice) return Real(lo, hi);
  // Draws a count of half units: from -1 to 24 it picks a whole number from -2 to 48 and halves
  // it. The casts cut off fractions, so the limits should be multiples of 0.5.
  return Whole(static_cast<int>(2 * lo), static_cast<int>(2 * hi)) * 0.5f;
}

std::unique_ptr<tYard> YardWith(uint16_t sizeX, uint16_t sizeY, float margin,
                                const std::vector<Obstacle>& boxes) {
  auto yard = std::make_unique<tYard>(sizeX, sizeY);
  yard->robotMargin = margin;
  for (const Obstacle& box : boxes) yard->AddBlock(box.x1, box.y1, box.x2, box.y2);
  return yard;
}

std::unique_ptr<tYard> BuiltYard(const RandomScene& scene, Visibility visibility) {
  auto yard = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
  yard->visibility = visibility;
  yard->BuildGraph(scene.startX, scene.startY, scene.goalX, scene.goalY);
  return yard;
}

void ExpectNodesAt(const tYard& yard, const std::vector<Point>& positions) {
  // A failed count ends this helper before the loop can index past the nodes, but the calling test
  // goes on.
  ASSERT_EQ(yard.nodeCount, positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    EXPECT_EQ(yard.nodes[i]->x, positions[i].x) << "node " << i;
    EXPECT_EQ(yard.nodes[i]->y, positions[i].y) << "node " << i;
  }
}

}  // namespace antpath
