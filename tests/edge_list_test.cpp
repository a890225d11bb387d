/*
 * Checks the flat edge list of a graph against slower or independent ways of getting the same
 * edges. Lists measured from node positions are compared with those of a graph built with
 * matrices, lists updated through a run of edits with ones measured anew, and slot lookups with a
 * linear scan. The edges of node n occupy the slots from First(n) up to First(n + 1), and the
 * comparisons walk that layout. Random scenes come from fixed seeds, and floats are compared for
 * equality, without tolerance.
 */
#include "search/edge_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "random_scenes.h"
#include "search/graph_change.h"
#include "search/graph_edit.h"
#include "search/yard.h"

namespace antpath {

namespace {

// A study's graph is built without distance matrices and its edges measured from their nodes;
// the ants must walk exactly the edges of the graph built whole and raised to beta.
TEST(EdgeList, MeasuredEdgesAreThoseOfTheGraphBuiltWhole) {
  SceneMaker maker(515);
  const float betas[] = {0, 1, 2, 3.5f};
  for (int i = 0; i < 120; ++i) {
    const RandomScene scene = maker.Make(i % 3 == 0 ? 40 : 12);
    // The rule follows i % 2 and beta i % 4, so here the rectangle rule meets betas 0 and 2 and
    // the exact rule 1 and 3.5.
    const Visibility visibility = i % 2 == 0 ? Visibility::kRectangle : Visibility::kExact;
    const float beta = betas[i % 4];
    SCOPED_TRACE(testing::Message() << "scene " << i << ", beta " << beta);
    const std::unique_ptr<tYard> whole = BuiltYard(scene, visibility);
    whole->ApplyBeta(beta);
    auto sparse = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
    sparse->visibility = visibility;
    BuildGraphWithoutMatrices(*sparse, scene.startX, scene.startY, scene.goalX, scene.goalY);
    EXPECT_TRUE(sparse->pheromone.empty());
    EXPECT_TRUE(sparse->distance.empty());
    EXPECT_TRUE(sparse->desirability.empty());
    // Asserted before the loops below, which use the node count of one yard to index the nodes of
    // the other.
    ASSERT_EQ(sparse->neighbours, whole->neighbours);
    for (uint32_t n = 0; n < whole->nodeCount; ++n)
      ASSERT_EQ(sparse->nodes[n]->degree, whole->nodes[n]->degree) << "node " << n;

    const auto expected = EdgeList::Of(*whole);
    // The pheromone comes out as one value per slot, and on a newly built graph each is the
    // starting amount.
    EXPECT_EQ(expected->PheromoneOf(*whole),
              std::vector<float>(expected->SlotCount(), kBuiltPheromone));
    const auto measured = EdgeList::Measured(*sparse, beta);
    ASSERT_EQ(measured->SlotCount(), expected->SlotCount());
    EXPECT_EQ(measured->MaxDegree(), expected->MaxDegree());
    // Runs one past the last node, since that entry ends the last row: rows of 2, 0 and 3 edges
    // give First values 0, 2, 2, 5.
    for (uint32_t n = 0; n <= whole->nodeCount; ++n)
      ASSERT_EQ(measured->First(n), expected->First(n)) << "node " << n;
    for (uint32_t slot = 0; slot < expected->SlotCount(); ++slot) {
      ASSERT_EQ(measured->To(slot), expected->To(slot)) << "slot " << slot;
      ASSERT_EQ(measured->Desirability(slot), expected->Desirability(slot)) << "slot " << slot;
      ASSERT_EQ(measured->StepLength(slot), expected->StepLength(slot)) << "slot " << slot;
    }
  }
}

// Counts are asserted before the loops, so that no node or slot is read that one list lacks. A
// fatal failure leaves only this function, so the caller has to check for it.
void ExpectSameList(const EdgeList& list, const EdgeList& expected) {
  ASSERT_EQ(list.NodeCount(), expected.NodeCount());
  ASSERT_EQ(list.SlotCount(), expected.SlotCount());
  EXPECT_EQ(list.MaxDegree(), expected.MaxDegree());
  for (uint32_t n = 0; n <= expected.NodeCount(); ++n)
    ASSERT_EQ(list.First(n), expected.First(n)) << "node " << n;
  for (uint32_t slot = 0; slot < expected.SlotCount(); ++slot) {
    ASSERT_EQ(list.To(slot), expected.To(slot)) << "slot " << slot;
    ASSERT_EQ(list.Desirability(slot), expected.Desirability(slot)) << "slot " << slot;
    ASSERT_EQ(list.StepLength(slot), expected.StepLength(slot)) << "slot " << slot;
  }
}

// The list of an edited graph, made from the list before the edit, is the one measured afresh:
// edits of every kind on random scenes under both rules, the edges of most nodes taken over and
// renumbered, those of the nodes the edit reached measured.
TEST(EdgeList, TheListOfAnEditedGraphIsTheOneMeasuredAfresh) {
  SceneMaker maker(616);
  std::mt19937 draws(61);
  const auto whole = [&draws](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(draws);
  };
  // Draws multiples of a half from 0 to size: a size of 4 draws 0 to 8 and halves it. Edges thus
  // often coincide, and a box placed near the border can reach past the area.
  const auto coordinate = [&whole](float size) {
    return whole(0, static_cast<int>(2 * size)) * 0.5f;
  };
  const float betas[] = {1, 2, 3.5f};
  for (int i = 0; i < 40; ++i) {
    const RandomScene scene = maker.Make(10);
    // Periods of 3 for beta and 2 for the rule pair each beta with both rules over six scenes.
    const float beta = betas[i % 3];
    SCOPED_TRACE(testing::Message() << "scene " << i << ", beta " << beta);
    auto yard = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
    yard->visibility = i % 2 == 0 ? Visibility::kRectangle : Visibility::kExact;
    EditableGraph graph(*yard, scene.startX, scene.startY, scene.goalX, scene.goalY);
    std::shared_ptr<const EdgeList> list = EdgeList::Measured(graph.Yard(), beta);
    // Each edit starts from the list the previous one produced, so an error in one update would
    // carry into the next.
    for (int e = 0; e < 25; ++e) {
      SCOPED_TRACE(testing::Message() << "edit " << e);
      const tYard& now = graph.Yard();
      const float x = coordinate(now.sizeX), y = coordinate(now.sizeY);
      const float w = coordinate(4), h = coordinate(4);
      const int boxes = static_cast<int>(graph.BoxCount());
      // Start and goal take whole coordinates, unlike the boxes, which may lie on halves.
      const auto end = [&whole](float size) {
        return static_cast<uint16_t>(whole(0, static_cast<int>(size)));
      };
      GraphChange change;
      // With no box left the edit must be an addition: the other box edits would draw an index
      // from 0 to -1, which the distribution does not allow.
      switch (boxes == 0 ? 0 : whole(0, 4)) {
        case 0:
          change = graph.AddBox(x, y, x + w, y + h);
          break;
        case 1:
          change = graph.RemoveBox(static_cast<size_t>(whole(0, boxes - 1)));
          break;
        case 2:
          change = graph.MoveBox(static_cast<size_t>(whole(0, boxes - 1)), x, y, x + w, y + h);
          break;
        case 3:
          change = graph.MoveStart(end(now.sizeX), end(now.sizeY));
          break;
        default:
          change = graph.MoveGoal(end(now.sizeX), end(now.sizeY));
      }
      // The old list is read in full before the assignment lets go of it, and graph.Yard() is
      // asked again because the list must describe the graph after the edit.
      list = EdgeList::Edited(*list, change, graph.Yard(), beta);
      ASSERT_NO_FATAL_FAILURE(ExpectSameList(*list, *EdgeList::Measured(graph.Yard(), beta)));
    }
  }
}

// Every pair of nodes, joined or not, on graphs of both rules: rows of every length from none
// to dozens, the first and the last neighbour, a node below, between and above them.
TEST(EdgeList, TheSlotOfAPairIsWhereAPlainScanOfTheRowFindsIt) {
  SceneMaker maker(77);
  int joined = 0;
  for (int i = 0; i < 24; ++i) {
    const RandomScene scene = i % 2 == 0 ? maker.MakeSparse(50, 30) : maker.Make(8);
    // The scene maker alternates with i % 2 and the rule with i % 4, so every four scenes give
    // each maker both rules.
    const std::unique_ptr<tYard> yard =
        BuiltYard(scene, i % 4 < 2 ? Visibility::kRectangle : Visibility::kExact);
    const auto edges = EdgeList::Of(*yard);
    for (uint32_t a = 0; a < yard->nodeCount; ++a)
      for (uint32_t b = 0; b < yard->nodeCount; ++b) {
        // Stays kNoSlot when the scan finds no edge, which is also what SlotOf must answer for an
        // unjoined pair.
        uint32_t expected = EdgeList::kNoSlot;
        for (uint32_t slot = edges->First(a); slot < edges->First(a + 1u); ++slot)
          if (edges->To(slot) == b) expected = slot;
        ASSERT_EQ(edges->SlotOf(a, b), expected) << "scene " << i << ", " << a << " to " << b;
        joined += expected != EdgeList::kNoSlot ? 1 : 0;
      }
  }
  // Keeps the test from passing on graphs with hardly any edges, where nearly every answer would
  // be kNoSlot.
  EXPECT_GT(joined, 1000);
}

}  // namespace

}  // namespace antpath
