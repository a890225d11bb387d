// Tests of the exact visibility rule. Sections:
//   1. The segment test against one box, case by case; the grown box that holds a point.
//   2. Hand-worked graphs: touching boxes, corners on edges, pairs the rectangle rule blocks.
//   3. The graph build against a direct reading of the rule, on random scenes.

#include "search/exact_visibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "random_scenes.h"
#include "search/shortest_path.h"
#include "search/yard.h"

namespace antpath {
namespace {

// ---------------------------------------------------------------------------------------------
// 1. The segment test against the box 0..4 x 0..2

TEST(OpenSegmentCrossesBox, AgainstOneBox) {
  struct Case {
    const char* name;
    Point a, b;
    bool crosses;
  };
  const Case cases[] = {
      {"along the bottom edge", {0, 0}, {4, 0}, false},
      {"along the left edge and beyond", {0, -1}, {0, 3}, false},
      {"along the top edge, ends outside", {-3, 2}, {9, 2}, false},
      {"ends on the left edge from outside", {-2, 1}, {0, 1}, false},
      {"through the lower-left corner only", {-1, 1}, {1, -1}, false},
      {"ends at the lower-left corner from outside", {-1, -2}, {0, 0}, false},
      {"grazes the upper-right corner", {2, 3}, {6, 1}, false},
      {"cuts the upper-right corner", {2, 2.75}, {6, 1}, true},
      {"along the diagonal", {0, 0}, {4, 2}, true},
      {"along the other diagonal", {0, 2}, {4, 0}, true},
      {"edge to edge across", {0, 1}, {4, 1}, true},
      {"bottom to top across", {2, 0}, {2, 2}, true},
      {"across from outside to outside", {-1, 1}, {5, 1}, true},
      {"corner to the opposite edge", {0, 0}, {4, 1}, true},
      {"one end inside", {1, 1}, {10, 10}, true},
      {"both ends inside", {1, 0.5}, {3, 1.5}, true},
      {"from an inside point to itself", {1, 1}, {1, 1}, false},
      {"beside the box", {-1, 3}, {5, 2.5}, false},
      {"below the box, bounding rectangle into it", {-1, -1}, {5, 0}, false},
  };
  const Box box{0, 0, 4, 2};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(OpenSegmentCrossesBox(test.a, test.b, box), test.crosses);
    EXPECT_EQ(OpenSegmentCrossesBox(test.b, test.a, box), test.crosses) << "reversed";
  }
}

// Obstacles (5, 5)-(10, 8) and (9, 6)-(14, 12) grown by 1: 4..11 x 4..9 and 8..15 x 5..13.
TEST(GrownBoxHolding, OnlyAnOpenInteriorHoldsAPoint) {
  struct Case {
    const char* name;
    float x, y;
    std::optional<size_t> obstacle;
  };
  const Case cases[] = {
      {"in the margin of the first", 4.5f, 6, 0},
      {"inside the second only", 14, 12, 1},
      {"where both overlap, the first", 10, 7, 0},
      {"on the left edge", 4, 6, std::nullopt},
      {"on a corner", 4, 4, std::nullopt},
      {"on the top edge", 12, 13, std::nullopt},
      {"outside", 2, 2, std::nullopt},
  };
  const auto yard = YardWith(20, 20, 1, {{5, 5, 10, 8}, {9, 6, 14, 12}});
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(GrownBoxHolding(*yard, test.x, test.y), test.obstacle);
  }
}

// ---------------------------------------------------------------------------------------------
// 2. Hand-worked graphs

struct Spot {
  float x, y;
};

std::vector<Spot> Positions(const tYard& yard) {
  std::vector<Spot> positions;
  for (const auto& node : yard.nodes) positions.push_back({node->x, node->y});
  return positions;
}

int NodeAt(const tYard& yard, float x, float y) {
  for (const auto& node : yard.nodes)
    if (node->x == x && node->y == y) return node->index;
  return -1;
}

bool Joined(const tYard& yard, Spot p, Spot q) {
  const int a = NodeAt(yard, p.x, p.y), b = NodeAt(yard, q.x, q.y);
  EXPECT_GE(a, 0) << "no node at " << p.x << "," << p.y;
  EXPECT_GE(b, 0) << "no node at " << q.x << "," << q.y;
  return a >= 0 && b >= 0 && yard.pheromone[a][b] > 0;
}

TEST(ExactGraph, CornerNodes) {
  struct Case {
    const char* name;
    std::vector<Obstacle> boxes;
    std::vector<Spot> corners;  // the nodes before start and goal
  };
  const Case cases[] = {
      // Grown boxes 1..5 x 1..7 and 3..9 x 3..7: the upper corners (5, 7) and (3, 7) on the
      // other's top edge stay, the second's (3, 3) inside the first goes.
      {"upper corners on another's top edge",
       {{2, 2, 4, 6}, {4, 4, 8, 6}},
       {{1, 1}, {5, 1}, {5, 7}, {1, 7}, {9, 3}, {9, 7}, {3, 7}}},
      // Grown boxes 1..5 x 1..5 and 5..9 x 1..5 share the edge x = 5.
      {"touching side by side",
       {{2, 2, 4, 4}, {6, 2, 8, 4}},
       {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {9, 1}, {9, 5}}},
      {"box inside another", {{2, 2, 10, 10}, {4, 4, 6, 6}}, {{1, 1}, {11, 1}, {11, 11}, {1, 11}}},
      {"outside the area", {{0, 5, 3, 8}}, {{4, 4}, {4, 9}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto yard = YardWith(20, 20, 1, test.boxes);
    yard->visibility = Visibility::kExact;
    yard->BuildGraph(0, 0, 1, 1);
    const std::vector<Spot> actual = Positions(*yard);
    ASSERT_EQ(actual.size(), test.corners.size() + 2);
    for (size_t i = 0; i < test.corners.size(); ++i) {
      EXPECT_EQ(actual[i].x, test.corners[i].x) << "node " << i;
      EXPECT_EQ(actual[i].y, test.corners[i].y) << "node " << i;
    }
  }
}

TEST(ExactGraph, PairsAmongTouchingBoxes) {
  struct Case {
    const char* name;
    std::vector<Obstacle> boxes;
    Spot p, q;
    bool joined;
  };
  // Side by side: grown boxes 1..5 x 1..5 and 5..9 x 1..5. Corner to corner: 1..5 x 1..5 and
  // 5..9 x 5..9, touching at (5, 5).
  const std::vector<Obstacle> sideBySide = {{2, 2, 4, 4}, {6, 2, 8, 4}};
  const std::vector<Obstacle> cornerToCorner = {{2, 2, 4, 4}, {6, 6, 8, 8}};
  const Case cases[] = {
      {"along the shared edge", sideBySide, {5, 1}, {5, 5}, true},
      {"along both top edges", sideBySide, {1, 5}, {9, 5}, true},
      {"along both bottom edges", sideBySide, {1, 1}, {9, 1}, true},
      {"diagonal of the first", sideBySide, {1, 1}, {5, 5}, false},
      {"diagonal of the second", sideBySide, {5, 1}, {9, 5}, false},
      {"across both", sideBySide, {1, 1}, {9, 5}, false},
      {"through the touching corners", cornerToCorner, {1, 5}, {9, 5}, true},
      {"from a corner through the touching point", cornerToCorner, {5, 1}, {5, 9}, true},
      {"diagonal through both", cornerToCorner, {1, 1}, {9, 9}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto yard = YardWith(20, 20, 1, test.boxes);
    yard->visibility = Visibility::kExact;
    yard->BuildGraph(0, 0, 20, 20);
    EXPECT_EQ(Joined(*yard, test.p, test.q), test.joined);
  }
}

// Start and goal as the pair under test; the rectangle rule blocks all but the last of them.
TEST(ExactGraph, SegmentsBesideABoxAreJoined) {
  struct Case {
    const char* name;
    std::vector<Obstacle> boxes;
    uint16_t startX, startY, goalX, goalY;
    bool joined;
  };
  const Case cases[] = {
      // Grown box 4..11 x 4..9.
      {"above the box", {{5, 5, 10, 8}}, 0, 8, 5, 20, true},
      {"below and left of the box", {{5, 5, 10, 8}}, 0, 6, 6, 0, true},
      {"grazing its upper-left corner", {{5, 5, 10, 8}}, 0, 5, 8, 13, true},
      {"past the corner where the boxes touch", {{2, 2, 4, 4}, {6, 6, 8, 8}}, 1, 9, 9, 1, true},
      {"across the box", {{5, 5, 10, 8}}, 0, 0, 15, 15, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto yard = YardWith(20, 20, 1, test.boxes);
    yard->visibility = Visibility::kExact;
    yard->BuildGraph(test.startX, test.startY, test.goalX, test.goalY);
    const size_t start = yard->nodeCount - 2u, goal = yard->nodeCount - 1u;
    EXPECT_EQ(yard->pheromone[start][goal] > 0, test.joined);
  }
}

// ---------------------------------------------------------------------------------------------
// 3. The graph build against a direct reading of the rule

// The open segment a + t (b - a), 0 < t < 1, clipped to the open slab of each axis: what is
// left is an open interval of t, empty when its ends meet. From a point to itself it is empty.
bool ClippedSegmentCrossesBox(Point a, Point b, const Box& box) {
  if (a.x == b.x && a.y == b.y) return false;
  double from = 0, to = 1;
  const std::pair<double, double> axes[] = {{a.x, b.x}, {a.y, b.y}};
  const std::pair<double, double> slabs[] = {{box.x1, box.x2}, {box.y1, box.y2}};
  for (int axis = 0; axis < 2; ++axis) {
    const auto [start, end] = axes[axis];
    const auto [low, high] = slabs[axis];
    const double delta = end - start;
    if (delta == 0) {
      if (!(low < start && start < high)) return false;
      continue;
    }
    const double t1 = (low - start) / delta, t2 = (high - start) / delta;
    from = std::max(from, std::min(t1, t2));
    to = std::min(to, std::max(t1, t2));
  }
  return from < to;
}

// The nodes and pairs of the exact rule as it reads: every corner of every grown box, in the
// yard's order, that lies in the area, in no other grown box's open interior and on no node
// already taken; then start and goal; every pair whose open segment crosses no open interior.
struct Graph {
  std::vector<Point> nodes;
  std::vector<std::vector<uint32_t>> neighbours;
};

Graph ReadingOfTheRule(const RandomScene& scene) {
  std::vector<Box> grown;
  for (const Obstacle& o : scene.boxes)
    grown.push_back(
        {o.x1 - scene.margin, o.y1 - scene.margin, o.x2 + scene.margin, o.y2 + scene.margin});
  Graph graph;
  for (size_t j = 0; j < grown.size(); ++j) {
    const Box& own = grown[j];
    const Point corners[] = {
        {own.x1, own.y1}, {own.x2, own.y1}, {own.x2, own.y2}, {own.x1, own.y2}};
    std::vector<Point> kept;
    for (const Point& c : corners) {
      bool keep = c.x >= 0 && c.x <= scene.sizeX && c.y >= 0 && c.y <= scene.sizeY;
      for (size_t k = 0; k < grown.size(); ++k)
        if (k != j && grown[k].x1 < c.x && c.x < grown[k].x2 && grown[k].y1 < c.y &&
            c.y < grown[k].y2)
          keep = false;
      for (const Point& node : graph.nodes)
        if (node.x == c.x && node.y == c.y) keep = false;
      if (keep) kept.push_back(c);
    }
    graph.nodes.insert(graph.nodes.end(), kept.begin(), kept.end());
  }
  graph.nodes.push_back({static_cast<double>(scene.startX), static_cast<double>(scene.startY)});
  graph.nodes.push_back({static_cast<double>(scene.goalX), static_cast<double>(scene.goalY)});
  const size_t n = graph.nodes.size();
  graph.neighbours.assign(n, {});
  for (size_t i = 0; i < n; ++i)
    for (size_t k = i + 1; k < n; ++k) {
      const bool blocked = std::any_of(grown.begin(), grown.end(), [&](const Box& box) {
        return ClippedSegmentCrossesBox(graph.nodes[i], graph.nodes[k], box);
      });
      if (blocked) continue;
      graph.neighbours[i].push_back(static_cast<uint32_t>(k));
      graph.neighbours[k].push_back(static_cast<uint32_t>(i));
    }
  for (auto& list : graph.neighbours) std::sort(list.begin(), list.end());
  return graph;
}

void ExpectGraphOfTheRule(const RandomScene& scene) {
  const auto yard = BuiltYard(scene, Visibility::kExact);
  const Graph expected = ReadingOfTheRule(scene);
  ExpectNodesAt(*yard, expected.nodes);
  ASSERT_EQ(yard->neighbours, expected.neighbours);
  for (size_t r = 0; r < expected.nodes.size(); ++r) {
    EXPECT_EQ(yard->nodes[r]->degree, expected.neighbours[r].size()) << "node " << r;
    for (const uint32_t c : expected.neighbours[r]) ASSERT_EQ(yard->pheromone[r][c], 1.0f);
  }
}

TEST(ExactGraphAgainstTheRule, RandomSmallScenesAgree) {
  SceneMaker maker(16);
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    ExpectGraphOfTheRule(maker.Make(12));
    if (HasFatalFailure()) return;
  }
}

// Crowded scenes fill the grid of boxes the build walks: many boxes per cell, long segments.
TEST(ExactGraphAgainstTheRule, RandomCrowdedScenesAgree) {
  SceneMaker maker(1022);
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    ExpectGraphOfTheRule(maker.Make(80));
    if (HasFatalFailure()) return;
  }
}

// Graphs of 256 nodes and more are built on several threads.
TEST(ExactGraphAgainstTheRule, RandomLargeGraphsAgree) {
  SceneMaker maker(256);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    const RandomScene scene = maker.MakeSparse(60, 90);
    ASSERT_GE(BuiltYard(scene, Visibility::kExact)->nodeCount, 256);
    ExpectGraphOfTheRule(scene);
    if (HasFatalFailure()) return;
  }
}

// Far from the origin the floats are coarse and the grid's cells small against the
// coordinates: the same scenes moved up and right by 40000 units.
TEST(ExactGraphAgainstTheRule, RandomScenesFarFromTheOriginAgree) {
  constexpr uint16_t kShift = 40000;
  SceneMaker maker(40000);
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    RandomScene scene = maker.Make(30);
    scene.sizeX += kShift;
    scene.sizeY += kShift;
    for (Obstacle& box : scene.boxes)
      box = {box.x1 + kShift, box.y1 + kShift, box.x2 + kShift, box.y2 + kShift};
    for (uint16_t* coordinate : {&scene.startX, &scene.startY, &scene.goalX, &scene.goalY})
      *coordinate += kShift;
    ExpectGraphOfTheRule(scene);
    if (HasFatalFailure()) return;
  }
}

// The exact rule keeps every node and every pair of the rectangle rule, so with start and goal
// outside every grown box's interior its shortest path is never longer, and is often shorter.
TEST(ExactGraphAgainstTheRule, ShortestPathNeverAboveTheRectangleRules) {
  SceneMaker maker(368);
  int compared = 0, shorter = 0;
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    const RandomScene scene = maker.Make(12);
    const auto exact = BuiltYard(scene, Visibility::kExact);
    const auto rectangle = BuiltYard(scene, Visibility::kRectangle);
    const size_t start = exact->nodeCount - 2u;
    const bool endsFree = std::none_of(exact->blocks.begin(), exact->blocks.end(), [&](auto& b) {
      const Box grown{b->outerX1, b->outerY1, b->outerX2, b->outerY2};
      return StrictlyInside({exact->nodes[start]->x, exact->nodes[start]->y}, grown) ||
             StrictlyInside({exact->nodes[start + 1]->x, exact->nodes[start + 1]->y}, grown);
    });
    if (!endsFree) continue;
    const std::optional<double> viaExact = ShortestStartGoalDistance(*exact);
    const std::optional<double> viaRectangle = ShortestStartGoalDistance(*rectangle);
    if (!viaRectangle) continue;
    ASSERT_TRUE(viaExact.has_value());
    EXPECT_LE(*viaExact, *viaRectangle * (1 + 1e-12));
    ++compared;
    if (*viaExact < *viaRectangle * (1 - 1e-9)) ++shorter;
  }
  EXPECT_GT(compared, 100);
  EXPECT_GT(shorter, 0);
}

}  // namespace
}  // namespace antpath
