// The index of a layout's shortest walks against the optimum found without a graph. Sections:
//   1. Hand-worked scenes: passages of no width, goals no walk reaches, corners in a line.
//   2. Random scenes of touching and overlapping boxes and of walls, several queries on one
//      index.

#include "search/optimum_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "random_scenes.h"
#include "search/optimum.h"
#include "search/yard.h"

namespace antpath {
namespace {

std::unique_ptr<tYard> ExactYard(const RandomScene& scene) {
  auto yard = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
  yard->visibility = Visibility::kExact;
  return yard;
}

// ---------------------------------------------------------------------------------------------
// 1. Hand-worked scenes, 10 x 10, robot margin 0.5: the obstacles below are given as grown boxes.

TEST(OptimumIndex, HandWorkedScenes) {
  struct Case {
    const char* name;
    std::vector<Obstacle> grown;
    uint16_t startX, startY, goalX, goalY;
    std::optional<double> length;
  };
  const Case cases[] = {
      {"through the point where two boxes touch",
       {{0, 0, 5, 5}, {5, 5, 10, 10}},
       0,
       10,
       10,
       0,
       10 * std::sqrt(2.0)},
      {"along the edge two boxes share", {{2, 0, 5, 6}, {5, 0, 8, 6}}, 5, 0, 5, 8, 8},
      {"around a wall from the border by its lower corners",
       {{3, 0, 5, 6}},
       2,
       2,
       6,
       2,
       2 + 2 * std::sqrt(5.0)},
      {"goal inside a box", {{4, 4, 6, 6}}, 1, 1, 5, 5, std::nullopt},
      // Into a ring of boxes that touch along edges by the line the bottom and the left one
      // share, from its end (3, 4) to (4, 4).
      {"into a ring of touching boxes along the edge two of them share",
       {{3, 3, 7, 4}, {3, 6, 7, 7}, {3, 4, 4, 6}, {6, 4, 7, 6}},
       1,
       1,
       5,
       5,
       std::sqrt(13.0) + 1 + std::sqrt(2.0)},
      {"goal walled in by overlapping boxes",
       {{3, 3, 7, 4.5f}, {3, 5.5f, 7, 7}, {3, 3, 4.5f, 7}, {5.5f, 3, 7, 7}},
       1,
       1,
       5,
       5,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Obstacle> obstacles;
    for (const Obstacle& g : c.grown)
      obstacles.push_back({g.x1 + 0.5f, g.y1 + 0.5f, g.x2 - 0.5f, g.y2 - 0.5f});
    const RandomScene scene{10, 10, 0.5f, obstacles, c.startX, c.startY, c.goalX, c.goalY};
    OptimumIndex index(*ExactYard(scene));
    const std::optional<Optimum> found = index.Shortest(c.startX, c.startY, c.goalX, c.goalY);
    ASSERT_EQ(found.has_value(), c.length.has_value());
    if (found) {
      EXPECT_NEAR(found->length, *c.length, 1e-5);
    }
  }
}

// A row of boxes whose bottoms and tops line up: along each line a corner is joined to its
// neighbours only (a walk passes the corners between straight on), so the edges grow by the same
// number with each box, however long the row.
TEST(OptimumIndex, EdgesAlongALineOfCornersJoinNeighboursOnly) {
  const auto edgesOfRow = [](int boxes) {
    std::vector<Obstacle> row;
    for (int i = 0; i < boxes; ++i) row.push_back({4.0f * i + 2, 2, 4.0f * i + 4, 4});
    const RandomScene scene{static_cast<uint16_t>(4 * boxes + 8), 8, 0.5f, row, 0, 0, 0, 0};
    return static_cast<long>(OptimumIndex(*ExactYard(scene)).EdgeCount());
  };
  const long four = edgesOfRow(4), eight = edgesOfRow(8), sixteen = edgesOfRow(16);
  EXPECT_EQ(sixteen - eight, 2 * (eight - four));
  EXPECT_LT(sixteen, 16 * 16);
}

// ---------------------------------------------------------------------------------------------
// 2. Random scenes

// Whether the walk runs from the start to the goal through no grown box's open interior, its
// steps summing to the length as EdgeLength gives them.
void ExpectWalkValid(const tYard& yard, const Optimum& optimum, Point start, Point goal) {
  const std::vector<Box> boxes = GrownBoxes(yard);
  const std::vector<Point>& walk = optimum.walk;
  ASSERT_GE(walk.size(), 2u);
  EXPECT_EQ(walk.front().x, start.x);
  EXPECT_EQ(walk.front().y, start.y);
  EXPECT_EQ(walk.back().x, goal.x);
  EXPECT_EQ(walk.back().y, goal.y);
  double length = 0;
  for (size_t step = 1; step < walk.size(); ++step) {
    for (const Box& box : boxes)
      ASSERT_FALSE(OpenSegmentCrossesBox(walk[step - 1], walk[step], box)) << "step " << step;
    length += EdgeLength(
        tNode(static_cast<float>(walk[step - 1].x), static_cast<float>(walk[step - 1].y)),
        tNode(static_cast<float>(walk[step].x), static_cast<float>(walk[step].y)));
  }
  EXPECT_EQ(length, optimum.length);
}

// Counts over the queries of a test.
struct Agreement {
  int queries = 0, reachable = 0;
};

// One index asked the scene's own query, the same reversed and four from one random start, each
// against OptimumWithoutGraph: none alike, or lengths within 2^-23 relative and a valid walk.
void ExpectAgreesWithOptimum(const RandomScene& scene, std::mt19937& random, Agreement& agreement) {
  const auto yard = ExactYard(scene);
  OptimumIndex index(*yard);
  std::uniform_int_distribution<int> x(0, scene.sizeX), y(0, scene.sizeY);
  const auto at = [](int value) { return static_cast<uint16_t>(value); };
  const uint16_t fromX = at(x(random)), fromY = at(y(random));
  const uint16_t queries[][4] = {
      {scene.startX, scene.startY, scene.goalX, scene.goalY},
      {scene.goalX, scene.goalY, scene.startX, scene.startY},
      {fromX, fromY, at(x(random)), at(y(random))},
      // The same start again: its walks to every corner are searched, then kept.
      {fromX, fromY, at(x(random)), at(y(random))},
      {fromX, fromY, scene.goalX, scene.goalY},
      {fromX, fromY, fromX, fromY},
  };
  for (const auto& q : queries) {
    SCOPED_TRACE(testing::Message()
                 << "from (" << q[0] << ", " << q[1] << ") to (" << q[2] << ", " << q[3] << ")");
    const std::optional<Optimum> today = OptimumWithoutGraph(*yard, q[0], q[1], q[2], q[3]);
    const std::optional<Optimum> found = index.Shortest(q[0], q[1], q[2], q[3]);
    ++agreement.queries;
    ASSERT_EQ(found.has_value(), today.has_value());
    if (!found) continue;
    ++agreement.reachable;
    ASSERT_NEAR(found->length, today->length, 0x1p-23 * today->length);
    const auto point = [](uint16_t px, uint16_t py) { return Point{px * 1.0, py * 1.0}; };
    ExpectWalkValid(*yard, *found, point(q[0], q[1]), point(q[2], q[3]));
  }
}

TEST(OptimumIndex, AgreesWithTheOptimumWithoutGraphOnCrowdedScenes) {
  SceneMaker maker(4099);
  std::mt19937 random(17);
  Agreement agreement;
  for (int i = 0; i < 450; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    ExpectAgreesWithOptimum(maker.Make(i < 300 ? 12 : 60), random, agreement);
  }
  EXPECT_GT(agreement.reachable, agreement.queries / 3) << "most queries should have a path";
}

// Without a robot margin boxes of no width stay walls when grown: walks turn round their ends.
TEST(OptimumIndex, AgreesWithTheOptimumWithoutGraphOnScenesOfWalls) {
  SceneMaker maker(4100);
  std::mt19937 random(19);
  Agreement agreement;
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    RandomScene scene = maker.Make(i < 250 ? 12 : 40);
    scene.margin = 0;
    ExpectAgreesWithOptimum(scene, random, agreement);
  }
  EXPECT_GT(agreement.reachable, agreement.queries / 3) << "most queries should have a path";
}

TEST(OptimumIndex, AgreesWithTheOptimumWithoutGraphOnSparseScenes) {
  SceneMaker maker(255);
  std::mt19937 random(18);
  Agreement agreement;
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    ExpectAgreesWithOptimum(maker.MakeSparse(100, 50 + 7 * i), random, agreement);
  }
  EXPECT_GT(agreement.reachable, agreement.queries / 2) << "most queries should have a path";
}

}  // namespace
}  // namespace antpath
