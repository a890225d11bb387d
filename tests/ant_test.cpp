#include "search/ant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/random.h"
#include "seams.h"
#include "search/ant_commons.h"
#include "search/edge_list.h"
#include "search/yard.h"

namespace antpath {

namespace {

struct Point {
  float x, y;
};

struct Edge {
  uint32_t a, b;
  float pheromone, distance, desirability;
};

/// A yard whose graph is filled by hand, consistently: both directions of every edge, the
/// degrees and the ascending neighbour lists. The desirability is taken as already raised to
/// beta.
std::unique_ptr<tYard> HandYard(const std::vector<Point>& points, const std::vector<Edge>& edges) {
  auto yard = std::make_unique<tYard>(100, 100);
  for (const Point& point : points) yard->AddNode(point.x, point.y);
  const size_t n = yard->nodeCount;
  yard->pheromone.assign(n, std::vector<float>(n, 0.0f));
  yard->distance.assign(n, std::vector<float>(n, 0.0f));
  yard->desirability.assign(n, std::vector<float>(n, 0.0f));
  for (const Edge& edge : edges) {
    for (auto [r, c] : {std::pair{edge.a, edge.b}, std::pair{edge.b, edge.a}}) {
      yard->pheromone[r][c] = edge.pheromone;
      yard->distance[r][c] = edge.distance;
      yard->desirability[r][c] = edge.desirability;
      ++yard->nodes[r]->degree;
    }
  }
  yard->neighbours.assign(n, {});
  for (size_t r = 0; r < n; ++r)
    for (size_t c = 0; c < n; ++c)
      if (yard->pheromone[r][c] > 0) yard->neighbours[r].push_back(static_cast<uint32_t>(c));
  return yard;
}

/// Replaces the thread's random source with a fixed list of draws and records the bound of
/// every call. Running out of draws, or a draw that does not fit its bound, throws: a roulette
/// that never chooses or a draw of the wrong kind fails the test instead of hanging it.
class ScriptedDraws {
 public:
  explicit ScriptedDraws(std::vector<uint32_t> draws) : draws(std::move(draws)) {}

  std::vector<uint32_t> draws;
  std::vector<uint32_t> bounds;
  size_t used = 0;

 private:
  const ScopedRandomSource installed{[this](uint32_t bound) {
    if (used == draws.size()) throw std::runtime_error("the scripted draws ran out");
    if (draws[used] >= bound) throw std::runtime_error("a scripted draw above its bound");
    bounds.push_back(bound);
    return draws[used++];
  }};
};

/// As a new or reset ant stands: on the start, with an empty walk and no previous node.
void ExpectOnTheStartWithAnEmptyWalk(const tAnt& ant) {
  EXPECT_EQ(ant.current, ant.startNode);
  EXPECT_EQ(ant.previous, nullptr);
  EXPECT_TRUE(ant.path.empty());
  EXPECT_EQ(ant.visitedCount, 0);
  EXPECT_EQ(ant.pathLength, 0.0f);
  EXPECT_EQ(ant.atGoal, 0);
}

constexpr uint32_t kRoulette = 100;
constexpr uint32_t kDeparture = 1u << 31;

tNode* Node(tYard& yard, uint32_t index) {
  return yard.nodes[index].get();
}

// ---------------------------------------------------------------------------------------------
// The roulette of two neighbours with weights 1 and 3, seen from node 1: node 0 with
// desirability 0.25 and node 2 with 0.75, pheromone 1. Shares 25 and 75.

constexpr uint32_t kFirst = 0, kMiddle = 1, kSecond = 2, kNone = 0xffff;

std::unique_ptr<tYard> TwoShareYard() {
  return HandYard({{0, 0}, {1, 0}, {2, 0}, {5, 5}, {9, 9}},
                  {{kFirst, kMiddle, 1, 1, 0.25f}, {kMiddle, kSecond, 1, 1, 0.75f}});
}

enum class Setup { kBothOpen, kFirstVisited };

/// An ant that stands on the middle node, about to choose; with kFirstVisited it came from the
/// first node (one roulette draw of 50, which the whole share of the only neighbour takes).
std::unique_ptr<tAnt> AntBeforeChoice(tYard& yard, Setup setup) {
  const uint32_t start = setup == Setup::kBothOpen ? kMiddle : kFirst;
  auto ant = std::make_unique<tAnt>(&yard, Node(yard, start), Node(yard, 4), 2, 1.0f, 1.0f);
  if (setup == Setup::kFirstVisited) ant->Step();
  return ant;
}

struct RouletteCase {
  const char* name;
  Setup setup;
  uint32_t fromDraw, toDraw;
  uint32_t chosen;  ///< kNone: the draw chooses nothing and is repeated
};

const RouletteCase kRouletteCases[] = {
    {"draws 1 to 24 fall to the share of 25", Setup::kBothOpen, 1, 24, kFirst},
    {"draw 25 on the border is repeated", Setup::kBothOpen, 25, 25, kNone},
    {"draws 26 to 99 fall to the share of 75", Setup::kBothOpen, 26, 99, kSecond},
    {"visited share 0: draws 1 to 74 fall to the 75", Setup::kFirstVisited, 1, 74, kSecond},
    {"visited share 0: draws 75 to 99 are repeated", Setup::kFirstVisited, 75, 99, kNone},
};

TEST(AntRoulette, DrawsFallStrictlyInsideTheShares) {
  for (const RouletteCase& c : kRouletteCases) {
    for (uint32_t draw = c.fromDraw; draw <= c.toDraw; ++draw) {
      SCOPED_TRACE(testing::Message() << c.name << ", draw " << draw);
      auto yard = TwoShareYard();
      // A repeated draw is followed by a 1, which the open share below 25 or 75 takes.
      const uint32_t afterRepeat = c.setup == Setup::kBothOpen ? kFirst : kSecond;
      std::vector<uint32_t> script = {draw, 1};
      if (c.setup == Setup::kFirstVisited) script.insert(script.begin(), 50);
      ScriptedDraws draws(script);
      auto ant = AntBeforeChoice(*yard, c.setup);
      ant->Step();
      const size_t choiceDraws = c.setup == Setup::kFirstVisited ? draws.used - 1 : draws.used;
      EXPECT_EQ(ant->current->index, c.chosen == kNone ? afterRepeat : c.chosen);
      EXPECT_EQ(choiceDraws, c.chosen == kNone ? 2u : 1u);
      EXPECT_EQ(draws.bounds, std::vector<uint32_t>(draws.used, kRoulette));
    }
  }
}

TEST(AntRoulette, ZeroIsDrawnAgain) {
  auto yard = TwoShareYard();
  ScriptedDraws draws({0, 0, 24});
  auto ant = AntBeforeChoice(*yard, Setup::kBothOpen);
  ant->Step();
  EXPECT_EQ(ant->current->index, kFirst);
  EXPECT_EQ(draws.used, 3u);
}

TEST(AntRoulette, WeightsFollowEveryChangeOfPheromoneAndAlpha) {
  auto yard = TwoShareYard();
  ScriptedDraws draws({30, 30, 30, 30});
  auto ant = AntBeforeChoice(*yard, Setup::kBothOpen);
  ant->Step();
  EXPECT_EQ(ant->current->index, kSecond) << "shares 25 and 75";

  // Pheromone 1/3 on the heavier edge: weights 0.25 and 0.25, shares 50 and 50.
  ant->Reset();
  yard->pheromone[kMiddle][kSecond] = 1.0f / 3;
  ant->Step();
  EXPECT_EQ(ant->current->index, kFirst) << "shares 50 and 50";

  // Alpha 2: pheromone 1/9 against 1, weights 0.25 and 0.0833, the first share 75.
  ant->Reset();
  ant->alpha = 2;
  ant->Step();
  EXPECT_EQ(ant->current->index, kFirst) << "shares 75 and 25";

  // Alpha 0: every pheromone counts 1 again, shares 25 and 75.
  ant->Reset();
  ant->alpha = 0;
  ant->Step();
  EXPECT_EQ(ant->current->index, kSecond) << "shares 25 and 75 again";
}

// ---------------------------------------------------------------------------------------------
// The goal among the candidates, and dead ends. Node 0 stands where the goal (2) stands, so the
// edge 0-2 has length 0 and desirability 0; node 1 is the start.

std::unique_ptr<tYard> GoalBesideYard() {
  return HandYard({{5, 0}, {0, 0}, {5, 0}}, {{1, 0, 1, 5, 0.2f}, {0, 2, 1, 0, 0}});
}

TEST(AntGoal, ChosenForEveryDrawAlsoWithShareZero) {
  for (uint32_t draw = 1; draw < kRoulette; ++draw) {
    SCOPED_TRACE(testing::Message() << "draw " << draw);
    auto yard = GoalBesideYard();
    ScriptedDraws draws({0, draw});
    // Standing on node 0: the start holds the whole share, the goal a share of 0.
    tAnt ant(yard.get(), Node(*yard, 0), Node(*yard, 2), 2, 1, 1);
    ant.Step();
    EXPECT_EQ(ant.current, ant.goalNode);
    EXPECT_EQ(draws.used, 2u) << "the zero is drawn again before the goal is taken";
  }
}

TEST(AntGoal, DeadEndResetsEvenWithTheGoalAmongTheCandidates) {
  auto yard = GoalBesideYard();
  ScriptedDraws draws({50});
  tAnt ant(yard.get(), Node(*yard, 1), Node(*yard, 2), 2, 1, 1);
  ant.Step();
  ASSERT_EQ(ant.current->index, 0);
  ASSERT_EQ(ant.pathLength, 5.0f);
  // Node 0 sees the visited start and the goal with share 0: no share is positive.
  ant.Step();
  ExpectOnTheStartWithAnEmptyWalk(ant);
  EXPECT_EQ(draws.used, 1u) << "a dead end draws nothing";
}

TEST(AntGoal, DeadEndWhenEveryNeighbourIsVisited) {
  // Start 2 - node 0 - node 1, and node 1 sees only node 0; the goal 3 is out of reach.
  auto yard = HandYard({{0, 1}, {0, 2}, {0, 0}, {9, 9}}, {{2, 0, 1, 1, 1}, {0, 1, 1, 1, 1}});
  // Node 0 sees node 1 and the visited start with weights 1 and 1: the draw 10 takes node 1.
  ScriptedDraws draws({10, 10, 10});
  tAnt ant(yard.get(), Node(*yard, 2), Node(*yard, 3), 2, 1, 1);
  ant.Step();
  ant.Step();
  ASSERT_EQ(ant.current->index, 1);
  ASSERT_EQ(ant.path, (std::vector<uint32_t>{2, 0}));
  ant.Step();
  ExpectOnTheStartWithAnEmptyWalk(ant);
  // The walk starts afresh: the marks of the discarded walk are gone.
  ant.Step();
  EXPECT_EQ(ant.current->index, 0);
  EXPECT_EQ(ant.pathLength, 1.0f);
}

// A power that overflows to infinity times a desirability of 0 is no number, and so is the
// total of the node's weights: no share is above 0.
TEST(AntGoal, DeadEndWhenAWeightIsNoNumber) {
  auto yard = HandYard({{0, 0}, {1, 0}, {0, 1}, {9, 9}}, {{0, 1, 1e30f, 1, 0}, {0, 2, 1, 1, 1}});
  ScriptedDraws draws({});
  tAnt ant(yard.get(), Node(*yard, 0), Node(*yard, 3), 2, 2, 1);
  ant.Step();
  ExpectOnTheStartWithAnEmptyWalk(ant);
  EXPECT_EQ(draws.used, 0u);
}

// ---------------------------------------------------------------------------------------------
// Walks and deposits. The chain start (2) - a (0) - b (1) - goal (3) with edges 3, 4 and 5 long,
// plus an edge a - c (4) off the walk.

constexpr uint32_t kA = 0, kB = 1, kStart = 2, kGoal = 3, kC = 4;
const std::pair<uint32_t, uint32_t> kWalkEdges[] = {{kStart, kA}, {kA, kB}, {kB, kGoal}};

std::unique_ptr<tYard> ChainYard(float length1 = 3, float length2 = 4, float length3 = 5) {
  return HandYard({{3, 0}, {3, 4}, {0, 0}, {8, 4}, {3, -2}}, {{kStart, kA, 1, length1, 1.0f / 3},
                                                              {kA, kB, 1, length2, 0.25f},
                                                              {kB, kGoal, 1, length3, 0.2f},
                                                              {kA, kC, 1, 2, 0.5f}});
}

/// Walks start - a - b - goal with scripted draws: 1 keeps a away from c (c's share lies above).
void WalkChain(tAnt& ant) {
  ScriptedDraws draws({50, 1, 50});
  for (int step = 0; step < 4; ++step) ant.Step();
}

TEST(AntWalk, NewAntStandsOnTheStartWithAnEmptyWalk) {
  auto yard = ChainYard();
  tAnt ant(yard.get(), Node(*yard, kStart), Node(*yard, kGoal), 3, 1.5f, 2.5f);
  EXPECT_EQ(ant.startNode, Node(*yard, kStart));
  EXPECT_EQ(ant.goalNode, Node(*yard, kGoal));
  ExpectOnTheStartWithAnEmptyWalk(ant);
  EXPECT_EQ(ant.strategy, 3);
  EXPECT_EQ(ant.alpha, 1.5f);
  EXPECT_EQ(ant.beta, 2.5f);
}

TEST(AntWalk, FourStepsFromStartOverTwoNodesToTheGoal) {
  auto yard = ChainYard();
  tAnt ant(yard.get(), Node(*yard, kStart), Node(*yard, kGoal), 2, 1, 1);
  ScriptedDraws draws({50, 1, 50});
  ant.Step();
  EXPECT_EQ(ant.path, std::vector<uint32_t>{kStart});
  EXPECT_EQ(ant.current->index, kA);
  EXPECT_EQ(ant.previous->index, kStart);
  EXPECT_EQ(ant.pathLength, 3.0f);
  ant.Step();
  ant.Step();
  EXPECT_EQ(ant.current, ant.goalNode);
  EXPECT_EQ(ant.atGoal, 0) << "the step that lands on the goal does not notice it";
  ant.Step();
  EXPECT_EQ(ant.path, (std::vector<uint32_t>{kStart, kA, kB, kGoal}));
  EXPECT_EQ(ant.visitedCount, 4);
  EXPECT_EQ(ant.atGoal, 1);
  EXPECT_EQ(ant.pathLength, 12.0f);
  EXPECT_EQ(draws.used, 3u) << "the step that notices the goal draws nothing";
}

TEST(AntDeposit, StrategyTwoAddsOneToBothDirectionsOfTheWalk) {
  auto yard = ChainYard();
  tAnt ant(yard.get(), Node(*yard, kStart), Node(*yard, kGoal), 2, 1, 1);
  WalkChain(ant);
  auto expected = yard->pheromone;
  for (auto [r, c] : kWalkEdges) {
    expected[r][c] = 2;
    expected[c][r] = 2;
  }
  ant.Deposit();
  EXPECT_EQ(yard->pheromone, expected);
}

TEST(AntDeposit, OnlyEntriesAboveZeroGrow) {
  auto yard = ChainYard();
  tAnt ant(yard.get(), Node(*yard, kStart), Node(*yard, kGoal), 1, 1, 1);
  WalkChain(ant);
  yard->pheromone[kGoal][kB] = 0;
  ant.Deposit();
  EXPECT_EQ(yard->pheromone[kB][kGoal], 3.0f);
  EXPECT_EQ(yard->pheromone[kGoal][kB], 0.0f);
  EXPECT_EQ(yard->pheromone[kA][kB], 3.0f);
  EXPECT_EQ(yard->pheromone[kB][kA], 3.0f);
}

// Start (0, 0) and goal (6, 8): R = 1.5 x 10 = 15; edges of 10 make a walk of 30.
struct AmountCase {
  const char* name;
  uint8_t strategy;
  float amount;
};

const AmountCase kAmountCases[] = {
    {"strategy 1 lays 2", 1, 2},         {"strategy 2 lays 1", 2, 1},
    {"strategy 3 lays R / 30", 3, 0.5f}, {"strategy 4 lays 2", 4, 2},
    {"strategy 5 lays 2R / 30", 5, 1},
};

TEST(AntDeposit, AmountOfEachStrategy) {
  for (const AmountCase& c : kAmountCases) {
    SCOPED_TRACE(c.name);
    auto yard = ChainYard(10, 10, 10);
    yard->nodes[kGoal]->x = 6;
    yard->nodes[kGoal]->y = 8;
    tAnt ant(yard.get(), Node(*yard, kStart), Node(*yard, kGoal), c.strategy, 1, 1);
    WalkChain(ant);
    ASSERT_EQ(ant.pathLength, 30.0f);
    ant.Deposit();
    for (auto [r, k] : kWalkEdges) {
      EXPECT_EQ(yard->pheromone[r][k], 1 + c.amount);
      EXPECT_EQ(yard->pheromone[k][r], 1 + c.amount);
    }
    EXPECT_EQ(yard->pheromone[kA][kC], 1.0f) << "the edge off the walk";
  }
}

struct NoDepositCase {
  const char* name;
  std::vector<Edge> edges;
  int steps;
};

TEST(AntDeposit, NothingWithoutFourEntriesOnTheGoal) {
  const NoDepositCase cases[] = {
      {"start straight to the goal", {{kStart, kGoal, 1, 10, 0.1f}}, 2},
      {"start over one node to the goal", {{kStart, kA, 1, 5, 0.2f}, {kA, kGoal, 1, 5, 0.2f}}, 3},
      {"on the goal before the step that notices it",
       {{kStart, kA, 1, 5, 0.2f},
        {kA, kB, 1, 5, 0.2f},
        {kB, kC, 1, 5, 0.2f},
        {kC, kGoal, 1, 5, 0.2f}},
       4},
  };
  for (const NoDepositCase& c : cases) {
    for (uint8_t strategy = 1; strategy <= 5; ++strategy) {
      SCOPED_TRACE(testing::Message() << c.name << ", strategy " << int{strategy});
      auto yard = HandYard({{3, 0}, {3, 4}, {0, 0}, {8, 4}, {3, -2}}, c.edges);
      tAnt ant(yard.get(), Node(*yard, kStart), Node(*yard, kGoal), strategy, 1, 1);
      ScriptedDraws draws({10, 10, 10, 10});
      for (int step = 0; step < c.steps; ++step) ant.Step();
      ASSERT_EQ(ant.current, ant.goalNode);
      const auto before = yard->pheromone;
      ant.Deposit();
      EXPECT_EQ(yard->pheromone, before);
    }
  }
}

TEST(AntWalk, ResetKeepsTheSettingsAndAllowsTheSameWalkAgain) {
  auto yard = ChainYard();
  tAnt ant(yard.get(), Node(*yard, kStart), Node(*yard, kGoal), 5, 0.5f, 3);
  WalkChain(ant);
  ant.Reset();
  ExpectOnTheStartWithAnEmptyWalk(ant);
  EXPECT_EQ(ant.strategy, 5);
  EXPECT_EQ(ant.alpha, 0.5f);
  EXPECT_EQ(ant.beta, 3.0f);
  EXPECT_EQ(ant.startNode, Node(*yard, kStart));
  EXPECT_EQ(ant.goalNode, Node(*yard, kGoal));
  EXPECT_EQ(ant.yard, yard.get());
  WalkChain(ant);
  EXPECT_EQ(ant.path, (std::vector<uint32_t>{kStart, kA, kB, kGoal}));
  EXPECT_EQ(ant.atGoal, 1);
}

// ---------------------------------------------------------------------------------------------
// A roulette that no whole draw can end. The ant comes from the heavy node 0 to node 3, which
// sees node 0 (visited) and the light nodes 1 and 2.

constexpr uint32_t kHeavy = 0, kLight1 = 1, kLight2 = 2, kStuck = 3;

std::unique_ptr<tYard> LightSharesYard(float heavy, float light1, float light2) {
  return HandYard({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 5}, {9, 9}},
                  {{kHeavy, kStuck, 1, 1, heavy},
                   {kLight1, kStuck, 1, 1, light1},
                   {kLight2, kStuck, 1, 1, light2}});
}

std::unique_ptr<tAnt> AntOnStuckNode(tYard& yard) {
  auto ant = std::make_unique<tAnt>(&yard, Node(yard, kHeavy), Node(yard, 5), 2, 1, 1);
  ant->Step();
  EXPECT_EQ(ant->current->index, kStuck);
  return ant;
}

struct DepartureCase {
  const char* name;
  uint32_t draw;  ///< the one draw below 2^31
  uint32_t chosen;
};

// Weights 127.25, 0.25 and 0.5 of W = 128: open shares 0.1953125 and 0.390625, the first a third
// of their sum; its room ends at 2^31 / 3 = 715827882.67.
const DepartureCase kDepartureCases[] = {
    {"lowest draw", 0, kLight1},
    {"last draw in the first third", 715827882, kLight1},
    {"first draw past the first third", 715827883, kLight2},
    {"highest draw", kDeparture - 1, kLight2},
};

TEST(AntDeparture, OneDrawInProportionToTheOpenShares) {
  for (const DepartureCase& c : kDepartureCases) {
    SCOPED_TRACE(c.name);
    auto yard = LightSharesYard(127.25f, 0.25f, 0.5f);
    ScriptedDraws draws({50, c.draw});
    auto ant = AntOnStuckNode(*yard);
    ant->Step();
    EXPECT_EQ(ant->current->index, c.chosen);
    EXPECT_EQ(draws.bounds, (std::vector<uint32_t>{kRoulette, kDeparture}))
        << "detected before any roulette draw";
  }
}

TEST(AntDeparture, SharesEndingOnWholeNumbersLeaveNoDraw) {
  // Weights 98, 1 and 1 of 100: 1 / 100 x 100 is exactly 1 in float, so the open rooms are
  // (0, 1) and (1, 2) and the draws 1 and 2 fall on their borders.
  // Equal shares split the departure draws in halves: the point u / 2^31 x 2 reaches the first
  // share's end 1 at u = 2^30, which belongs to the second.
  ASSERT_EQ(1.0f / 100 * 100, 1.0f);
  for (auto [draw, chosen] : {std::pair{kDeparture / 2 - 1, kLight1}, {kDeparture / 2, kLight2}}) {
    SCOPED_TRACE(testing::Message() << "departure draw " << draw);
    auto yard = LightSharesYard(98, 1, 1);
    ScriptedDraws draws({50, draw});
    auto ant = AntOnStuckNode(*yard);
    ant->Step();
    EXPECT_EQ(ant->current->index, chosen);
    EXPECT_EQ(draws.bounds, (std::vector<uint32_t>{kRoulette, kDeparture}));
  }
}

TEST(AntDeparture, ShareReachingPastOneKeepsTheRoulette) {
  // Weights 126, 1 and 1 of 128: open shares 0.78125 each, the second room (0.78125, 1.5625)
  // holds the draw 1; the draw 2 is repeated.
  auto yard = LightSharesYard(126, 1, 1);
  ScriptedDraws draws({50, 2, 1});
  auto ant = AntOnStuckNode(*yard);
  ant->Step();
  EXPECT_EQ(ant->current->index, kLight2);
  EXPECT_EQ(draws.bounds, (std::vector<uint32_t>{kRoulette, kRoulette, kRoulette}));
}

TEST(AntDeparture, EndsWithTheClockSeededSource) {
  auto yard = LightSharesYard(127.25f, 0.25f, 0.5f);
  int chosen[3] = {};
  for (int trial = 0; trial < 200; ++trial) {
    auto ant = AntOnStuckNode(*yard);
    ant->Step();
    ASSERT_TRUE(ant->current->index == kLight1 || ant->current->index == kLight2);
    ++chosen[ant->current->index];
  }
  // Each is chosen with probability 1/3 and 2/3: missing one in 200 trials is below 1e-35.
  EXPECT_GT(chosen[kLight1], 0);
  EXPECT_GT(chosen[kLight2], 0);
}

// ---------------------------------------------------------------------------------------------
// The rule read directly, against the ant: every column scanned, the walk searched linearly,
// the power taken every time, and the roulette visiting every candidate for every draw. It keeps
// its own copy of the matrices.

struct DirectAnt {
  DirectAnt(const tYard& yard, uint32_t start, uint32_t goal, uint8_t strategy, float alpha)
      : yard(yard),
        pheromone(yard.pheromone),
        start(start),
        goal(goal),
        strategy(strategy),
        alpha(alpha),
        current(start) {}

  void Step() {
    path.push_back(current);
    if (current == goal) atGoal = true;
    if (atGoal) return;
    previous = current;
    hasPrevious = true;
    current = ChooseNext();
    if (hasPrevious && previous != current) pathLength += yard.distance[current][previous];
  }

  uint32_t ChooseNext() {
    std::vector<uint32_t> candidates;
    std::vector<float> weights;
    float total = 0;
    for (uint32_t i = 0; i < yard.nodeCount; ++i) {
      if (!(pheromone[current][i] > 0)) continue;
      candidates.push_back(i);
      weights.push_back(std::pow(pheromone[current][i], alpha) * yard.desirability[current][i]);
      total += weights.back();
    }
    std::vector<float> shares(candidates.size(), 0.0f);
    int positive = 0;
    for (size_t j = 0; j < candidates.size(); ++j) {
      if (total != 0) shares[j] = weights[j] / total * 100;
      if (std::find(path.begin(), path.end(), candidates[j]) != path.end()) shares[j] = 0;
      if (shares[j] > 0) ++positive;
    }
    if (positive == 0) {
      ++deadEnds;
      Reset();
      return start;
    }
    bool someDrawChooses = false;
    for (int a = 1; a <= 99; ++a)
      if (Spin(candidates, shares, static_cast<float>(a)) != kNone) someDrawChooses = true;
    if (!someDrawChooses) {
      ++departures;
      return Departure(candidates, shares);
    }
    for (;;) {
      const float a = static_cast<float>(RandomBelow(100));
      if (a == 0) continue;
      const uint32_t chosen = Spin(candidates, shares, a);
      if (chosen != kNone) return chosen;
    }
  }

  uint32_t Spin(const std::vector<uint32_t>& candidates, const std::vector<float>& shares,
                float a) const {
    float sum = 0;
    uint32_t chosen = kNone;
    for (size_t j = 0; j < candidates.size(); ++j) {
      if ((sum < a && a < sum + shares[j]) || candidates[j] == goal) chosen = candidates[j];
      sum += shares[j];
    }
    return chosen;
  }

  // The decided departure: u uniform below 2^31, the point u / 2^31 x (sum of the positive
  // shares) in double, the first positive candidate whose running sum of positive shares lies
  // above it, else the last positive one.
  uint32_t Departure(const std::vector<uint32_t>& candidates, const std::vector<float>& shares) {
    float positiveSum = 0;
    for (float share : shares)
      if (share > 0) positiveSum += share;
    const double point = RandomBelow(kDeparture) / double{kDeparture} * positiveSum;
    float running = 0;
    uint32_t last = kNone;
    for (size_t j = 0; j < candidates.size(); ++j) {
      if (!(shares[j] > 0)) continue;
      running += shares[j];
      last = candidates[j];
      if (running > point) return last;
    }
    return last;
  }

  void Deposit() {
    if (current != goal || !atGoal || path.size() < 4) return;
    const float dx = yard.nodes[goal]->x - yard.nodes[start]->x;
    const float dy = yard.nodes[goal]->y - yard.nodes[start]->y;
    const float r = static_cast<float>(1.5 * std::sqrt(double{dx} * dx + double{dy} * dy));
    const float amounts[] = {0, 2, 1, r / pathLength, 2, 2 * r / pathLength};
    for (size_t i = 1; i < path.size(); ++i) {
      const uint32_t a = path[i], b = path[i - 1];
      if (pheromone[a][b] > 0) pheromone[a][b] += amounts[strategy];
      if (pheromone[b][a] > 0) pheromone[b][a] += amounts[strategy];
    }
  }

  void Reset() {
    current = start;
    hasPrevious = false;
    path.clear();
    pathLength = 0;
    atGoal = false;
  }

  const tYard& yard;  ///< positions, distances and desirabilities only
  std::vector<std::vector<float>> pheromone;
  uint32_t start, goal;
  uint8_t strategy;
  float alpha;
  uint32_t current;
  uint32_t previous = 0;
  bool hasPrevious = false;
  std::vector<uint32_t> path;
  float pathLength = 0;
  bool atGoal = false;
  int deadEnds = 0, departures = 0;
};

/// A random source of its own, recording every bound.
struct SeededDraws {
  explicit SeededDraws(uint32_t seed) : generator(seed) {}
  uint32_t operator()(uint32_t bound) {
    bounds.push_back(bound);
    return static_cast<uint32_t>(generator() % bound);
  }
  std::mt19937 generator;
  std::vector<uint32_t> bounds;
};

struct Totals {
  int steps = 0, deadEnds = 0, departures = 0, arrivals = 0;
};

/// Where the ant takes the pheromone from.
enum class Pheromone {
  kRead,  ///< the yard's, at every choice: someone else changes an entry now and then
  kKept,  ///< its colony's, as a colony's ants are its only writers
};

tAnt AntOf(tYard& yard, uint8_t strategy, float alpha, SeededDraws& draws, Pheromone pheromone) {
  tNode* start = Node(yard, yard.nodeCount - 2);
  tNode* goal = Node(yard, yard.nodeCount - 1);
  if (pheromone == Pheromone::kRead)
    return {&yard, start, goal, strategy, alpha, 1, std::ref(draws)};
  const auto edges = EdgeList::Of(yard);
  return {&yard,
          start,
          goal,
          strategy,
          alpha,
          1,
          std::ref(draws),
          std::make_shared<AntCommons>(edges, edges->PheromoneOf(yard))};
}

/// Walks the ant and the direct reading side by side for `steps` steps with the same draws,
/// depositing and resetting at the goal, and where the ant reads the yard's pheromone, now and
/// then changing an entry in both.
void CompareWalks(tYard& yard, Pheromone pheromone, uint8_t strategy, float alpha, uint32_t seed,
                  int steps, Totals& totals) {
  const uint32_t start = yard.nodeCount - 2, goal = yard.nodeCount - 1;
  SeededDraws antDraws(seed), directDraws(seed);
  tAnt ant = AntOf(yard, strategy, alpha, antDraws, pheromone);
  DirectAnt direct(yard, start, goal, strategy, alpha);
  const ScopedRandomSource directSource(std::ref(directDraws));
  std::mt19937 changes(seed + 1);
  for (int step = 0; step < steps; ++step) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << step);
    ant.Step();
    direct.Step();
    ASSERT_EQ(ant.current->index, direct.current);
    ASSERT_EQ(ant.path, direct.path);
    ASSERT_EQ(size_t{ant.visitedCount}, direct.path.size());
    ASSERT_EQ(ant.pathLength, direct.pathLength);
    ASSERT_EQ(ant.atGoal == 1, direct.atGoal);
    ASSERT_EQ(ant.previous == nullptr, !direct.hasPrevious);
    ASSERT_EQ(antDraws.bounds, directDraws.bounds);
    if (direct.atGoal) {
      ++totals.arrivals;
      ant.Deposit();
      direct.Deposit();
      ASSERT_EQ(yard.pheromone, direct.pheromone);
      ant.Reset();
      direct.Reset();
    }
    if (pheromone == Pheromone::kRead && changes() % 50 == 0) {
      // Someone else changes the pheromone of an edge at random: a third of it or ten times it.
      const uint32_t r = changes() % yard.nodeCount;
      if (!yard.neighbours[r].empty()) {
        const uint32_t c = yard.neighbours[r][changes() % yard.neighbours[r].size()];
        const float factor = changes() % 2 == 0 ? 1.0f / 3 : 10.0f;
        yard.pheromone[r][c] *= factor;
        direct.pheromone[r][c] *= factor;
      }
    }
  }
  totals.steps += steps;
  totals.deadEnds += direct.deadEnds;
  totals.departures += direct.departures;
}

/// A random yard: obstacles in a 60 x 60 area, its graph built with a random beta.
std::unique_ptr<tYard> RandomObstacleYard(std::mt19937& generator) {
  auto yard = std::make_unique<tYard>(60, 60);
  const int blocks = 3 + generator() % 25;
  for (int b = 0; b < blocks; ++b) {
    const float x = generator() % 55, y = generator() % 55;
    yard->AddBlock(x, y, x + 1 + generator() % 5, y + 1 + generator() % 5);
  }
  yard->robotMargin = 0.5f + generator() % 3 * 0.5f;
  yard->BuildGraph(generator() % 61, generator() % 61, generator() % 61, generator() % 61);
  const float betas[] = {0, 1, 2, 3.5f};
  yard->ApplyBeta(betas[generator() % 4]);
  return yard;
}

/// A random graph filled by hand: small whole weights that put running sums on whole numbers,
/// zero desirabilities, and heavy edges beside light ones that leave only small open shares.
std::unique_ptr<tYard> RandomHandYard(std::mt19937& generator) {
  const uint32_t n = 5 + generator() % 25;
  std::vector<Point> points;
  for (uint32_t i = 0; i < n; ++i)
    points.push_back(
        {static_cast<float>(generator() % 100), static_cast<float>(generator() % 100)});
  const float pheromones[] = {1, 1, 2, 3, 0.5f, 40};
  const float desirabilities[] = {0, 0.25f, 0.5f, 1, 2, 0.01f, 0.001f, 97};
  std::vector<Edge> edges;
  const uint32_t density = 2 + generator() % 6;
  for (uint32_t a = 0; a < n; ++a)
    for (uint32_t b = a + 1; b < n; ++b)
      if (generator() % 10 < density)
        edges.push_back({a, b, pheromones[generator() % 6], 1.0f + generator() % 20,
                         desirabilities[generator() % 8]});
  return HandYard(points, edges);
}

/// The ant against the direct reading on `graphs` random graphs of `makeYard`, 1000 steps each,
/// strategy and alpha taken in turn; stops at the first fatal failure.
Totals CompareOnRandomGraphs(std::unique_ptr<tYard> (*makeYard)(std::mt19937&), Pheromone pheromone,
                             uint32_t graphSeed, const float (&alphas)[5], uint32_t graphs,
                             uint32_t firstWalkSeed) {
  std::mt19937 generator(graphSeed);
  Totals totals;
  for (uint32_t graph = 0; graph < graphs && !testing::Test::HasFatalFailure(); ++graph) {
    auto yard = makeYard(generator);
    CompareWalks(*yard, pheromone, 1 + graph % 5, alphas[graph % 5], firstWalkSeed + graph, 1000,
                 totals);
  }
  return totals;
}

class AntDirectReading : public testing::TestWithParam<Pheromone> {};

TEST_P(AntDirectReading, SameChoicesOnGraphsOfObstacles) {
  const Totals totals =
      CompareOnRandomGraphs(RandomObstacleYard, GetParam(), 4, {0, 0.5f, 1, 2, 4}, 30, 100);
  if (HasFatalFailure()) return;
  EXPECT_GT(totals.arrivals, 50);
  EXPECT_GT(totals.deadEnds, 50);
}

TEST_P(AntDirectReading, SameChoicesOnHandFilledGraphs) {
  const Totals totals =
      CompareOnRandomGraphs(RandomHandYard, GetParam(), 7, {0, 0.5f, 1, 2, 3.7f}, 60, 200);
  if (HasFatalFailure()) return;
  EXPECT_GT(totals.arrivals, 50);
  EXPECT_GT(totals.deadEnds, 50);
  EXPECT_GT(totals.departures, 20);
}

INSTANTIATE_TEST_SUITE_P(Ant, AntDirectReading, testing::Values(Pheromone::kRead, Pheromone::kKept),
                         [](const testing::TestParamInfo<Pheromone>& info) {
                           return info.param == Pheromone::kRead ? "ReadAtEveryChoice"
                                                                 : "KeptByTheColony";
                         });

}  // namespace

}  // namespace antpath
