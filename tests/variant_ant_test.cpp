#include "search/variant_ant.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "case_name.h"
#include "hand_graph.h"
#include "platform/random.h"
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
// q, x. x has four neighbours, q (1.04 away), S (1.5), p (1.8) and G (4.5): its four leaders,
// the first three on the walk, so the ant must find the fourth open.
TEST(VariantAnt, TakesTheLastOfTheLeadersWhenTheOthersAreVisited) {
  constexpr uint32_t kP = 0, kQ = 1, kX = 2, kStart = 3, kGoal = 4;
  const std::vector<GraphPoint> points = {{1, 0}, {1, 1.2f}, {0, 1.5f}, {0, 0}, {0, 6}};
  const Pairs pairs = {{kStart, kP}, {kStart, kX}, {kP, kQ}, {kP, kX}, {kQ, kX}, {kX, kGoal}};
  const GreedyAnts ants(pairs, points);
  ASSERT_EQ(ants.Edges().First(kX + 1u) - ants.Edges().First(kX), NodeShares::kLeaders);
  VariantAnt ant = ants.Ant(AtDeadEnd::kStand);
  WalkOut(ant);
  EXPECT_TRUE(ant.Arrived()) << "x is no dead end";
  EXPECT_EQ(ant.Walk(), (Walk{kStart, kP, kQ, kX, kGoal}));
}

}  // namespace

}  // namespace antpath
