#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "search/exact_visibility.h"
#include "search/yard.h"

namespace antpath {

/// An obstacle as entered: left, bottom, right, top edge.
struct Obstacle {
  float x1, y1, x2, y2;
};

/// A model with its robot margin, start and goal, ready for BuildGraph.
struct RandomScene {
  uint16_t sizeX, sizeY;
  float margin;
  std::vector<Obstacle> boxes;
  uint16_t startX, startY, goalX, goalY;
};

/// Random scenes that meet often: coordinates on a half-unit lattice (coincident corners, shared
/// edges, touching and overlapping boxes, boxes of width or height 0, start and goal on
/// corners), a fraction off the lattice. The same seed gives the same scenes.
class SceneMaker {
 public:
  explicit SceneMaker(uint32_t seed) : generator(seed) {}

  RandomScene Make(int maxBoxes);
  /// A scene of `size` x `size` with `boxes` obstacles of up to 3 units anywhere, robot margin
  /// 0.5: with few overlaps, about four nodes an obstacle, so that large graphs are built.
  RandomScene MakeSparse(uint16_t size, int boxes);

 private:
  int Whole(int lo, int hi);
  float Real(float lo, float hi);
  float Coordinate(float lo, float hi, bool onLattice);

  std::mt19937 generator;
};

/// A yard of that size and margin holding the obstacles, without a graph.
std::unique_ptr<tYard> YardWith(uint16_t sizeX, uint16_t sizeY, float margin,
                                const std::vector<Obstacle>& boxes);

/// The scene's yard with its graph built by the rule of `visibility`.
std::unique_ptr<tYard> BuiltYard(const RandomScene& scene, Visibility visibility);

/// Expects the yard's nodes at exactly these positions, in this order.
void ExpectNodesAt(const tYard& yard, const std::vector<Point>& positions);

}  // namespace antpath
