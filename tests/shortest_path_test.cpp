/*
 * Checks ShortestStartGoalDistance first on small scenes with a known answer, then on 60 random
 * ones against an independent all-pairs computation. Both tests get their yard from BuiltYard,
 * which places the blocks and then builds the graph for one start and goal. A goal that can't be
 * reached shows as an empty optional from the search and as infinity from the oracle.
 */
#include "search/shortest_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "search/yard.h"

namespace antpath {

namespace {

struct Box {
  float x1, y1, x2, y2;
};

tYard BuiltYard(uint16_t size, const std::vector<Box>& boxes, uint16_t startX, uint16_t startY,
                uint16_t goalX, uint16_t goalY) {
  tYard yard(size, size);
  for (const Box& box : boxes) yard.AddBlock(box.x1, box.y1, box.x2, box.y2);
  yard.BuildGraph(startX, startY, goalX, goalY);
  return yard;
}

TEST(ShortestStartGoalDistance, HandWorkedScenes) {
  const double sqrt2 = std::sqrt(2.0);
  struct Case {
    const char* name;
    std::vector<Box> boxes;
    uint16_t startX, startY, goalX, goalY;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"open area, straight line of a 3-4-5 triangle", {}, 0, 0, 3, 4, 5.0},
      // Around the bottom corners (4, 0) and (6, 0): 2 sqrt 2 + 2 + 2 sqrt 2; over the top
      // corners it is 2 sqrt 20 + 2.
      {"one wall between, around its lower corners", {{4, 0, 6, 6}}, 2, 2, 8, 2, 2 + 4 * sqrt2},
      {"goal inside an obstacle", {{4, 4, 6, 6}}, 1, 1, 5, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    const tYard yard = BuiltYard(10, c.boxes, c.startX, c.startY, c.goalX, c.goalY);
    const std::optional<double> found = ShortestStartGoalDistance(yard);
    // This also guards the dereferences below: once both sides agree on having a value, testing
    // found is enough for *c.expected too.
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
    if (found) {
      EXPECT_NEAR(*found, *c.expected, 1e-5) << c.name;
    }
  }
}

// All-pairs shortest distances by Floyd and Warshall over the distance matrix, the plain
// oracle for the search over neighbour lists.
double FloydWarshallStartGoal(const tYard& yard) {
  const size_t n = yard.nodeCount;
  const double none = std::numeric_limits<double>::infinity();
  // A missing edge is infinity, so the sums below need no test for unreachable pairs: they stay
  // infinite and can't beat a real length.
  std::vector<std::vector<double>> d(n, std::vector<double>(n, none));
  for (size_t i = 0; i < n; ++i) {
    d[i][i] = 0;
    for (size_t j = 0; j < n; ++j)
      if (yard.pheromone[i][j] > 0) d[i][j] = yard.distance[i][j];
  }
  // k has to be the outermost loop: before round k, d[i][j] is the shortest way whose inner nodes
  // are all below k.
  for (size_t k = 0; k < n; ++k)
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j < n; ++j) d[i][j] = std::min(d[i][j], d[i][k] + d[k][j]);
  // Start and goal are the last two nodes of the graph.
  return d[n - 2][n - 1];
}

TEST(ShortestStartGoalDistance, AgreesWithAllPairsOnRandomScenes) {
  std::mt19937 generator(2024);
  // A corner just under 36 and a side of nearly 8 let a box reach almost to 44, past the yard's
  // 40.
  std::uniform_real_distribution<float> corner(0, 36), side(1, 8);
  std::uniform_int_distribution<int> point(0, 40), count(0, 14);
  int unreachable = 0;
  for (int scene = 0; scene < 60; ++scene) {
    std::vector<Box> boxes;
    for (int b = count(generator); b > 0; --b) {
      const float x = corner(generator), y = corner(generator);
      boxes.push_back({x, y, x + side(generator), y + side(generator)});
    }
    const tYard yard = BuiltYard(40, boxes, point(generator), point(generator), point(generator),
                                 point(generator));
    const double oracle = FloydWarshallStartGoal(yard);
    const std::optional<double> found = ShortestStartGoalDistance(yard);
    SCOPED_TRACE(scene);
    if (std::isinf(oracle)) {
      EXPECT_FALSE(found.has_value());
      ++unreachable;
    } else {
      ASSERT_TRUE(found.has_value());
      EXPECT_NEAR(*found, oracle, 1e-9 * oracle);
    }
  }
  // At most 29 of the 60 scenes may be blocked; otherwise too few lengths would be compared.
  EXPECT_LT(unreachable, 30) << "the scenes should mostly have a path";
}

}  // namespace

}  // namespace antpath
