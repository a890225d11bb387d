// The graph of tangent edges (GraphEdges::kTangent) against the whole exact graph. Sections:
//   1. A hand-worked pair of boxes: the edge that passes between them goes, a tangent stays.
//   2. Random scenes: the same nodes, a part of the edges, every start and goal edge, and a
//      shortest walk as long as the whole graph's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "random_scenes.h"
#include "search/shortest_path.h"
#include "search/yard.h"

namespace antpath {
namespace {

std::unique_ptr<tYard> TangentYard(const RandomScene& scene) {
  auto yard = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
  yard->visibility = Visibility::kExact;
  yard->graphEdges = GraphEdges::kTangent;
  yard->BuildGraph(scene.startX, scene.startY, scene.goalX, scene.goalY);
  return yard;
}

bool Joined(const tYard& yard, uint32_t a, uint32_t b) {
  const std::vector<uint32_t>& around = yard.neighbours[a];
  return std::binary_search(around.begin(), around.end(), b);
}

size_t EdgeCount(const tYard& yard) {
  size_t ends = 0;
  for (const auto& around : yard.neighbours) ends += around.size();
  return ends / 2;
}

// ---------------------------------------------------------------------------------------------
// 1. Grown boxes 2..4 and 6..8 on both axes. From the upper-right corner (4, 4) of the first to
//    the lower-left (6, 6) of the second the segment is free, but its line runs on into both
//    boxes: a walk through it would be shorter cutting the corners, so it goes. From the
//    upper-left (2, 4) to the lower-left (6, 6) of the second it runs on into the second box
//    only, and goes too. From the upper-left (2, 4) to the upper-left (6, 8) the line touches
//    each box at its corner only.

TEST(TangentGraph, KeepsTheTangentAndDropsTheLineBetweenTheBoxes) {
  const RandomScene scene{10, 10, 0.5f, {{2.5f, 2.5f, 3.5f, 3.5f}, {6.5f, 6.5f, 7.5f, 7.5f}},
                          0,  9,  9,    0};
  const auto whole = BuiltYard(scene, Visibility::kExact);
  const auto tangent = TangentYard(scene);
  ExpectNodesAt(*tangent,
                {{2, 2}, {4, 2}, {4, 4}, {2, 4}, {6, 6}, {8, 6}, {8, 8}, {6, 8}, {0, 9}, {9, 0}});
  constexpr uint32_t kUpperRightA = 2, kUpperLeftA = 3, kLowerLeftB = 4, kUpperLeftB = 7;
  EXPECT_TRUE(Joined(*whole, kUpperRightA, kLowerLeftB));
  EXPECT_FALSE(Joined(*tangent, kUpperRightA, kLowerLeftB));
  EXPECT_FALSE(Joined(*tangent, kLowerLeftB, kUpperRightA));
  EXPECT_TRUE(Joined(*whole, kUpperLeftA, kLowerLeftB));
  EXPECT_FALSE(Joined(*tangent, kUpperLeftA, kLowerLeftB));
  EXPECT_TRUE(Joined(*tangent, kUpperLeftA, kUpperLeftB));
  for (uint32_t r = 0; r < tangent->nodeCount; ++r)
    EXPECT_EQ(tangent->nodes[r]->degree, tangent->neighbours[r].size()) << "node " << r;
}

// ---------------------------------------------------------------------------------------------
// 2. Random scenes, crowded ones on a lattice and sparse large ones.

void ExpectTangentPartOfWhole(const RandomScene& scene) {
  const auto whole = BuiltYard(scene, Visibility::kExact);
  const auto tangent = TangentYard(scene);
  ASSERT_EQ(tangent->nodeCount, whole->nodeCount);
  const uint32_t n = whole->nodeCount;
  for (uint32_t r = 0; r < n; ++r) {
    SCOPED_TRACE(testing::Message() << "node " << r);
    const std::vector<uint32_t>& kept = tangent->neighbours[r];
    const std::vector<uint32_t>& all = whole->neighbours[r];
    EXPECT_TRUE(std::includes(all.begin(), all.end(), kept.begin(), kept.end()));
    for (const uint32_t c : kept) EXPECT_TRUE(Joined(*tangent, c, r)) << "to " << c;
    if (r + 2 >= n) {
      EXPECT_EQ(kept, all) << "the start's and the goal's edges";
    }
  }
  const std::optional<double> shortest = ShortestStartGoalDistance(*whole);
  const std::optional<double> viaTangents = ShortestStartGoalDistance(*tangent);
  ASSERT_EQ(viaTangents.has_value(), shortest.has_value());
  // Two walks of one real length may differ by the rounding of their edges' 32-bit lengths.
  if (shortest) {
    EXPECT_NEAR(*viaTangents, *shortest, 0x1p-22 * std::max(1.0, *shortest));
  }
}

TEST(TangentGraph, RandomCrowdedScenesKeepTheShortestWalk) {
  SceneMaker maker(20260105);
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    ExpectTangentPartOfWhole(maker.Make(12));
  }
}

TEST(TangentGraph, RandomSparseScenesKeepTheShortestWalkWithFewerEdges) {
  SceneMaker maker(7);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(testing::Message() << "scene " << i);
    const RandomScene scene = maker.MakeSparse(200, 300);
    ExpectTangentPartOfWhole(scene);
    EXPECT_LT(EdgeCount(*TangentYard(scene)), EdgeCount(*BuiltYard(scene, Visibility::kExact)));
  }
}

}  // namespace
}  // namespace antpath
