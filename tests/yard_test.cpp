// Tests of the environment model and its visibility graph. Sections:
//   1. Editing the model: new yard, obstacles, nodes, the obstacle limit.
//   2. Hand-worked graphs: the 20 x 20 scene, corner nodes, desirability, visibility, beta.
//   3. The graph build against a direct reading of its rules, on random small scenes.

#include "search/yard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "random_scenes.h"

namespace antpath {

namespace {

using Box = Obstacle;

struct Point {
  float x, y;
};

// Keeps the order of the nodes, so a comparison with an expected list checks their numbering as
// well as their places.
std::vector<Point> Positions(const tYard& yard) {
  std::vector<Point> positions;
  for (const auto& node : yard.nodes) positions.push_back({node->x, node->y});
  return positions;
}

// The pheromone matrix doubles as the record of joined pairs: the build writes 1 for a joined pair
// and 0 for the others. The distance could not serve, since two joined nodes at one point are 0
// apart.
bool Joined(const tYard& yard, int a, int b) {
  return yard.pheromone[a][b] > 0;
}

// What every built graph keeps, whatever the scene.
void ExpectGraphInvariants(const tYard& yard) {
  // The sizes are asserted before anything is indexed, so a wrong size ends the check instead of
  // reading past a row. An ASSERT leaves this function only; the calling test goes on.
  const size_t n = yard.nodeCount;
  ASSERT_EQ(yard.nodes.size(), n);
  ASSERT_EQ(yard.blocks.size(), yard.blockCount);
  for (const auto* matrix : {&yard.pheromone, &yard.distance, &yard.desirability}) {
    ASSERT_EQ(matrix->size(), n);
    for (const auto& row : *matrix) ASSERT_EQ(row.size(), n);
  }
  ASSERT_EQ(yard.neighbours.size(), n);
  for (size_t r = 0; r < n; ++r) {
    EXPECT_EQ(yard.nodes[r]->index, r);
    EXPECT_EQ(yard.pheromone[r][r], 0);
    // Filled in rising column order, so the comparison after the inner loop also demands that the
    // neighbours are sorted and free of duplicates.
    std::vector<uint32_t> joined;
    for (size_t c = 0; c < n; ++c) {
      EXPECT_EQ(yard.pheromone[r][c], yard.pheromone[c][r]) << r << " " << c;
      EXPECT_EQ(yard.distance[r][c], yard.distance[c][r]) << r << " " << c;
      EXPECT_EQ(yard.desirability[r][c], yard.desirability[c][r]) << r << " " << c;
      if (yard.pheromone[r][c] > 0) {
        EXPECT_EQ(yard.pheromone[r][c], 1.0f);
        joined.push_back(static_cast<uint32_t>(c));
      } else {
        // An unjoined pair is 0 in all three matrices. The reverse is not demanded: a joined pair
        // may also have distance and desirability 0, when both nodes lie at one point.
        EXPECT_EQ(yard.distance[r][c], 0);
        EXPECT_EQ(yard.desirability[r][c], 0);
      }
    }
    EXPECT_EQ(yard.nodes[r]->degree, joined.size()) << "node " << r;
    EXPECT_EQ(yard.neighbours[r], joined) << "node " << r;
  }
}

// ---------------------------------------------------------------------------------------------
// 1. Editing the model

TEST(YardModel, NewYardIsEmpty) {
  const tYard yard(20, 15);
  EXPECT_EQ(yard.sizeX, 20.0f);
  EXPECT_EQ(yard.sizeY, 15.0f);
  EXPECT_EQ(yard.nodeCount, 0);
  EXPECT_EQ(yard.blockCount, 0);
  EXPECT_EQ(yard.robotMargin, 0);
  EXPECT_TRUE(yard.nodes.empty());
  EXPECT_TRUE(yard.blocks.empty());
  EXPECT_TRUE(yard.pheromone.empty());
  EXPECT_TRUE(yard.distance.empty());
  EXPECT_TRUE(yard.desirability.empty());
}

TEST(YardModel, AddBlockStoresTheEdgesAndNoGrownBox) {
  tYard yard(20, 20);
  yard.AddBlock(5, 5, 10, 8);
  ASSERT_EQ(yard.blockCount, 1);
  ASSERT_EQ(yard.blocks.size(), 1u);
  const tblock& block = *yard.blocks[0];
  EXPECT_EQ(block.x1, 5);
  EXPECT_EQ(block.y1, 5);
  EXPECT_EQ(block.x2, 10);
  EXPECT_EQ(block.y2, 8);
  // The grown edges stay 0 until BuildGraph works them out from the obstacle's edges and
  // robotMargin.
  EXPECT_EQ(block.outerX1, 0);
  EXPECT_EQ(block.outerY1, 0);
  EXPECT_EQ(block.outerX2, 0);
  EXPECT_EQ(block.outerY2, 0);
}

TEST(YardModel, AddBlockAcceptsZeroWidth) {
  tYard yard(20, 20);
  yard.AddBlock(3, 1, 3, 4);
  ASSERT_EQ(yard.blockCount, 1);
  EXPECT_EQ(yard.blocks[0]->x1, 3);
  EXPECT_EQ(yard.blocks[0]->x2, 3);
}

TEST(YardModel, RemoveLastBlockKeepsTheFirst) {
  tYard yard(20, 20);
  yard.AddBlock(1, 2, 3, 4);
  yard.AddBlock(5, 6, 7, 8);
  // The address is kept to show that the removal leaves the very same object in place, not an
  // equal copy of it.
  const tblock* first = yard.blocks[0].get();
  yard.RemoveLastBlock();
  ASSERT_EQ(yard.blockCount, 1);
  ASSERT_EQ(yard.blocks.size(), 1u);
  EXPECT_EQ(yard.blocks[0].get(), first);
  EXPECT_EQ(first->x1, 1);
  EXPECT_EQ(first->y1, 2);
  EXPECT_EQ(first->x2, 3);
  EXPECT_EQ(first->y2, 4);
}

TEST(YardModel, AddNodeNumbersTheNodes) {
  tYard yard(20, 20);
  yard.AddNode(1, 2);
  yard.AddNode(3, 4);
  // The same place a second time: AddNode appends without looking for duplicates. Leaving out a
  // repeated corner is the work of the graph build.
  yard.AddNode(1, 2);
  ASSERT_EQ(yard.nodeCount, 3);
  ASSERT_EQ(yard.nodes.size(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(yard.nodes[i]->index, i);
    EXPECT_EQ(yard.nodes[i]->degree, 0);
  }
  EXPECT_EQ(yard.nodes[1]->x, 3);
  EXPECT_EQ(yard.nodes[1]->y, 4);
}

// Node numbers are wider than 16 bits: a yard of 20 000 separate obstacles has 80 002 nodes,
// numbered by their places, the start and the goal last.
TEST(YardModel, NodesBeyondSixteenBitsAreNumberedByTheirPlaces) {
  constexpr uint32_t kBoxes = 20000;
  tYard yard(65535, 10);
  // Grown by 0.5, box i spans x from 3i + 0.5 to 3i + 2.5, which leaves a gap of 1 to the next, so
  // no corner is shared or inside another box. The last one ends at 59999.5 and the tops lie at
  // 5.5, all within the area, so each box gives four nodes.
  for (uint32_t i = 0; i < kBoxes; ++i) yard.AddBlock(3.0f * i + 1, 4, 3.0f * i + 2, 5);
  yard.robotMargin = 0.5f;
  // GraphNodes only lists the nodes; the yard's own list is still empty, as the count after the
  // AddNode loop confirms. BuildGraph is not called here: one matrix of 80 002 by 80 002 floats
  // would take about 25 GB.
  const std::vector<tNode> nodes = GraphNodes(yard, 0, 0, 65535, 10);
  ASSERT_EQ(nodes.size(), 4 * kBoxes + 2);
  for (uint32_t i = 0; i < nodes.size(); ++i) ASSERT_EQ(nodes[i].index, i);
  EXPECT_EQ(nodes[4 * kBoxes - 1].x, 3.0f * (kBoxes - 1) + 0.5f) << "the last upper-left corner";
  EXPECT_EQ(nodes[4 * kBoxes].x, 0) << "the start";
  EXPECT_EQ(nodes[4 * kBoxes + 1].x, 65535) << "the goal";
  for (const tNode& node : nodes) yard.AddNode(node.x, node.y);
  EXPECT_EQ(yard.nodeCount, 4 * kBoxes + 2);
  EXPECT_EQ(yard.nodes.back()->index, 4 * kBoxes + 1);
}

// The count is wider than a model file's eight bits: the 256th obstacle is counted, not
// wrapped, and only a yard of kMaxBlocks obstacles is left unchanged by another.
TEST(YardModel, ObstacleBeyondTheLimitLeavesTheYardUnchanged) {
  tYard yard(1000, 1000);
  for (uint32_t i = 0; i < tYard::kMaxBlocks; ++i) yard.AddBlock(i, 0, i + 0.5f, 1);
  ASSERT_EQ(yard.blockCount, tYard::kMaxBlocks);
  EXPECT_EQ(yard.blocks[255]->x1, 255);
  const tblock* last = yard.blocks.back().get();
  yard.AddBlock(900, 900, 901, 901);
  EXPECT_EQ(yard.blockCount, tYard::kMaxBlocks);
  EXPECT_EQ(yard.blocks.size(), tYard::kMaxBlocks);
  EXPECT_EQ(yard.blocks.back().get(), last);
  EXPECT_EQ(last->x1, tYard::kMaxBlocks - 1);
  // The limit applies to the obstacles present, not to the additions made so far: after one
  // removal the obstacle refused above is accepted.
  yard.RemoveLastBlock();
  EXPECT_EQ(yard.blockCount, tYard::kMaxBlocks - 1);
  yard.AddBlock(900, 900, 901, 901);
  EXPECT_EQ(yard.blockCount, tYard::kMaxBlocks);
  EXPECT_EQ(yard.blocks.back()->x1, 900);
}

// ---------------------------------------------------------------------------------------------
// 2. Hand-worked graphs

TEST(BuildGraph, NoObstaclesJoinsStartAndGoal) {
  tYard yard(20, 20);
  yard.robotMargin = 1;
  // Offsets of 3 and 4 make the length exactly 5, so the values below can be compared without a
  // tolerance; the desirability is 1 / 5 in both directions.
  yard.BuildGraph(0, 0, 3, 4);
  ExpectGraphInvariants(yard);
  ASSERT_EQ(yard.nodeCount, 2);
  EXPECT_EQ(yard.nodes[0]->x, 0);
  EXPECT_EQ(yard.nodes[1]->y, 4);
  EXPECT_EQ(yard.nodes[0]->degree, 1);
  EXPECT_EQ(yard.nodes[1]->degree, 1);
  EXPECT_EQ(yard.distance[0][1], 5);
  EXPECT_EQ(yard.desirability[0][1], 0.2f);
  EXPECT_EQ(yard.desirability[1][0], 0.2f);
}

// Area 20 x 20, obstacle (5, 5)-(10, 8) grown by 1 to 4..11 x 4..9, start (0, 0), goal (15, 15).
class OneBoxScene : public testing::Test {
 protected:
  // The tests of this scene rely on the numbering it gives: 0 to 3 are the grown corners,
  // counter-clockwise from the lower left, 4 is the start and 5 the goal. The yard is built anew
  // for each test, so an ApplyBeta in one does not reach another.
  void SetUp() override {
    yard = YardWith(20, 20, 1, {{5, 5, 10, 8}});
    yard->BuildGraph(0, 0, 15, 15);
  }
  std::unique_ptr<tYard> yard;
};

TEST_F(OneBoxScene, GrowsTheObstacle) {
  const tblock& block = *yard->blocks[0];
  EXPECT_EQ(block.outerX1, 4);
  EXPECT_EQ(block.outerY1, 4);
  EXPECT_EQ(block.outerX2, 11);
  EXPECT_EQ(block.outerY2, 9);
  // Growing writes the outer edges only; the obstacle's own edges must keep their values.
  EXPECT_EQ(block.x1, 5);
  EXPECT_EQ(block.y2, 8);
}

TEST_F(OneBoxScene, NodesAreTheCornersThenStartAndGoal) {
  ExpectGraphInvariants(*yard);
  const std::vector<Point> expected = {{4, 4}, {11, 4}, {11, 9}, {4, 9}, {0, 0}, {15, 15}};
  const std::vector<Point> actual = Positions(*yard);
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].x, expected[i].x) << "node " << i;
    EXPECT_EQ(actual[i].y, expected[i].y) << "node " << i;
  }
}

TEST_F(OneBoxScene, JoinsTenPairsWithTheirLengthsAndDesirabilities) {
  struct Edge {
    int a, b;
    double length;
    float desirability;
  };
  // A desirability is 1 over the length rounded to a whole number: nodes 2 (11, 9) and 5 (15, 15)
  // are sqrt(16 + 36) = 7.21 apart, which rounds to 7. The five pairs missing from the fifteen are
  // 0-2, 1-3, 0-5, 2-4 and 4-5, whose rectangles reach into the grown box.
  const Edge edges[] = {
      {0, 1, 7, 1.0f / 7},
      {0, 3, 5, 1.0f / 5},
      {0, 4, std::sqrt(32.0), 1.0f / 6},
      {1, 2, 5, 1.0f / 5},
      {1, 4, std::sqrt(137.0), 1.0f / 12},
      {1, 5, std::sqrt(137.0), 1.0f / 12},
      {2, 3, 7, 1.0f / 7},
      {2, 5, std::sqrt(52.0), 1.0f / 7},
      {3, 4, std::sqrt(97.0), 1.0f / 10},
      {3, 5, std::sqrt(157.0), 1.0f / 13},
  };
  ExpectGraphInvariants(*yard);
  int joinedPairs = 0;
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b) joinedPairs += Joined(*yard, a, b);
  EXPECT_EQ(joinedPairs, 10);
  for (const Edge& edge : edges) {
    SCOPED_TRACE(testing::Message() << edge.a << "-" << edge.b);
    EXPECT_TRUE(Joined(*yard, edge.a, edge.b));
    // The comparison is exact, so the expected root is taken in double and narrowed to float once.
    EXPECT_EQ(yard->distance[edge.a][edge.b], static_cast<float>(edge.length));
    EXPECT_EQ(yard->desirability[edge.a][edge.b], edge.desirability);
  }
  EXPECT_FALSE(Joined(*yard, 4, 5)) << "start and goal";
  // The degrees add up to 20, twice the ten joined pairs, since each pair counts at both of its
  // ends.
  const int degrees[] = {3, 4, 3, 4, 3, 3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(yard->nodes[i]->degree, degrees[i]) << "node " << i;
}

TEST_F(OneBoxScene, BetaTwoSquaresTheDesirabilities) {
  // Beta is the exponent put on each desirability: nodes 5 and 3 are 12.53 apart, which gives 1/13
  // and then 1/169. The comparison allows a small tolerance because the power may round
  // differently from the quotient written here.
  yard->ApplyBeta(2);
  EXPECT_FLOAT_EQ(yard->desirability[0][3], 1.0f / 25);
  EXPECT_FLOAT_EQ(yard->desirability[0][1], 1.0f / 49);
  EXPECT_FLOAT_EQ(yard->desirability[5][3], 1.0f / 169);
  EXPECT_EQ(yard->desirability[4][5], 0);
  EXPECT_EQ(yard->desirability[2][2], 0);
}

TEST_F(OneBoxScene, BetaZeroMakesEveryEdgeOne) {
  // The power of 0 turns each joined pair here into 1, but the zeros must stay: raising them too
  // would make them 1, as pow(0, 0) is 1, and blocked pairs would look attractive.
  yard->ApplyBeta(0);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c)
      EXPECT_EQ(yard->desirability[r][c], Joined(*yard, r, c) ? 1.0f : 0.0f) << r << " " << c;
}

TEST(BuildGraph, CornerNodes) {
  struct Case {
    const char* name;
    uint16_t sizeX, sizeY;
    float margin;
    std::vector<Box> boxes;
    std::vector<Point> corners;  // the nodes before start and goal
  };
  // In the first row the grown box is -1..4 x 4..9, so the two corners at x = -1 fall outside the
  // area. In the row with the top at 19.5 the grown top is 20.5, above the height of 20, and just
  // the lower corners stay. In the row of shared corners the grown boxes meet at x = 5: (5, 1) and
  // (5, 5) are already nodes of the first box, so the second adds only (9, 1) and (9, 5).
  const Case cases[] = {
      {"left corners outside the area", 20, 20, 1, {{0, 5, 3, 8}}, {{4, 4}, {4, 9}}},
      {"all four inside the area",
       30,
       10,
       1,
       {{20, 2, 25, 5}},
       {{19, 1}, {26, 1}, {26, 6}, {19, 6}}},
      {"corners on the area border survive",
       20,
       20,
       1,
       {{1, 1, 4, 19}},
       {{0, 0}, {5, 0}, {5, 20}, {0, 20}}},
      {"corners above the area top are dropped", 20, 20, 1, {{1, 1, 4, 19.5f}}, {{0, 0}, {5, 0}}},
      // Grown boxes 1..5 x 1..7 and 3..9 x 3..7: an upper corner on the other's top edge is in.
      {"same top",
       20,
       20,
       1,
       {{2, 2, 4, 6}, {4, 4, 8, 6}},
       {{1, 1}, {5, 1}, {1, 7}, {9, 3}, {9, 7}}},
      // Grown boxes 1..5 x 1..7 and 3..9 x 1..5: a lower corner on the other's bottom edge is out.
      {"same bottom",
       20,
       20,
       1,
       {{2, 2, 4, 6}, {4, 2, 8, 4}},
       {{1, 1}, {5, 1}, {5, 7}, {1, 7}, {3, 1}, {9, 1}, {9, 5}}},
      // Grown boxes 1..5 x 1..5 and 2..8 x 5..9: lower corners on the other's top edge are out.
      {"lower corners on another's top edge",
       20,
       20,
       1,
       {{2, 2, 4, 4}, {3, 6, 7, 8}},
       {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {2, 5}, {8, 5}, {8, 9}, {2, 9}}},
      {"shared corners appended once",
       20,
       20,
       1,
       {{2, 2, 4, 4}, {6, 2, 8, 4}},
       {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {9, 1}, {9, 5}}},
      // Grown boxes 1..9 x 1..5, 3..6 x 1..5 and 3..7 x 5..9: the second's upper-left corner
      // (3, 5) is on the first's top edge and dropped, so the third's lower-left there is new.
      {"a dropped corner is no node",
       20,
       20,
       1,
       {{2, 2, 8, 4}, {4, 2, 5, 4}, {4, 6, 6, 8}},
       {{1, 1}, {9, 1}, {9, 5}, {1, 5}, {3, 1}, {6, 1}, {3, 5}, {7, 5}, {7, 9}, {3, 9}}},
      {"box inside another loses all corners",
       20,
       20,
       1,
       {{2, 2, 10, 10}, {4, 4, 6, 6}},
       {{1, 1}, {11, 1}, {11, 11}, {1, 11}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto yard = YardWith(test.sizeX, test.sizeY, test.margin, test.boxes);
    // The start and the goal have no influence on the corners; they are the two nodes at the end
    // that the expected count adds.
    yard->BuildGraph(0, 0, 1, 1);
    ExpectGraphInvariants(*yard);
    const std::vector<Point> actual = Positions(*yard);
    ASSERT_EQ(actual.size(), test.corners.size() + 2);
    for (size_t i = 0; i < test.corners.size(); ++i) {
      EXPECT_EQ(actual[i].x, test.corners[i].x) << "node " << i;
      EXPECT_EQ(actual[i].y, test.corners[i].y) << "node " << i;
    }
  }
}

// The bottom edge of a zero-width obstacle's grown box is a lone edge of length width + 2 margin.
TEST(BuildGraph, DesirabilityOfAnEdge) {
  struct Case {
    const char* name;
    float width, margin;
    float length;
    float desirability;
  };
  // Lengths above 1 are rounded to a whole number before they are inverted, halves going to the
  // even neighbour; lengths up to 1 are inverted as they are, since 0.5 would round to 0 and leave
  // a division by zero. The length of the 1.4 row is written as the float sums that give the box's
  // edges, because the test compares it exactly.
  const Case cases[] = {
      {"0.5 is inverted", 0, 0.25f, 0.5f, 2},
      {"1 is inverted", 0, 0.5f, 1, 1},
      {"1.4 rounds to 1", 0.4f, 0.5f, (5.4f + 0.5f) - 4.5f, 1},
      {"1.5 rounds to the even 2", 0.5f, 0.5f, 1.5f, 0.5f},
      {"2.5 rounds to the even 2", 1.5f, 0.5f, 2.5f, 0.5f},
      {"3.5 rounds to the even 4", 2.5f, 0.5f, 3.5f, 0.25f},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto yard = YardWith(20, 20, test.margin, {{5, 5, 5 + test.width, 10}});
    yard->BuildGraph(0, 0, 1, 1);
    ExpectGraphInvariants(*yard);
    // The edge is free although it touches the grown box: a horizontal pair is blocked only when
    // it lies strictly between the bottom and the top.
    ASSERT_TRUE(Joined(*yard, 0, 1)) << "lower-left to lower-right";
    EXPECT_EQ(yard->distance[0][1], test.length);
    EXPECT_EQ(yard->desirability[0][1], test.desirability);
  }
}

// Start and goal as the pair under test, against the grown box 4..11 x 4..9.
TEST(BuildGraph, VisibilityAgainstOneBox) {
  struct Case {
    const char* name;
    uint16_t startX, startY, goalX, goalY;
    bool joined;
  };
  // A slanted pair is judged by the rectangle it spans, not by its segment: (0, 8) to (5, 20)
  // passes x = 4 at y = 17.6, well above the box, yet its rectangle 0..5 x 8..20 overlaps the box
  // and the pair is blocked. A vertical or horizontal pair is blocked only if it reaches from edge
  // to edge: at x = 6, ending at y = 9 blocks and ending at y = 8 does not.
  const Case cases[] = {
      {"slanted, segment above the box, rectangle into it", 0, 8, 5, 20, false},
      {"slanted, rectangle touching the corner from outside", 0, 0, 4, 4, true},
      {"slanted, rectangle touching the bottom edge from outside", 0, 2, 20, 4, true},
      {"slanted across the box", 0, 0, 15, 15, false},
      {"vertical through the box", 6, 0, 6, 20, false},
      {"vertical from the bottom edge to the top edge", 6, 4, 6, 9, false},
      {"vertical ending inside the box", 6, 0, 6, 8, true},
      {"vertical along the left edge", 4, 0, 4, 20, true},
      {"vertical along the right edge", 11, 0, 11, 20, true},
      {"horizontal through the box", 0, 6, 20, 6, false},
      {"horizontal ending inside the box", 0, 6, 8, 6, true},
      {"horizontal along the bottom edge", 0, 4, 20, 4, true},
      {"horizontal along the top edge", 0, 9, 20, 9, true},
      {"start and goal at one point", 3, 3, 3, 3, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto yard = YardWith(20, 20, 1, {{5, 5, 10, 8}});
    yard->BuildGraph(test.startX, test.startY, test.goalX, test.goalY);
    ExpectGraphInvariants(*yard);
    // Six nodes even where the goal lies on a corner, as with (4, 4): the start and the goal are
    // appended without the check for duplicates that corners go through.
    ASSERT_EQ(yard->nodeCount, 6);
    EXPECT_EQ(Joined(*yard, 4, 5), test.joined);
  }
}

TEST(BuildGraph, StartOnACornerIsJoinedAtLengthZero) {
  auto yard = YardWith(20, 20, 1, {{5, 5, 10, 8}});
  yard->BuildGraph(4, 4, 15, 15);
  ExpectGraphInvariants(*yard);
  // Node 0 is the corner and node 4 the start at the same place, both kept. Their distance of 0
  // has no inverse, so the desirability stays 0, and beta 0 must not lift it to 1 as it does for
  // the edge 0-1 of length 7.
  ASSERT_TRUE(Joined(*yard, 0, 4));
  EXPECT_EQ(yard->distance[0][4], 0);
  EXPECT_EQ(yard->desirability[0][4], 0);
  yard->ApplyBeta(0);
  EXPECT_EQ(yard->desirability[0][4], 0);
  EXPECT_EQ(yard->desirability[0][1], 1);
}

// Margin 2 grows (5, 5)-(10, 8) to 3..12 x 3..10; the start (4, 4) lies strictly inside.
TEST(BuildGraph, StartInsideAGrownBoxSeesOnlyAlongTheAxes) {
  struct Case {
    const char* name;
    uint16_t goalX, goalY;
  };
  // From (4, 4) the four corners are all slanted, and a rectangle that starts strictly inside the
  // box overlaps it, so they are blocked. The goal shares an axis with the start, and a pair that
  // begins at 4 does not cover the box from its edge at 3, so it stays joined and the degree is 1.
  const Case cases[] = {{"vertical goal", 4, 15}, {"horizontal goal", 15, 4}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto yard = YardWith(20, 20, 2, {{5, 5, 10, 8}});
    yard->BuildGraph(4, 4, test.goalX, test.goalY);
    ExpectGraphInvariants(*yard);
    ASSERT_EQ(yard->nodeCount, 6);
    EXPECT_EQ(yard->nodes[4]->degree, 1);
    EXPECT_TRUE(Joined(*yard, 4, 5));
  }
}

// ---------------------------------------------------------------------------------------------
// 3. The graph build against a direct reading of its rules

bool InsideForCorner(const tblock& k, float x, float y, bool upperCorner) {
  // The side edges do not count as inside; the top edge does, but just for an upper corner. With
  // grown boxes 1..5 x 1..7 and 3..9 x 3..7 the first one's corner (5, 7) is therefore dropped.
  if (!(k.outerX1 < x && x < k.outerX2)) return false;
  return upperCorner ? k.outerY1 < y && y <= k.outerY2 : k.outerY1 < y && y < k.outerY2;
}

bool BlocksPair(const tblock& b, const tNode& p, const tNode& q) {
  // Ordering the coordinates makes the answer the same whichever node comes first, so the caller
  // tests each pair once and marks both directions.
  const float xlo = std::min(p.x, q.x), xhi = std::max(p.x, q.x);
  const float ylo = std::min(p.y, q.y), yhi = std::max(p.y, q.y);
  // Strict comparisons: a rectangle that merely touches the box along an edge or at a corner does
  // not block the pair.
  if (p.x != q.x && p.y != q.y)
    return xhi > b.outerX1 && xlo < b.outerX2 && yhi > b.outerY1 && ylo < b.outerY2;
  // Here the ends are compared inclusively: a pair running exactly from the bottom edge to the top
  // edge already blocks, while one along a side edge fails the strict test of x.
  if (p.x == q.x && p.y != q.y)
    return b.outerX1 < p.x && p.x < b.outerX2 && ylo <= b.outerY1 && yhi >= b.outerY2;
  if (p.y == q.y && p.x != q.x)
    return b.outerY1 < p.y && p.y < b.outerY2 && xlo <= b.outerX1 && xhi >= b.outerX2;
  // Both nodes are at one point, so nothing can come between them, even inside a box.
  return false;
}

// Every step of the graph build as the rules state it, test by test, without shortcuts.
void ReferenceBuild(tYard& yard, uint16_t startX, uint16_t startY, uint16_t goalX, uint16_t goalY) {
  // Needs a yard without nodes: nodes are appended and degrees counted up from 0, so a second run
  // on the same yard would add to the first.
  if (yard.blockCount > 0) {
    for (auto& b : yard.blocks) {
      b->outerX1 = b->x1 - yard.robotMargin;
      b->outerY1 = b->y1 - yard.robotMargin;
      b->outerX2 = b->x2 + yard.robotMargin;
      b->outerY2 = b->y2 + yard.robotMargin;
    }
    // Starts only after the loop above has grown all boxes, because a corner is tested against the
    // later boxes as well as the earlier ones.
    for (size_t j = 0; j < yard.blocks.size(); ++j) {
      const tblock& own = *yard.blocks[j];
      const Point candidates[4] = {{own.outerX1, own.outerY1},
                                   {own.outerX2, own.outerY1},
                                   {own.outerX2, own.outerY2},
                                   {own.outerX1, own.outerY2}};
      // The four corners are judged before one of them is added, so a box's own corners cannot
      // rule each other out: with zero width and margin 0 the two lower ones coincide and both
      // become nodes.
      bool survives[4];
      for (int c = 0; c < 4; ++c) {
        const float x = candidates[c].x, y = candidates[c].y;
        bool inside = false;
        for (size_t k = 0; k < yard.blocks.size(); ++k)
          if (k != j && InsideForCorner(*yard.blocks[k], x, y, c >= 2)) inside = true;
        // A corner exactly on the border of the area stays, as 0 and the full size both pass.
        const bool outside = x < 0 || x > yard.sizeX || y < 0 || y > yard.sizeY;
        // Looks at the nodes added so far, not at the corners considered: a corner dropped earlier
        // leaves its place free for a later box.
        bool present = false;
        for (const auto& node : yard.nodes)
          if (node->x == x && node->y == y) present = true;
        survives[c] = !inside && !outside && !present;
      }
      for (int c = 0; c < 4; ++c)
        if (survives[c]) yard.AddNode(candidates[c].x, candidates[c].y);
    }
  }
  // The start and the goal skip the tests above and come last, so they are nodes n - 2 and n - 1
  // in every scene, even on a corner or within a grown box.
  yard.AddNode(startX, startY);
  yard.AddNode(goalX, goalY);
  const size_t n = yard.nodeCount;
  yard.pheromone.assign(n, std::vector<float>(n, 0));
  yard.distance.assign(n, std::vector<float>(n, 0));
  yard.desirability.assign(n, std::vector<float>(n, 0));
  for (size_t i = 0; i < n; ++i) {
    for (size_t k = i + 1; k < n; ++k) {
      bool blocked = false;
      for (const auto& b : yard.blocks)
        if (BlocksPair(*b, *yard.nodes[i], *yard.nodes[k])) blocked = true;
      if (blocked) continue;
      yard.pheromone[i][k] = 1;
      ++yard.nodes[i]->degree;
      yard.pheromone[k][i] = 1;
      ++yard.nodes[k]->degree;
    }
  }
  yard.neighbours.assign(n, {});
  for (size_t r = 0; r < n; ++r) {
    for (size_t c = 0; c < n; ++c) {
      if (!(yard.pheromone[r][c] > 0)) continue;
      // The differences, squares and root stay in double and are narrowed once. The result is
      // compared bit by bit with that of BuildGraph, so rounding earlier could change the last bit
      // and fail the test.
      const double dx = static_cast<double>(yard.nodes[r]->x) - yard.nodes[c]->x;
      const double dy = static_cast<double>(yard.nodes[r]->y) - yard.nodes[c]->y;
      const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
      yard.distance[r][c] = d;
      // A length of 0 takes neither branch and keeps the 0 from the assignment above.
      if (d > 1)
        yard.desirability[r][c] = static_cast<float>(1.0 / std::nearbyint(static_cast<double>(d)));
      else if (d > 0)
        yard.desirability[r][c] = static_cast<float>(1.0 / d);
      // Depends on the mark, not on the distance, so a node at the same place is listed too.
      yard.neighbours[r].push_back(static_cast<uint32_t>(c));
    }
  }
}

// Compares the bits rather than the values: 0 and -0 count as different, which == would accept,
// and a NaN matches an identical NaN. The column loop runs to the number of rows because the
// matrices are square.
void ExpectBitwiseEqual(const std::vector<std::vector<float>>& actual,
                        const std::vector<std::vector<float>>& expected, const char* name) {
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (size_t r = 0; r < expected.size(); ++r) {
    ASSERT_EQ(actual[r].size(), expected[r].size()) << name;
    for (size_t c = 0; c < expected.size(); ++c)
      ASSERT_EQ(std::bit_cast<uint32_t>(actual[r][c]), std::bit_cast<uint32_t>(expected[r][c]))
          << name << "[" << r << "][" << c << "]";
  }
}

// Nodes are compared place by place, so the same nodes in another order fail; the counts come
// first, before the actual nodes are indexed.
void ExpectSameGraph(const tYard& actual, const tYard& expected) {
  ASSERT_EQ(actual.nodeCount, expected.nodeCount);
  for (size_t i = 0; i < expected.nodes.size(); ++i) {
    const tNode &a = *actual.nodes[i], &e = *expected.nodes[i];
    ASSERT_EQ(std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(e.x)) << "node " << i;
    ASSERT_EQ(std::bit_cast<uint32_t>(a.y), std::bit_cast<uint32_t>(e.y)) << "node " << i;
    ASSERT_EQ(a.index, e.index) << "node " << i;
    ASSERT_EQ(a.degree, e.degree) << "node " << i;
  }
  for (size_t b = 0; b < expected.blocks.size(); ++b) {
    const tblock &a = *actual.blocks[b], &e = *expected.blocks[b];
    ASSERT_EQ(a.outerX1, e.outerX1) << "block " << b;
    ASSERT_EQ(a.outerY1, e.outerY1) << "block " << b;
    ASSERT_EQ(a.outerX2, e.outerX2) << "block " << b;
    ASSERT_EQ(a.outerY2, e.outerY2) << "block " << b;
  }
  ExpectBitwiseEqual(actual.pheromone, expected.pheromone, "pheromone");
  ExpectBitwiseEqual(actual.distance, expected.distance, "distance");
  ExpectBitwiseEqual(actual.desirability, expected.desirability, "desirability");
  ASSERT_EQ(actual.neighbours, expected.neighbours);
}

// Two yards are made from the one scene because each build writes its nodes and matrices into the
// yard it is given.
void ExpectBuildMatchesReference(const RandomScene& scene) {
  auto fast = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
  auto reference = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
  fast->BuildGraph(scene.startX, scene.startY, scene.goalX, scene.goalY);
  ReferenceBuild(*reference, scene.startX, scene.startY, scene.goalX, scene.goalY);
  ExpectSameGraph(*fast, *reference);
}

TEST(BuildGraphAgainstReference, HandWorkedScenesAgree) {
  // The second scene sends the pair straight up through both grown boxes, the third starts on the
  // corner (5, 5) that its boxes share, and the last has no obstacles at all.
  const RandomScene scenes[] = {
      {20, 20, 1, {{5, 5, 10, 8}}, 0, 0, 15, 15},
      {20, 20, 1, {{2, 2, 4, 6}, {4, 4, 8, 6}}, 4, 0, 4, 20},
      {20, 20, 1, {{2, 2, 4, 4}, {6, 2, 8, 4}}, 5, 5, 1, 1},
      {20, 20, 1, {}, 0, 0, 3, 4},
  };
  for (const RandomScene& scene : scenes) ExpectBuildMatchesReference(scene);
}

TEST(BuildGraphAgainstReference, RandomSmallScenesAgree) {
  SceneMaker maker(20240611);
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    ExpectBuildMatchesReference(maker.Make(12));
    // A failed ASSERT in the helper returns from the helper alone, so the loop has to stop itself;
    // otherwise one fault could be reported for scene after scene.
    if (HasFatalFailure()) return;
  }
}

TEST(BuildGraphAgainstReference, RandomCrowdedScenesAgree) {
  SceneMaker maker(7);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    const RandomScene scene = maker.Make(60);
    ExpectBuildMatchesReference(scene);
    // The helper keeps its yards to itself, so the graph is built once more for the check of its
    // invariants.
    auto built = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
    built->BuildGraph(scene.startX, scene.startY, scene.goalX, scene.goalY);
    ExpectGraphInvariants(*built);
    if (HasFatalFailure()) return;
  }
}

// Graphs of 256 nodes and more are swept on several threads.
TEST(BuildGraphAgainstReference, RandomLargeGraphsAgree) {
  SceneMaker maker(256);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    const RandomScene scene = maker.MakeSparse(60, 90);
    ExpectBuildMatchesReference(scene);
    // Agreement alone would also hold for small graphs; this makes sure the scene is large enough
    // for the threaded sweep. Without the start and the goal that takes 254 corners, so at least
    // 64 obstacles.
    ASSERT_GE(BuiltYard(scene, Visibility::kRectangle)->nodeCount, 256);
    if (HasFatalFailure()) return;
  }
}

}  // namespace

}  // namespace antpath
