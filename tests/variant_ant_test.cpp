#include "search/variant_ant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "case_name.h"
#include "hand_graph.h"
#include "platform/random.h"
#include "search/colony.h"
#include "search/colony_variant.h"
#include "search/edge_list.h"
#include "search/local_search.h"
#include "search/pheromone_trails.h"
#include "search/transition_weights.h"
#include "search/yard.h"

namespace antpath {

namespace {

using Walk = std::vector<uint32_t>;
using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

// a (1, 0), d (1, 0.5) and b (4, 0) between S (0, 0) and G (8, 0). With alpha 0 and q0 1 an ant
// takes the nearest open neighbour, or the goal when it is one: from a it tries d, 0.5 away,
// before b, 3 away; d joined to a alone is a dead end once a is on the walk.
const std::vector<GraphPoint> kPoints = {{1, 0}, {1, 0.5f}, {4, 0}, {0, 0}, {8, 0}};
constexpr uint32_t kA = 0, kD = 1, kB = 2, kS = 3, kG = 4;
const Pairs kPocket = {{kS, kA}, {kA, kD}, {kA, kB}, {kB, kG}};
const Pairs kPocketAndSkip = {{kS, kA}, {kA, kD}, {kA, kB}, {kB, kG}, {kS, kB}};
const Pairs kCutOff = {{kS, kA}, {kA, kD}, {kB, kG}};

/// Ants of the nearest open neighbour on a hand graph.
class GreedyAnts {
 public:
  explicit GreedyAnts(const Pairs& pairs, const std::vector<GraphPoint>& points = kPoints)
      : yard(HandGraph(points, pairs)),
        edges(EdgeList::Of(*yard)),
        weights(*yard, *edges, Heuristic::kEdge, 0, 1),
        trails(*yard, *edges, edges->PheromoneOf(*yard), weights, variant, 2),
        shares(*edges, trails, true),
        rule{*yard, *edges, trails, shares, 1, SeededSource(1)} {}

  const EdgeList& Edges() const { return *edges; }
  VariantAnt Ant(AtDeadEnd atDeadEnd) const { return VariantAnt(rule, atDeadEnd); }

 private:
  std::unique_ptr<tYard> yard;
  std::shared_ptr<const EdgeList> edges;
  ColonyVariant variant;
  TransitionWeights weights;
  PheromoneTrails trails;
  NodeShares shares;
  TransitionRule rule;
};

/// Steps the ant until it arrives or is stuck; the steps it took.
int WalkOut(VariantAnt& ant) {
  int steps = 0;
  while (!ant.Arrived() && !ant.Stuck() && steps < 100) {
    ant.Step();
    ++steps;
  }
  return steps;
}

struct Case {
  const char* name;
  Pairs pairs;
  AtDeadEnd atDeadEnd;
  std::optional<Walk> replacement;  ///< the walk a local search leaves after the first walk
  Walk walk;                        ///< every walk's, the first and the one after the reset
  bool arrives;
  int steps;  ///< of every walk
};

const Case kCases[] = {
    // S, a, d; back to a; a, b, G: six steps.
    {"a dead end is stepped back from and closed, and open again after the reset",
     kPocket,
     AtDeadEnd::kStepBack,
     std::nullopt,
     {kS, kA, kB, kG},
     true,
     6},
    {"a node a local search dropped is open again after the reset",
     kPocketAndSkip,
     AtDeadEnd::kStepBack,
     Walk{kS, kB, kG},
     {kS, kA, kB, kG},
     true,
     6},
    {"an ant told to stand stays at the dead end",
     kPocket,
     AtDeadEnd::kStand,
     std::nullopt,
     {kS, kA, kD},
     false,
     3},
    // S, a, d; back to a; back to S, which has no move left.
    {"back at the start without a move the ant stands",
     kCutOff,
     AtDeadEnd::kStepBack,
     std::nullopt,
     {kS},
     false,
     5},
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class VariantAntCase : public testing::TestWithParam<Case> {};

TEST_P(VariantAntCase, WalksTheSameAgainAfterAReset) {
  const Case& c = GetParam();
  const GreedyAnts ants(c.pairs);
  VariantAnt ant = ants.Ant(c.atDeadEnd);
  EXPECT_EQ(WalkOut(ant), c.steps);
  EXPECT_EQ(ant.Walk(), c.walk);
  EXPECT_EQ(ant.Arrived(), c.arrives);
  EXPECT_EQ(ant.Length(), WalkLength(ants.Edges(), ant.Walk())) << "the length of the walk kept";
  if (c.replacement) ant.ReplaceWalk(*c.replacement, WalkLength(ants.Edges(), *c.replacement));
  ant.Reset();
  EXPECT_EQ(WalkOut(ant), c.steps) << "every node open again";
  EXPECT_EQ(ant.Walk(), c.walk);
}

INSTANTIATE_TEST_SUITE_P(VariantAnt, VariantAntCase, testing::ValuesIn(kCases), ByCaseName());

// S (0, 0), p (1, 0), q (1, 1.2), x (0, 1.5), G (0, 6): the nearest open neighbour leads S, p,
// q, x. x has two neighbours, q (1.04 away) and G (4.5): its two leaders, the first on the walk,
// so the ant must find the second open.
TEST(VariantAnt, TakesTheLastOfTheLeadersWhenTheOthersAreVisited) {
  constexpr uint32_t kP = 0, kQ = 1, kX = 2, kStart = 3, kGoal = 4;
  const std::vector<GraphPoint> points = {{1, 0}, {1, 1.2f}, {0, 1.5f}, {0, 0}, {0, 6}};
  const Pairs pairs = {{kStart, kP}, {kP, kQ}, {kQ, kX}, {kX, kGoal}};
  const GreedyAnts ants(pairs, points);
  ASSERT_EQ(ants.Edges().First(kX + 1u) - ants.Edges().First(kX), NodeShares::kLeaders);
  VariantAnt ant = ants.Ant(AtDeadEnd::kStand);
  WalkOut(ant);
  EXPECT_TRUE(ant.Arrived()) << "x is no dead end";
  EXPECT_EQ(ant.Walk(), (Walk{kStart, kP, kQ, kX, kGoal}));
}

/// The move of an ant that always takes the best-weighted one, written plainly: the goal when
/// it is a neighbour, otherwise the neighbour off the walk of the largest weight, the first of
/// equal ones; none at a dead end. Also tells whether the move lay beyond the node's four
/// largest weights, all of them on the walk.
struct GreedyMove {
  std::optional<uint32_t> node;
  bool pastLeaders = false;
};

GreedyMove Greedy(const tYard& yard, const EdgeList& edges, const PheromoneTrails& trails,
                  const Walk& walk) {
  const uint32_t at = walk.back(), goal = yard.nodeCount - 1;
  const auto onWalk = [&walk](uint32_t node) {
    return std::find(walk.begin(), walk.end(), node) != walk.end();
  };
  std::vector<uint32_t> byWeight;
  for (uint32_t slot = edges.First(at); slot < edges.First(at + 1u); ++slot)
    byWeight.push_back(slot);
  std::stable_sort(byWeight.begin(), byWeight.end(), [&trails](uint32_t a, uint32_t b) {
    return trails.Weight(a) > trails.Weight(b);
  });
  const auto open = std::find_if(byWeight.begin(), byWeight.end(),
                                 [&](uint32_t slot) { return !onWalk(edges.To(slot)); });
  if (open == byWeight.end() || !(trails.Weight(*open) > 0)) return {};
  const bool pastLeaders = open - byWeight.begin() >= NodeShares::kLeaders;
  const std::vector<uint32_t>& next = yard.neighbours[at];
  if (std::find(next.begin(), next.end(), goal) != next.end()) return {goal, pastLeaders};
  return {edges.To(*open), pastLeaders};
}

// Pheromone of two values and the whole-number distances of the edge heuristic give many equal
// weights; under the exact rule a node has dozens of neighbours, so that an ant often finds its
// four largest on its walk.
TEST(VariantAnt, WithQ0OneTakesTheLargestWeightOffTheWalkTheFirstOfEqualOnes) {
  std::mt19937 generator(4);
  int moves = 0, pastLeaders = 0;
  for (int trial = 0; trial < 60; ++trial) {
    auto yard = std::make_unique<tYard>(40, 40);
    yard->robotMargin = 0.5f;
    yard->visibility = Visibility::kExact;
    std::uniform_real_distribution<float> corner(2, 36), side(0.5f, 3);
    for (int b = 0; b < 40; ++b) {
      const float x = corner(generator), y = corner(generator);
      yard->AddBlock(x, y, x + side(generator), y + side(generator));
    }
    PrepareGraph(*yard, 0, 0, 40, 40, 1);
    const std::shared_ptr<const EdgeList> edges = EdgeList::Of(*yard);
    std::vector<float> pheromone(edges->SlotCount());
    for (float& value : pheromone) value = static_cast<float>(1 + generator() % 2);
    const ColonyVariant rule;
    const TransitionWeights weights(*yard, *edges, Heuristic::kEdge, 1, 1);
    const PheromoneTrails trails(*yard, *edges, pheromone, weights, rule, 1);
    NodeShares shares(*edges, trails, true);
    const TransitionRule greedy{*yard, *edges, trails, shares, 1, SeededSource(1)};
    VariantAnt ant(greedy, AtDeadEnd::kStand);
    Walk expected = {yard->nodeCount - 2};
    for (GreedyMove move = Greedy(*yard, *edges, trails, expected); move.node;
         move = Greedy(*yard, *edges, trails, expected)) {
      expected.push_back(*move.node);
      ++moves;
      pastLeaders += move.pastLeaders ? 1 : 0;
      if (*move.node == yard->nodeCount - 1) break;
    }
    WalkOut(ant);
    EXPECT_EQ(ant.Walk(), expected) << "trial " << trial;
  }
  EXPECT_GT(pastLeaders, 50) << "of " << moves << " moves";
}

}  // namespace

}  // namespace antpath
