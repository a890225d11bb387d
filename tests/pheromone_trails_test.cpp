/*
 * Checks how pheromone values on a small hand-made graph change as trails evaporate, are laid,
 * bounded and restarted. Each test builds a GraphTrails, which holds the graph, its edges and the
 * weights, and takes from it a PheromoneTrails for one variant and strategy. The expected values
 * are worked out by hand from R = 15 and the walk S - a - c - G. Edges are looked up by their end
 * nodes, or all slots are visited. The last test mixes the operations at random and compares each
 * kept weight with one computed anew.
 */
#include "search/pheromone_trails.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "hand_graph.h"
#include "search/edge_list.h"
#include "search/yard.h"

namespace antpath {

namespace {

// a (0, 8), b (6, 0), c (3, 4) between the start S (0, 0) and the goal G (6, 8), 10 apart, so
// R = 15. The walk S - a - c - G has four nodes.
constexpr uint32_t kA = 0, kB = 1, kC = 2, kS = 3, kG = 4;

// S and G share no edge, and b is joined only to those two, so the edges at b stay untouched when
// kWalk is laid and serve as the comparison.
std::unique_ptr<tYard> Graph() {
  return HandGraph({{0, 8}, {6, 0}, {3, 4}, {0, 0}, {6, 8}},
                   {{kS, kA}, {kA, kG}, {kS, kB}, {kB, kG}, {kS, kC}, {kC, kG}, {kA, kC}});
}

// Its edges measure 8 + 5 + 5 = 18, but the tests hand Lay and Amount lengths of their own, such
// as 30, chosen for round results.
const std::vector<uint32_t> kWalk = {kS, kA, kC, kG};

/// The graph, its edges and their weights with alpha 2, the desirability 1 / length.
struct GraphTrails {
  PheromoneTrails Trails(const ColonyVariant& variant, uint8_t strategy) const {
    return PheromoneTrails(*graph, edges, edges.PheromoneOf(*graph), weights, variant, strategy);
  }

  // The members are initialised in this order and each depends on those before it: the list reads
  // the graph, `edges` refers into the list, and the weights use both.
  std::unique_ptr<tYard> graph = Graph();
  std::shared_ptr<const EdgeList> list = EdgeList::Of(*graph);
  const EdgeList& edges = *list;
  TransitionWeights weights{*graph, edges, Heuristic::kEdge, 2, 1};
};

/// The value of every edge after CopyInto, in the yard's matrix.
std::vector<std::vector<float>> Copied(const PheromoneTrails& trails, const tYard& graph) {
  tYard copy(100, 100);
  copy.nodeCount = graph.nodeCount;
  // Starting from the graph's own matrix leaves entries that CopyInto does not write equal to the
  // graph's, so whole matrices can be compared.
  copy.pheromone = graph.pheromone;
  trails.CopyInto(copy);
  return copy.pheromone;
}

TEST(PheromoneTrails, AmountFollowsTheStrategy) {
  const GraphTrails setup;
  const ColonyVariant rule;
  // A walk of 30: R / 30 = 0.5.
  const float expected[] = {2, 1, 0.5f, 2, 1};
  for (uint8_t strategy = 1; strategy <= 5; ++strategy)
    EXPECT_FLOAT_EQ(setup.Trails(rule, strategy).Amount(30), expected[strategy - 1])
        << "strategy " << int{strategy};
}

TEST(PheromoneTrails, LaysOnBothDirectionsOfWalksOfFourNodesOrMore) {
  const GraphTrails setup;
  const ColonyVariant rule;
  PheromoneTrails trails = setup.Trails(rule, 2);
  // Strategy 2 lays 1 whatever the length, so the edges of this walk go from 1 to 2. The
  // three-node walk after it leaves its edges at 1.
  trails.Lay(kWalk, 12);
  trails.Lay({kS, kB, kG}, 10);
  std::vector<std::vector<float>> expected = setup.graph->pheromone;
  for (const auto& [a, b] : {std::pair{kS, kA}, std::pair{kA, kC}, std::pair{kC, kG}})
    expected[a][b] = expected[b][a] = 2;
  EXPECT_EQ(Copied(trails, *setup.graph), expected);
}

TEST(PheromoneTrails, EvaporationMultipliesAndStopsAtTheSmallestNormalFloat) {
  const GraphTrails setup;
  const ColonyVariant half{.persistence = 0.5f};
  PheromoneTrails trails = setup.Trails(half, 1);
  trails.Evaporate();
  EXPECT_EQ(trails.Value(setup.edges.Find(kS, kA)), 0.5f);
  // With the one above, 201 halvings of 1 would give 2^-201, far below the smallest normal float
  // 2^-126, so every slot must have stopped at the floor.
  for (int cycle = 0; cycle < 200; ++cycle) trails.Evaporate();
  for (uint32_t e = 0; e < setup.edges.SlotCount(); ++e)
    EXPECT_EQ(trails.Value(e), std::numeric_limits<float>::min());
}

TEST(PheromoneTrails, MaxMinBoundsStartAtTauMaxAndFollowTheBestWalk) {
  const GraphTrails setup;
  const ColonyVariant bounded{.persistence = 0.9f, .maxMinBounds = true, .minRatio = 0.01f};
  PheromoneTrails trails = setup.Trails(bounded, 3);
  // The straight line of 10: (R / 10) / (1 - 0.9) = 15.
  EXPECT_FLOAT_EQ(trails.TauMax(), 15);
  // tauMin is minRatio times tauMax: 0.01 x 15.
  EXPECT_FLOAT_EQ(trails.TauMin(), 0.15f);
  for (uint32_t e = 0; e < setup.edges.SlotCount(); ++e) EXPECT_FLOAT_EQ(trails.Value(e), 15);

  trails.Evaporate();     // 13.5 everywhere
  trails.Lay(kWalk, 30);  // 14 on the walk
  // Without a walk length the bounds stay at 0.15 and 15, so 14 and 13.5 pass unchanged.
  trails.Bound(std::nullopt);
  EXPECT_FLOAT_EQ(trails.Value(setup.edges.Find(kA, kC)), 14);
  EXPECT_FLOAT_EQ(trails.Value(setup.edges.Find(kS, kB)), 13.5f);

  // A best walk of 30: tauMax (15 / 30) / 0.1 = 5, tauMin 0.05.
  trails.Bound(30.0f);
  // The lower tauMax cuts values already on the edges: 14 and 13.5 both come down to 5.
  EXPECT_FLOAT_EQ(trails.TauMax(), 5);
  EXPECT_FLOAT_EQ(trails.TauMin(), 0.05f);
  for (uint32_t e = 0; e < setup.edges.SlotCount(); ++e) EXPECT_FLOAT_EQ(trails.Value(e), 5);
  for (int cycle = 0; cycle < 60; ++cycle) trails.Evaporate();
  trails.Bound(std::nullopt);
  EXPECT_FLOAT_EQ(trails.Value(setup.edges.Find(kS, kB)), 0.05f) << "0.9^60 x 5 is below tauMin";
}

TEST(PheromoneTrails, RestartPutsEveryValueBackWhereItStarted) {
  const GraphTrails setup;
  const ColonyVariant free{.persistence = 0.5f};
  const ColonyVariant bounded{.persistence = 0.5f, .maxMinBounds = true};
  for (const ColonyVariant* variant : {&free, &bounded}) {
    PheromoneTrails trails = setup.Trails(*variant, 1);
    const float start = variant->maxMinBounds ? 4 : 1;  // 2 / (1 - 0.5)
    trails.Evaporate();
    // Strategy 1 adds 2 on the walk only, so values differ before the restart: 2.5 and 0.5 without
    // bounds, 4 and 2 with them.
    trails.Lay(kWalk, 30);
    trails.Restart();
    for (uint32_t e = 0; e < setup.edges.SlotCount(); ++e) EXPECT_FLOAT_EQ(trails.Value(e), start);
  }
}

TEST(PheromoneTrails, APartRestartMovesEveryValueItsShareBackWhereItStarted) {
  const GraphTrails setup;
  const ColonyVariant bounded{.persistence = 0.5f, .maxMinBounds = true};
  PheromoneTrails trails = setup.Trails(bounded, 1);  // tauMax 2 / (1 - 0.5) = 4
  trails.Evaporate();                                 // 2 everywhere
  trails.Lay(kWalk, 30);                              // 4 on the walk
  // Each value moves by the share times its distance from the start, so an edge already there does
  // not move.
  trails.MoveBack(0.25f);
  EXPECT_FLOAT_EQ(trails.Value(setup.edges.Find(kA, kC)), 4) << "at tauMax already";
  EXPECT_FLOAT_EQ(trails.Value(setup.edges.Find(kS, kB)), 2.5f) << "2 + (4 - 2) / 4";
}

TEST(PheromoneTrails, EveryWeightFollowsItsValue) {
  const GraphTrails setup;
  const ColonyVariant free{.persistence = 0.9f};
  const ColonyVariant bounded{.persistence = 0.9f, .maxMinBounds = true, .minRatio = 0.05f};
  // The second walk has three nodes and lays nothing; the last goes on past the goal to a.
  const std::vector<uint32_t> walks[] = {kWalk, {kS, kB, kG}, {kS, kC, kA, kG}, {kS, kB, kG, kA}};
  std::mt19937 generator(3);
  for (const ColonyVariant* variant : {&free, &bounded}) {
    PheromoneTrails trails = setup.Trails(*variant, 5);
    for (int step = 0; step < 400; ++step) {
      // Out of eight draws, one restarts wholly or in part, two lay, one sets new bounds and four
      // evaporate. Bound is called for the variant without bounds too.
      switch (generator() % 8) {
        case 0:
          generator() % 2 == 0 ? trails.Restart() : trails.MoveBack(0.3f);
          break;
        case 1:
        case 2:
          trails.Lay(walks[generator() % 4], 10 + generator() % 20);
          break;
        case 3:
          trails.Bound(10.0f + generator() % 20);
          break;
        default:
          trails.Evaporate();
          trails.Bound(std::nullopt);
      }
      for (uint32_t e = 0; e < setup.edges.SlotCount(); ++e) {
        const float fresh = setup.weights.Of(e, trails.Value(e));
        // The tolerance is a share of the fresh weight, because long evaporation makes the weights
        // so small that a fixed one would hide errors. Checking after every step makes the
        // reported step the one that broke a weight.
        ASSERT_NEAR(trails.Weight(e), fresh, fresh * 1e-5) << "step " << step << ", edge " << e;
      }
    }
  }
}

}  // namespace

}  // namespace antpath
