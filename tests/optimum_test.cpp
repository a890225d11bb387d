// The optimum found without the graph against the built graph. Sections:
//   1. Hand-worked scenes: touching boxes, a passage of no width, a goal inside a box.
//   2. The rectangle rule asked node by node against the built graph's neighbour lists.
//   3. The length and the walk against Dijkstra on the built graph, on random scenes.

#include "search/optimum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "random_scenes.h"
#include "search/rectangle_sight.h"
#include "search/shortest_path.h"
#include "search/yard.h"

namespace antpath {
namespace {

const Visibility kRules[] = {Visibility::kRectangle, Visibility::kExact};

const char* RuleName(Visibility rule) {
  return rule == Visibility::kExact ? "exact" : "rectangle";
}

// ---------------------------------------------------------------------------------------------
// 1. Hand-worked scenes, robot margin 0.5: the obstacles below are given as grown boxes.

TEST(OptimumWithoutGraph, HandWorkedScenes) {
  const double sqrt2 = std::sqrt(2.0);
  struct Case {
    const char* name;
    std::vector<Obstacle> grown;
    uint16_t startX, startY, goalX, goalY;
    std::optional<double> rectangle, exact;
  };
  const Case cases[] = {
      {"open area, a 3-4-5 triangle", {}, 0, 0, 3, 4, 5.0, 5.0},
      {"start on the goal", {{2, 2, 6, 6}}, 1, 1, 1, 1, 0.0, 0.0},
      // Along the shared edge y = 2 of two stacked boxes, then up the diagonal: the last edge
      // runs on into the lower box, but the upper one is on its turning side.
      {"a passage of no width between stacked boxes",
       {{0, 0, 2, 2}, {0, 2, 2, 4}},
       0,
       2,
       5,
       5,
       2 + 3 * sqrt2,
       2 + 3 * sqrt2},
      // The boxes touch at (2, 2): the exact rule passes straight through the point, the
      // rectangle rule needs the node there.
      {"through the point where two boxes touch",
       {{0, 0, 2, 2}, {2, 2, 4, 4}},
       0,
       4,
       4,
       0,
       4 * sqrt2,
       4 * sqrt2},
      // Under the box 3..5 x 0..6 by its lower corners, sqrt 5 + 2 + sqrt 5; over its upper
      // ones it is 2 sqrt 17 + 2.
      {"a wall from the border, around its lower corners",
       {{3, 0, 5, 6}},
       2,
       2,
       6,
       2,
       2 + 2 * std::sqrt(5.0),
       2 + 2 * std::sqrt(5.0)},
      {"goal inside a box", {{4, 4, 6, 6}}, 1, 1, 5, 5, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    for (const Visibility rule : kRules) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << RuleName(rule));
      std::vector<Obstacle> obstacles;
      for (const Obstacle& g : c.grown)
        obstacles.push_back({g.x1 + 0.5f, g.y1 + 0.5f, g.x2 - 0.5f, g.y2 - 0.5f});
      auto yard = YardWith(10, 10, 0.5f, obstacles);
      yard->visibility = rule;
      const std::optional<Optimum> found =
          OptimumWithoutGraph(*yard, c.startX, c.startY, c.goalX, c.goalY);
      const std::optional<double>& expected = rule == Visibility::kExact ? c.exact : c.rectangle;
      ASSERT_EQ(found.has_value(), expected.has_value());
      if (found) {
        EXPECT_NEAR(found->length, *expected, 1e-5);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// 2. The rectangle rule node by node

TEST(RectangleSight, JoinsWhatTheBuiltGraphJoins) {
  SceneMaker maker(2512);
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    const RandomScene scene = maker.Make(i < 200 ? 10 : 40);
    const auto yard = BuiltYard(scene, Visibility::kRectangle);
    const std::vector<tNode> nodes =
        GraphNodes(*yard, scene.startX, scene.startY, scene.goalX, scene.goalY);
    const RectangleSight sight(nodes, GrownBoxes(*yard));
    std::vector<uint32_t> joined;
    for (uint32_t p = 0; p < nodes.size(); ++p) {
      sight.JoinedTo(p, joined);
      std::sort(joined.begin(), joined.end());
      ASSERT_EQ(joined, yard->neighbours[p]) << "node " << p;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// 3. Against Dijkstra on the built graph

// Whether every step of the walk joins two nodes of the built graph at its ends' positions.
bool IsWalkOfGraph(const tYard& yard, const std::vector<Point>& walk) {
  const auto at = [&yard](Point p) {
    std::vector<uint32_t> found;
    for (const auto& node : yard.nodes)
      if (node->x == p.x && node->y == p.y) found.push_back(node->index);
    return found;
  };
  for (size_t step = 1; step < walk.size(); ++step) {
    bool joined = false;
    for (const uint32_t a : at(walk[step - 1]))
      for (const uint32_t b : at(walk[step]))
        joined |= std::binary_search(yard.neighbours[a].begin(), yard.neighbours[a].end(), b);
    if (!joined) return false;
  }
  return true;
}

double SummedLength(const std::vector<Point>& walk) {
  double length = 0;
  for (size_t step = 1; step < walk.size(); ++step)
    length += EdgeLength(
        tNode(static_cast<float>(walk[step - 1].x), static_cast<float>(walk[step - 1].y)),
        tNode(static_cast<float>(walk[step].x), static_cast<float>(walk[step].y)));
  return length;
}

// Counts over the scenes of a test.
struct Agreement {
  int reachable = 0, sameDouble = 0;
};

// Under the rectangle rule the same double as Dijkstra; under the exact rule, which leaves out
// edges no shortest walk takes, the same real length, its rounding aside. The walk is one of
// the built graph's, summed to the length found.
void ExpectAgreesWithDijkstra(const RandomScene& scene, Visibility rule, Agreement& agreement) {
  const auto yard = BuiltYard(scene, rule);
  const std::optional<double> dijkstra = ShortestStartGoalDistance(*yard);
  const std::optional<Optimum> found =
      OptimumWithoutGraph(*yard, scene.startX, scene.startY, scene.goalX, scene.goalY);
  ASSERT_EQ(found.has_value(), dijkstra.has_value());
  if (!found) return;
  ++agreement.reachable;
  agreement.sameDouble += found->length == *dijkstra;
  if (rule == Visibility::kRectangle) {
    ASSERT_EQ(found->length, *dijkstra);
  } else {
    ASSERT_NEAR(found->length, *dijkstra, 1e-6 * *dijkstra);
  }
  ASSERT_TRUE(IsWalkOfGraph(*yard, found->walk));
  EXPECT_EQ(found->walk.front().x, scene.startX);
  EXPECT_EQ(found->walk.front().y, scene.startY);
  EXPECT_EQ(found->walk.back().x, scene.goalX);
  EXPECT_EQ(found->walk.back().y, scene.goalY);
  EXPECT_EQ(SummedLength(found->walk), found->length);
}

void RecordAgreement(Visibility rule, const Agreement& agreement) {
  testing::Test::RecordProperty(std::string(RuleName(rule)) + "Reachable", agreement.reachable);
  testing::Test::RecordProperty(std::string(RuleName(rule)) + "SameDouble", agreement.sameDouble);
}

TEST(OptimumWithoutGraph, AgreesWithDijkstraOnCrowdedScenes) {
  for (const Visibility rule : kRules) {
    SceneMaker maker(77);
    Agreement agreement;
    for (int i = 0; i < 400; ++i) {
      SCOPED_TRACE(testing::Message() << RuleName(rule) << " scene " << i);
      ExpectAgreesWithDijkstra(maker.Make(i < 300 ? 12 : 60), rule, agreement);
    }
    EXPECT_GT(agreement.reachable, 150) << "most scenes should have a path";
    RecordAgreement(rule, agreement);
  }
}

TEST(OptimumWithoutGraph, AgreesWithDijkstraOnSparseScenes) {
  for (const Visibility rule : kRules) {
    SceneMaker maker(255);
    Agreement agreement;
    for (int i = 0; i < 30; ++i) {
      SCOPED_TRACE(testing::Message() << RuleName(rule) << " scene " << i);
      RandomScene scene = maker.MakeSparse(100, 50 + 7 * i);
      if (i % 2 == 0) {
        scene.startX = scene.startY = 0;
        scene.goalX = scene.goalY = 100;
      }
      ExpectAgreesWithDijkstra(scene, rule, agreement);
    }
    EXPECT_GT(agreement.reachable, 20) << "most scenes should have a path";
    RecordAgreement(rule, agreement);
  }
}

}  // namespace
}  // namespace antpath
