// Tests of the editable graph. Sections:
//   1. Random edits of every kind on random scenes, the graph compared with a full build of the
//      edited scene after every edit, and the reported change replayed on the graph before.
//   2. Named edits with their optimum worked out by hand.

#include "search/graph_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "case_name.h"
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
  yard->graphEdges = edited.graphEdges;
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
  GraphEdges edges;
};

class RandomEdits : public testing::TestWithParam<RuleCase> {
 protected:
  // Edits each of `scenes` random scenes `editsEach` times, checking the graph, the change and
  // the optimum against a full build after every edit.
  void ExpectEveryEditLikeAFullBuild(uint32_t sceneSeed, uint32_t editSeed, int scenes,
                                     int editsEach) {
    SceneMaker scenesMade(sceneSeed);
    EditMaker edits(editSeed);
    for (int s = 0; s < scenes; ++s) {
      const RandomScene scene = scenesMade.Make(10);
      std::unique_ptr<tYard> yard = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
      yard->visibility = GetParam().rule;
      yard->graphEdges = GetParam().edges;
      EditableGraph graph(*yard, scene.startX, scene.startY, scene.goalX, scene.goalY);
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsFullBuild(graph)) << "scene " << s;
      for (int e = 0; e < editsEach; ++e) {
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
};

// 1 000 edits in all: 50 random scenes, 20 edits each.
TEST_P(RandomEdits, EveryEditGivesTheFullBuildsGraphAndOptimum) {
  ExpectEveryEditLikeAFullBuild(34, 3, 50, 20);
}

// 1 000 edits in all: 5 random scenes, 200 edits each, long enough for node slots and box ids
// to be handed out again many times.
TEST_P(RandomEdits, EveryEditOfALongSequenceGivesTheFullBuildsGraphAndOptimum) {
  ExpectEveryEditLikeAFullBuild(36, 5, 5, 200);
}

// Larger scenes off the lattice, where the exact rule's sign tests round: 240 edits.
TEST_P(RandomEdits, EveryEditOffTheLatticeGivesTheFullBuildsGraphAndOptimum) {
  SceneMaker scenes(35);
  EditMaker edits(4);
  for (int s = 0; s < 6; ++s) {
    const RandomScene scene = scenes.MakeSparse(40, 30);
    std::unique_ptr<tYard> yard = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
    yard->visibility = GetParam().rule;
    yard->graphEdges = GetParam().edges;
    EditableGraph graph(*yard, scene.startX, scene.startY, scene.goalX, scene.goalY);
    for (int e = 0; e < 40; ++e) {
      edits.Edit(graph);
      ASSERT_NO_FATAL_FAILURE(ExpectSameAsFullBuild(graph)) << "scene " << s << " edit " << e;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RandomEdits,
    testing::Values(RuleCase{"rectangle", Visibility::kRectangle, GraphEdges::kAll},
                    RuleCase{"exact", Visibility::kExact, GraphEdges::kAll},
                    RuleCase{"exact_tangent_edges", Visibility::kExact, GraphEdges::kTangent}),
    [](const auto& info) { return std::string(info.param.name); });

// 2. Named edits.

struct SceneSpec {
  uint16_t size;
  float margin;
  std::vector<Obstacle> boxes;
  uint16_t startX, startY, goalX, goalY;
};

enum class EditKind { kAdd, kRemove, kMove, kMoveStart, kMoveGoal };

struct OneEdit {
  EditKind kind;
  size_t box = 0;         // the obstacle removed or moved
  Obstacle to{};          // the obstacle added, or the moved one's new place
  uint16_t x = 0, y = 0;  // the moved end's new place
};

GraphChange Apply(const OneEdit& edit, EditableGraph& graph) {
  switch (edit.kind) {
    case EditKind::kAdd:
      return graph.AddBox(edit.to.x1, edit.to.y1, edit.to.x2, edit.to.y2);
    case EditKind::kRemove:
      return graph.RemoveBox(edit.box);
    case EditKind::kMove:
      return graph.MoveBox(edit.box, edit.to.x1, edit.to.y1, edit.to.x2, edit.to.y2);
    case EditKind::kMoveStart:
      return graph.MoveStart(edit.x, edit.y);
    default:
      return graph.MoveGoal(edit.x, edit.y);
  }
}

struct NamedEdit {
  const char* name;
  Visibility rule;
  SceneSpec scene;
  OneEdit edit;
  std::vector<Point> nodesAfter;       // checked when given
  std::optional<double> optimumAfter;  // none: no walk reaches the goal
};

// A walk's length as the graph sums it: each leg rounded to a 32-bit length, summed in double.
double Walk(std::initializer_list<double> legs) {
  double length = 0;
  for (const double leg : legs) length += static_cast<float>(leg);
  return length;
}

// Walls across a 20 x 20 area at x 9 to 11 but for a passage from y 8 to 12, 3 units wide once
// grown by 0.5; the start and the goal face each other through it, 20 apart.
const SceneSpec kPassage{20, 0.5f, {{9, 0, 11, 8}, {9, 12, 11, 20}}, 0, 10, 20, 10};
const SceneSpec kPassageClosed{20, 0.5f, {{9, 0, 11, 8}, {9, 12, 11, 20}, {9, 8, 11, 12}}, 0, 10,
                               20, 10};
const OneEdit kClosePassage{EditKind::kAdd, 0, {9, 8, 11, 12}};
// A box whose upper right corner, grown by 0.5, lies inside the second box grown.
const SceneSpec kOverlapping{10, 0.5f, {{2, 2, 4, 4}, {3, 3, 6, 6}}, 0, 0, 10, 10};
// From (0, 0) round the first box grown, at its corner (4.5, 1.5), to (10, 10).
const double kRoundTheFirstBox = Walk({std::hypot(4.5, 1.5), std::hypot(5.5, 8.5)});
// The box (2, 2) to (4, 4) grown by 1, the start to be moved onto its lower left corner (1, 1).
const SceneSpec kOneBox{10, 1, {{2, 2, 4, 4}}, 0, 0, 10, 10};
const std::vector<Point> kOneBoxStartOnCorner{{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}, {10, 10}};
// From (1, 1) round that box to (10, 10): 4 along its lower edge, then straight on from (5, 1).
const double kRoundTheBox = Walk({4, std::hypot(5, 9)});
// A box to be put on the top edge of this one, with margin 0.
const SceneSpec kBase{10, 0, {{1, 0, 5, 4}}, 0, 9, 9, 9};
const OneEdit kOnTop{EditKind::kAdd, 0, {2, 2, 3, 4}};
const SceneSpec kBoxBeforeTheGoal{10, 0.5f, {{4, 4, 6, 6}}, 0, 0, 9, 9};

const NamedEdit kNamedEdits[] = {
    {"a box in the only passage leaves no walk",
     Visibility::kRectangle,
     kPassage,
     kClosePassage,
     {},
     std::nullopt},
    {"a box in the only passage leaves no walk, exactly",
     Visibility::kExact,
     kPassage,
     kClosePassage,
     {},
     std::nullopt},
    {"the passage opened again",
     Visibility::kExact,
     kPassageClosed,
     {EditKind::kRemove, 2},
     {},
     20},
    {"a box taken out frees the corner it held",
     Visibility::kRectangle,
     kOverlapping,
     {EditKind::kRemove, 1},
     {{1.5, 1.5}, {4.5, 1.5}, {4.5, 4.5}, {1.5, 4.5}, {0, 0}, {10, 10}},
     kRoundTheFirstBox},
    {"a box moved off frees the corner it held",
     Visibility::kExact,
     kOverlapping,
     {EditKind::kMove, 1, {7, 1, 8, 2}},
     {{1.5, 1.5},
      {4.5, 1.5},
      {4.5, 4.5},
      {1.5, 4.5},
      {6.5, 0.5},
      {8.5, 0.5},
      {8.5, 2.5},
      {6.5, 2.5},
      {0, 0},
      {10, 10}},
     kRoundTheFirstBox},
    {"the start moved onto a corner",
     Visibility::kRectangle,
     kOneBox,
     {EditKind::kMoveStart, 0, {}, 1, 1},
     kOneBoxStartOnCorner,
     kRoundTheBox},
    {"the start moved onto a corner, exactly",
     Visibility::kExact,
     kOneBox,
     {EditKind::kMoveStart, 0, {}, 1, 1},
     kOneBoxStartOnCorner,
     kRoundTheBox},
    // The rectangle rule's top edge holds the new box's upper corners; under the exact rule
    // the boxes touch and the corners stay.
    {"a box put on another's top edge",
     Visibility::kRectangle,
     kBase,
     kOnTop,
     {{1, 0}, {5, 0}, {5, 4}, {1, 4}, {0, 9}, {9, 9}},
     9},
    {"a box put on another's top edge, exactly",
     Visibility::kExact,
     kBase,
     kOnTop,
     {{1, 0}, {5, 0}, {5, 4}, {1, 4}, {3, 4}, {2, 4}, {0, 9}, {9, 9}},
     9},
    {"the goal moved behind a box",
     Visibility::kExact,
     kBoxBeforeTheGoal,
     {EditKind::kMoveGoal, 0, {}, 7, 7},
     {{3.5, 3.5}, {6.5, 3.5}, {6.5, 6.5}, {3.5, 6.5}, {0, 0}, {7, 7}},
     Walk({std::hypot(6.5, 3.5), std::hypot(0.5, 3.5)})},
};

class NamedEdits : public testing::TestWithParam<NamedEdit> {};

TEST_P(NamedEdits, GiveTheGraphAndOptimumWorkedOut) {
  const NamedEdit& c = GetParam();
  std::unique_ptr<tYard> yard = YardWith(c.scene.size, c.scene.size, c.scene.margin, c.scene.boxes);
  yard->visibility = c.rule;
  EditableGraph graph(*yard, c.scene.startX, c.scene.startY, c.scene.goalX, c.scene.goalY);
  const Edges before = EdgesOf(graph.Yard());
  const uint32_t nodesBefore = graph.Yard().nodeCount;
  const GraphChange change = Apply(c.edit, graph);
  ASSERT_NO_FATAL_FAILURE(ExpectSameAsFullBuild(graph));
  ASSERT_NO_FATAL_FAILURE(ExpectChangeLeadsFrom(before, nodesBefore, change, graph.Yard()));
  if (!c.nodesAfter.empty()) ExpectNodesAt(graph.Yard(), c.nodesAfter);
  if (c.optimumAfter) {
    ASSERT_TRUE(change.optimum);
    EXPECT_DOUBLE_EQ(*change.optimum, *c.optimumAfter);
  } else {
    EXPECT_EQ(change.optimum, std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NamedEdits, testing::ValuesIn(kNamedEdits), ByCaseName());

// The corner a box taken out freed is the one node added, between the nodes that stay; the
// three corners of the box taken out leave.
TEST(GraphChange, NumbersTheFreedCornerAmongTheNodesThatStay) {
  std::unique_ptr<tYard> yard = YardWith(10, 10, 0.5f, kOverlapping.boxes);
  EditableGraph graph(*yard, 0, 0, 10, 10);
  ASSERT_EQ(graph.Yard().nodeCount, 8u);
  const GraphChange change = graph.RemoveBox(1);
  const uint32_t gone = GraphChange::kGone;
  EXPECT_EQ(change.oldToNew, (std::vector<uint32_t>{0, 1, 3, gone, gone, gone, 4, 5}));
  EXPECT_EQ(change.removedNodes, (std::vector<uint32_t>{3, 4, 5}));
  EXPECT_EQ(change.addedNodes, (std::vector<uint32_t>{2}));
}

}  // namespace

}  // namespace antpath
