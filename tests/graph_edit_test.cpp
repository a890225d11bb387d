// Tests of the editable graph. Sections:
//   1. Random edits of every kind on random scenes, the graph compared with a full build of the
//      edited scene after every edit, and the reported change replayed on the graph before.
//   2. Named edits with their optimum worked out by hand.

#include "search/graph_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "random_scenes.h"
#include "search/shortest_path.h"
#include "search/yard.h"

namespace antpath {

namespace {

// The scene the editable graph holds, built again from scratch with its matrices.
std::unique_ptr<tYard> FullBuild(const EditableGraph& graph) {
  const tYard& edited = graph.Yard();
  auto yard = std::make_unique<tYard>(static_cast<uint16_t>(edited.sizeX),
                                      static_cast<uint16_t>(edited.sizeY));
  yard->robotMargin = edited.robotMargin;
  yard->visibility = edited.visibility;
  for (const auto& block : edited.blocks)
    yard->AddBlock(block->x1, block->y1, block->x2, block->y2);
  yard->BuildGraph(graph.StartX(), graph.StartY(), graph.GoalX(), graph.GoalY());
  return yard;
}

void ExpectSameAsFullBuild(const EditableGraph& graph) {
  const tYard& edited = graph.Yard();
  const std::unique_ptr<tYard> full = FullBuild(graph);
  ASSERT_EQ(edited.blockCount, full->blockCount);
  for (size_t b = 0; b < full->blocks.size(); ++b) {
    EXPECT_EQ(edited.blocks[b]->outerX1, full->blocks[b]->outerX1) << "box " << b;
    EXPECT_EQ(edited.blocks[b]->outerY2, full->blocks[b]->outerY2) << "box " << b;
  }
  ASSERT_EQ(edited.nodeCount, full->nodeCount);
  ASSERT_EQ(edited.nodes.size(), full->nodes.size());
  ASSERT_EQ(edited.neighbours.size(), full->neighbours.size());
  for (size_t r = 0; r < full->nodes.size(); ++r) {
    const tNode& node = *edited.nodes[r];
    ASSERT_EQ(node.x, full->nodes[r]->x) << "node " << r;
    ASSERT_EQ(node.y, full->nodes[r]->y) << "node " << r;
    EXPECT_EQ(node.index, r);
    EXPECT_EQ(node.degree, full->nodes[r]->degree) << "node " << r;
    ASSERT_EQ(edited.neighbours[r], full->neighbours[r]) << "node " << r;
    for (const uint32_t c : edited.neighbours[r]) {
      const float length = EdgeLength(node, *edited.nodes[c]);
      EXPECT_EQ(length, full->distance[r][c]);
      EXPECT_EQ(Desirability(length), full->desirability[r][c]);
    }
  }
  EXPECT_EQ(graph.Optimum(), ShortestStartGoalDistance(*full));
}

using Edges = std::set<NodePair>;

Edges EdgesOf(const tYard& yard) {
  Edges edges;
  for (uint32_t r = 0; r < yard.neighbours.size(); ++r)
    for (const uint32_t c : yard.neighbours[r])
      if (r < c) edges.emplace(r, c);
  return edges;
}

// The graph before an edit, renumbered by the change, without its removed edges and with its
// added ones, is the graph after it; the removed and added nodes are those without a number
// before or after.
void ExpectChangeLeadsFrom(const Edges& before, uint32_t nodesBefore, const GraphChange& change,
                           const tYard& after) {
  ASSERT_EQ(change.oldToNew.size(), nodesBefore);
  std::vector<uint32_t> gone, kept;
  for (uint32_t old = 0; old < nodesBefore; ++old)
    (change.oldToNew[old] == GraphChange::kGone ? gone : kept).push_back(change.oldToNew[old]);
  EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
  EXPECT_EQ(change.removedNodes.size(), gone.size());
  EXPECT_EQ(change.addedNodes.size() + kept.size(), after.nodeCount);
  EXPECT_EQ(change.oldToNew[nodesBefore - 2], after.nodeCount - 2);
  EXPECT_EQ(change.oldToNew[nodesBefore - 1], after.nodeCount - 1);
  Edges expected;
  const Edges removed(change.removedEdges.begin(), change.removedEdges.end());
  EXPECT_EQ(removed.size(), change.removedEdges.size());
  for (const NodePair& edge : removed) EXPECT_TRUE(before.count(edge)) << "removed twice";
  for (const NodePair& edge : before) {
    if (removed.count(edge)) continue;
    const uint32_t a = change.oldToNew[edge.first], b = change.oldToNew[edge.second];
    ASSERT_NE(a, GraphChange::kGone) << "an edge of a removed node stays";
    ASSERT_NE(b, GraphChange::kGone) << "an edge of a removed node stays";
    expected.emplace(a, b);
  }
  for (const NodePair& edge : change.addedEdges) EXPECT_TRUE(expected.insert(edge).second);
  EXPECT_EQ(expected, EdgesOf(after));
}

// Random edits on a lattice of half units mostly, so that boxes touch, overlap, share edges and
// corners, and the ends fall on corners.
class EditMaker {
 public:
  explicit EditMaker(uint32_t seed) : generator(seed) {}

  int Whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(generator); }
  float Coordinate(float lo, float hi) {
    if (Whole(0, 4) == 0) return std::uniform_real_distribution<float>(lo, hi)(generator);
    return Whole(static_cast<int>(2 * lo), static_cast<int>(2 * hi)) * 0.5f;
  }
  Obstacle Box(const tYard& yard) {
    const float x = Coordinate(-1, yard.sizeX), y = Coordinate(-1, yard.sizeY);
    const float w = Whole(0, 6) == 0 ? 0 : Coordinate(0, 5);
    const float h = Whole(0, 6) == 0 ? 0 : Coordinate(0, 5);
    return {x, y, x + w, y + h};
  }

  // One edit of a kind drawn at random; a scene keeps between 0 and 14 obstacles.
  GraphChange Edit(EditableGraph& graph) {
    const tYard& yard = graph.Yard();
    const int boxes = static_cast<int>(graph.BoxCount());
    const int kind = boxes == 0 ? 0 : boxes >= 14 ? Whole(1, 4) : Whole(0, 4);
    const auto end = [&](float size) {
      return static_cast<uint16_t>(Whole(0, static_cast<int>(size)));
    };
    switch (kind) {
      case 0: {
        const Obstacle box = Box(yard);
        return graph.AddBox(box.x1, box.y1, box.x2, box.y2);
      }
      case 1:
        return graph.RemoveBox(static_cast<size_t>(Whole(0, boxes - 1)));
      case 2: {
        const Obstacle box = Box(yard);
        return graph.MoveBox(static_cast<size_t>(Whole(0, boxes - 1)), box.x1, box.y1, box.x2,
                             box.y2);
      }
      case 3:
        return graph.MoveStart(end(yard.sizeX), end(yard.sizeY));
      default:
        return graph.MoveGoal(end(yard.sizeX), end(yard.sizeY));
    }
  }

 private:
  std::mt19937 generator;
};

struct RuleCase {
  const char* name;
  Visibility rule;
};

class RandomEdits : public testing::TestWithParam<RuleCase> {};

// 1 000 edits in all: 50 random scenes, 20 edits each.
TEST_P(RandomEdits, EveryEditGivesTheFullBuildsGraphAndOptimum) {
  SceneMaker scenes(34);
  EditMaker edits(3);
  for (int s = 0; s < 50; ++s) {
    const RandomScene scene = scenes.Make(10);
    std::unique_ptr<tYard> yard = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
    yard->visibility = GetParam().rule;
    EditableGraph graph(*yard, scene.startX, scene.startY, scene.goalX, scene.goalY);
    ASSERT_NO_FATAL_FAILURE(ExpectSameAsFullBuild(graph)) << "scene " << s;
    for (int e = 0; e < 20; ++e) {
      const Edges before = EdgesOf(graph.Yard());
      const uint32_t nodesBefore = graph.Yard().nodeCount;
      const GraphChange change = edits.Edit(graph);
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsFullBuild(graph)) << "scene " << s << " edit " << e;
      ASSERT_NO_FATAL_FAILURE(ExpectChangeLeadsFrom(before, nodesBefore, change, graph.Yard()))
          << "scene " << s << " edit " << e;
      EXPECT_EQ(change.optimum, graph.Optimum());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, RandomEdits,
                         testing::Values(RuleCase{"rectangle", Visibility::kRectangle},
                                         RuleCase{"exact", Visibility::kExact}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace antpath
