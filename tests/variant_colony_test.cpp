#include "search/variant_colony.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "case_name.h"
#include "colony_scenes.h"
#include "platform/random.h"
#include "random_scenes.h"
#include "search/colony.h"
#include "search/colony_presets.h"
#include "search/edge_list.h"
#include "search/local_search.h"
#include "search/shortest_path.h"
#include "search/transition_weights.h"
#include "search/yard.h"

namespace antpath {

namespace {

/// The scene's graph by the visibility rule, with every desirability raised to beta.
std::unique_ptr<tYard> PreparedYard(const RandomScene& scene, Visibility visibility, float beta) {
  std::unique_ptr<tYard> yard = BuiltYard(scene, visibility);
  yard->ApplyBeta(beta);
  return yard;
}

/// A scene of up to 12 obstacles at real coordinates, their corners apart from the start and
/// the goal, which differ: the model of a search the window would start.
RandomScene RealScene(std::mt19937& generator) {
  std::uniform_int_distribution<int> size(8, 40), count(0, 12);
  RandomScene scene;
  scene.sizeX = static_cast<uint16_t>(size(generator));
  scene.sizeY = static_cast<uint16_t>(size(generator));
  std::uniform_real_distribution<float> margin(0.2f, 1.5f), side(0.5f, 6);
  std::uniform_real_distribution<float> x(0, scene.sizeX - 1.0f), y(0, scene.sizeY - 1.0f);
  scene.margin = margin(generator);
  for (int b = count(generator); b > 0; --b) {
    const float left = x(generator), bottom = y(generator);
    scene.boxes.push_back({left, bottom, left + side(generator), bottom + side(generator)});
  }
  std::uniform_int_distribution<int> pointX(0, scene.sizeX), pointY(0, scene.sizeY);
  do {
    scene.startX = static_cast<uint16_t>(pointX(generator));
    scene.startY = static_cast<uint16_t>(pointY(generator));
    scene.goalX = static_cast<uint16_t>(pointX(generator));
    scene.goalY = static_cast<uint16_t>(pointY(generator));
  } while (scene.startX == scene.goalX && scene.startY == scene.goalY);
  return scene;
}

/// Every draw a run asks for, with its bound, from a seeded source.
struct DrawLog {
  explicit DrawLog(uint64_t seed) : seeded(SeededSource(seed)) {}

  RandomSource Source() {
    return [this](uint32_t bound) {
      const uint32_t drawn = seeded(bound);
      draws.push_back({bound, drawn});
      return drawn;
    };
  }

  RandomSource seeded;
  std::vector<std::pair<uint32_t, uint32_t>> draws;
};

/// A clock that advances one millisecond per reading, so time limits end runs the same way
/// whenever the two loops read it the same number of times.
struct CountingClock {
  Clock Source() {
    return [this] { return 40'000'000 + reads++; };
  }
  uint32_t reads = 0;
};

std::vector<uint32_t> Indices(const std::vector<tNode*>& path) {
  std::vector<uint32_t> indices;
  for (const tNode* node : path) indices.push_back(node->index);
  return indices;
}

TEST(VariantColony, RuleSettingsWalkExactlyAsTheColonyLoop) {
  std::mt19937 generator(16);
  const float alphas[] = {0.5f, 1, 2, 3}, betas[] = {0, 1, 2};
  int arrived = 0;
  for (int trial = 0; trial < 120; ++trial) {
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    const RandomScene scene = RealScene(generator);
    const Visibility visibility = trial % 2 == 0 ? Visibility::kRectangle : Visibility::kExact;
    const ColonySettings settings{.antCount = static_cast<uint16_t>(1 + generator() % 8),
                                  .strategy = static_cast<uint8_t>(1 + generator() % 5),
                                  .alpha = alphas[generator() % 4],
                                  .beta = betas[generator() % 3],
                                  .useMaxCycles = true,
                                  .useMaxGoalHits = trial % 3 == 0,
                                  .useTimeLimit = trial % 5 == 0,
                                  .maxCycles = 25,
                                  .maxGoalHits = 12,
                                  .timeLimitMs = 3'000};
    std::unique_ptr<tYard> ruleYard = PreparedYard(scene, visibility, settings.beta);
    std::unique_ptr<tYard> variantYard = PreparedYard(scene, visibility, settings.beta);
    DrawLog ruleDraws(trial), variantDraws(trial);
    CountingClock ruleClock, variantClock;
    std::vector<float> ruleBests, variantBests;

    const ColonyRun rule =
        RunColony(*ruleYard, settings, ruleDraws.Source(), ruleClock.Source(),
                  [&](const ColonyOutcome& soFar) { ruleBests.push_back(soFar.bestLength); });
    const ColonyRun variant = RunVariantColony(
        *variantYard, settings, ColonyVariant{}, variantDraws.Source(), variantClock.Source(),
        [&](const ColonyOutcome& soFar) { variantBests.push_back(soFar.bestLength); });

    EXPECT_EQ(variantDraws.draws, ruleDraws.draws);
    EXPECT_EQ(variantClock.reads, ruleClock.reads);
    EXPECT_EQ(variantBests, ruleBests);
    EXPECT_EQ(variant.outcome.found, rule.outcome.found);
    EXPECT_EQ(variant.outcome.cycle, rule.outcome.cycle);
    EXPECT_EQ(variant.outcome.bestLength, rule.outcome.bestLength);
    EXPECT_EQ(Indices(variant.outcome.bestPath), Indices(rule.outcome.bestPath));
    EXPECT_EQ(variantYard->pheromone, ruleYard->pheromone);
    arrived += rule.outcome.found ? 1 : 0;
  }
  EXPECT_GT(arrived, 60) << "most scenes reach the goal, so the walks are compared";
}

// ---------------------------------------------------------------------------------------------
// The components on the ring (colony_scenes.h): nodes (4, 2), (6, 2), (6, 8), (4, 8), the start
// (2, 5) and the goal (8, 5), indices 0 to 5. With alpha 0 and beta 1 the shares follow the
// desirability alone: a draw of 1 takes the lowest open neighbour, so an ant on draws of 1 walks
// below the wall; draws 1, 60, 1, 1 climb the wall (start, (4, 2), (4, 8), (6, 8), goal).

constexpr uint32_t kLowLeft = 0, kLowRight = 1, kHighRight = 2, kHighLeft = 3, kStart = 4,
                   kGoal = 5;
constexpr uint32_t kFractionBound = 1u << 31;

struct ScriptedRun {
  ColonyRun run;
  std::unique_ptr<tYard> yard;
  std::vector<uint32_t> bounds;  ///< of every draw, in order
  uint32_t elapsedMs;
};

/// A run on the scene with strategy 2 (1 per edge), beta 1, the counting clock and scripted
/// draws, 1 once the script ends (0 for the chance of q0, which it then always takes).
ScriptedRun RunScripted(const Scene& scene, const ColonyVariant& variant, uint16_t antCount,
                        Criteria stop, std::vector<uint32_t> script = {}, float alpha = 0,
                        BeforeRestart* beforeRestart = nullptr) {
  ScriptedRun result{{}, YardOf(scene), {}, 0};
  PrepareGraph(*result.yard, scene.startX, scene.startY, scene.goalX, scene.goalY, 1);
  size_t used = 0;
  const RandomSource random = [&](uint32_t bound) {
    result.bounds.push_back(bound);
    if (used < script.size()) return script[used++] % bound;
    return bound == kFractionBound ? 0u : 1u;
  };
  CountingClock clock;
  const ColonySettings settings{.antCount = antCount,
                                .strategy = 2,
                                .alpha = alpha,
                                .beta = 1,
                                .useMaxCycles = stop.cycles,
                                .useMaxGoalHits = stop.goalHits,
                                .maxCycles = stop.maxCycles,
                                .maxGoalHits = stop.maxGoalHits};
  result.run =
      RunVariantColony(*result.yard, settings, variant, random, clock.Source(), {}, beforeRestart);
  result.elapsedMs = result.run.outcome.TimeMs();
  return result;
}

float Pheromone(const ScriptedRun& r, uint32_t a, uint32_t b) {
  EXPECT_EQ(r.yard->pheromone[a][b], r.yard->pheromone[b][a]) << a << " - " << b;
  return r.yard->pheromone[a][b];
}

struct DepositCase {
  const char* name;
  DepositRule deposit;
  float belowOnly, shared, upOnly;  ///< pheromone on the edges of one walk, of both, of the other
};

const DepositCase kDepositCases[] = {
    {"arrivals: both walks lay", DepositRule::kArrivals, 2, 3, 2},
    {"best so far: the walk below alone", DepositRule::kBestSoFar, 2, 2, 1},
    {"iteration best: the walk below alone", DepositRule::kIterationBest, 2, 2, 1},
};

void PrintTo(const DepositCase& c, std::ostream* os) {
  *os << c.name;
}

class VariantDeposit : public testing::TestWithParam<DepositCase> {};

// Two ants walk every step in turn: ant 0 below the wall, ant 1 up it (draws 1, 1, 1, 60).
TEST_P(VariantDeposit, LaysOnTheWalksItNames) {
  const DepositCase& c = GetParam();
  const ScriptedRun r = RunScripted(kRing, {.deposit = c.deposit, .walk = WalkRule::kAll}, 2,
                                    Cycles(1), {1, 1, 1, 60});
  EXPECT_EQ(Indices(r.run.outcome.bestPath),
            (std::vector<uint32_t>{kStart, kLowLeft, kLowRight, kGoal}));
  EXPECT_EQ(Pheromone(r, kStart, kLowLeft), c.shared);
  EXPECT_EQ(Pheromone(r, kLowLeft, kLowRight), c.belowOnly);
  EXPECT_EQ(Pheromone(r, kLowRight, kGoal), c.belowOnly);
  EXPECT_EQ(Pheromone(r, kLowLeft, kHighLeft), c.upOnly);
  EXPECT_EQ(Pheromone(r, kHighLeft, kHighRight), c.upOnly);
  EXPECT_EQ(Pheromone(r, kHighRight, kGoal), c.upOnly);
  EXPECT_EQ(Pheromone(r, kStart, kHighLeft), 1);
  EXPECT_EQ(Pheromone(r, kLowRight, kHighRight), 1);
}

INSTANTIATE_TEST_SUITE_P(VariantColony, VariantDeposit, testing::ValuesIn(kDepositCases),
                         ByCaseName());

TEST(VariantColony, EveryAntWalksToTheGoalAndEveryArrivalCounts) {
  const ColonyVariant all{.walk = WalkRule::kAll};
  const ScriptedRun r = RunScripted(kRing, all, 3, GoalHits(3));
  EXPECT_EQ(r.run.outcome.cycle, 1) << "three arrivals in the first cycle";
  EXPECT_TRUE(r.run.outcome.found);
  EXPECT_EQ(Pheromone(r, kStart, kLowLeft), 4) << "three walks laid 1 each";
}

TEST(VariantColony, AnAntThatWalksOnUntilStuckEndsItsCycleAtTheDeadEnd) {
  for (const DeadEnd deadEnd : {DeadEnd::kEnd, DeadEnd::kBack}) {
    SCOPED_TRACE(deadEnd == DeadEnd::kEnd ? "standing at the dead end" : "stepping back");
    const ColonyVariant all{.walk = WalkRule::kAll, .deadEnd = deadEnd};
    const ScriptedRun r = RunScripted(kRingGoalInWall, all, 2, Cycles(5));
    EXPECT_EQ(r.run.outcome.cycle, 5);
    EXPECT_FALSE(r.run.outcome.found);
    EXPECT_LT(r.elapsedMs, 1'000) << "no cycle waits for the 15000 ms cap";
  }
}

// Cycle 1 climbs the wall, start, (4, 2), (4, 8), (6, 8), goal, and the shortcut start - (4, 8)
// drops (4, 2); in cycle 2 draws of 1 walk below, over (4, 2), unless it stayed closed.
TEST(VariantColony, ANodeALocalSearchDroppedIsOpenInTheNextCycle) {
  const ColonyVariant shortcut{.shortcut = true};
  const ScriptedRun r = RunScripted(kRing, shortcut, 1, Cycles(2), {1, 60, 1, 1});
  EXPECT_EQ(Pheromone(r, kStart, kHighLeft), 2) << "the shortened walk of cycle 1 laid 1";
  EXPECT_EQ(Pheromone(r, kLowLeft, kLowRight), 2) << "cycle 2 walked below";
}

/// A perfect maze of cells x cells cells of 4 units, carved by a random depth-first search: a
/// wall 0.5 thick on every side between two cells the carving did not join, so every cell is
/// reached by one way only and the maze is full of dead ends. Robot margin 0.5, start and goal
/// in opposite corners.
RandomScene Maze(uint32_t seed, int cells) {
  constexpr float kCell = 4, kHalfWall = 0.25f;
  std::mt19937 generator(seed);
  const auto at = [cells](int x, int y) { return y * cells + x; };
  std::vector<uint8_t> seen(cells * cells, 0);
  // open[2 * cell] joins the cell to the right, open[2 * cell + 1] to the one above.
  std::vector<uint8_t> open(2 * cells * cells, 0);
  std::vector<std::pair<int, int>> path = {{0, 0}};
  seen[0] = 1;
  while (!path.empty()) {
    const auto [x, y] = path.back();
    std::vector<std::pair<int, int>> next;
    for (const auto& [dx, dy] : {std::pair(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < cells && ny < cells && seen[at(nx, ny)] == 0)
        next.push_back({nx, ny});
    }
    if (next.empty()) {
      path.pop_back();
      continue;
    }
    const auto [nx, ny] = next[generator() % next.size()];
    const int low = at(std::min(x, nx), std::min(y, ny));
    open[2 * low + (nx != x ? 0 : 1)] = 1;
    seen[at(nx, ny)] = 1;
    path.push_back({nx, ny});
  }
  const auto side = static_cast<uint16_t>(cells * kCell);
  RandomScene maze{side, side, 0.5f, {}, 0, 0, side, side};
  for (int y = 0; y < cells; ++y)
    for (int x = 0; x < cells; ++x) {
      const float right = (x + 1) * kCell, top = (y + 1) * kCell;
      if (x + 1 < cells && open[2 * at(x, y)] == 0)
        maze.boxes.push_back(
            {right - kHalfWall, top - kCell - kHalfWall, right + kHalfWall, top + kHalfWall});
      if (y + 1 < cells && open[2 * at(x, y) + 1] == 0)
        maze.boxes.push_back(
            {right - kCell - kHalfWall, top - kHalfWall, right + kHalfWall, top + kHalfWall});
    }
  return maze;
}

TEST(VariantColony, AntsThatStepBackArriveInEveryCycleOfAMaze) {
  const ColonySettings settings{.antCount = 5,
                                .strategy = 1,
                                .alpha = 3,
                                .beta = 2,
                                .useMaxCycles = true,
                                .useMaxGoalHits = true,
                                .maxCycles = 10,
                                .maxGoalHits = 15};
  int standing = 0;
  for (uint32_t seed = 0; seed < 12; ++seed) {
    SCOPED_TRACE(testing::Message() << "maze " << seed);
    const RandomScene maze = Maze(seed, 6);
    const Visibility visibility = seed % 2 == 0 ? Visibility::kExact : Visibility::kRectangle;
    for (const DeadEnd deadEnd : {DeadEnd::kEnd, DeadEnd::kBack, DeadEnd::kLearn}) {
      const bool learns = deadEnd == DeadEnd::kLearn;
      const ColonyVariant variant{.persistence = learns ? 0.9f : 1,
                                  .maxMinBounds = learns,
                                  .heuristic = Heuristic::kGoal,
                                  .walk = WalkRule::kAll,
                                  .deadEnd = deadEnd,
                                  .q0 = 0.9f};
      std::unique_ptr<tYard> yard = PreparedYard(maze, visibility, settings.beta);
      ASSERT_TRUE(ShortestStartGoalDistance(*yard));
      CountingClock clock;
      const ColonyRun run =
          RunVariantColony(*yard, settings, variant, SeededSource(seed), clock.Source());
      if (deadEnd == DeadEnd::kEnd)
        standing += run.outcome.cycle > 3 ? 1 : 0;
      else
        EXPECT_EQ(run.outcome.cycle, 3) << "five arrivals a cycle";
    }
  }
  EXPECT_GT(standing, 6) << "in most mazes some ant that does not step back stands at a dead end";
}

// In its first cycle a colony that learns walks as one that only steps back: the pheromone
// changes at the end of the cycle alone. Then every edge the learning colony holds lower is at
// its floor, and the best walk is not among them.
TEST(VariantColony, TheColonyForgetsTheDeadEndsItsAntsSteppedBackFromButNotItsBestWalk) {
  const ColonySettings settings{
      .antCount = 8, .strategy = 1, .alpha = 3, .beta = 2, .useMaxCycles = true, .maxCycles = 1};
  int forgotten = 0;
  for (uint32_t seed = 0; seed < 6; ++seed) {
    SCOPED_TRACE(testing::Message() << "maze " << seed);
    const RandomScene maze = Maze(seed, 6);
    std::vector<float> pheromone[2];
    std::vector<uint32_t> bestWalk[2];
    std::shared_ptr<const EdgeList> edges;
    for (const DeadEnd deadEnd : {DeadEnd::kBack, DeadEnd::kLearn}) {
      const ColonyVariant variant{.deposit = DepositRule::kBestSoFar,
                                  .persistence = 0.9f,
                                  .maxMinBounds = true,
                                  .heuristic = Heuristic::kGoal,
                                  .walk = WalkRule::kAll,
                                  .deadEnd = deadEnd,
                                  .q0 = 0.5f};
      std::unique_ptr<tYard> yard = PreparedYard(maze, Visibility::kExact, settings.beta);
      CountingClock clock;
      const ColonyRun run =
          RunVariantColony(*yard, settings, variant, SeededSource(seed), clock.Source());
      const bool learns = deadEnd == DeadEnd::kLearn;
      pheromone[learns] = run.pheromone;
      bestWalk[learns] = Indices(run.outcome.bestPath);
      edges = EdgeList::Of(*yard);
    }
    ASSERT_EQ(bestWalk[0], bestWalk[1]);
    const float floor = *std::min_element(pheromone[1].begin(), pheromone[1].end());
    for (uint32_t e = 0; e < pheromone[0].size(); ++e) {
      if (pheromone[1][e] == pheromone[0][e]) continue;
      EXPECT_EQ(pheromone[1][e], floor) << "edge " << e;
      ++forgotten;
    }
    const std::vector<uint32_t>& walk = bestWalk[1];
    for (size_t i = 1; i < walk.size(); ++i)
      EXPECT_EQ(pheromone[1][edges->Find(walk[i - 1], walk[i])],
                pheromone[0][edges->Find(walk[i - 1], walk[i])]);
  }
  EXPECT_GT(forgotten, 20) << "ants met dead ends in the mazes";
}

TEST(VariantColony, EvaporationAndARestartAfterIdleCycles) {
  // Walks below every cycle: one improvement in cycle 1, then cycles 2 and 3 idle.
  const ColonyVariant variant{.persistence = 0.5f, .restartAfter = 2};
  const ScriptedRun three = RunScripted(kRing, variant, 1, Cycles(2));
  EXPECT_EQ(Pheromone(three, kLowLeft, kLowRight), 1.75f) << "(1 / 2 + 1) / 2 + 1";
  EXPECT_EQ(Pheromone(three, kStart, kHighLeft), 0.25f);
  const ScriptedRun restarted = RunScripted(kRing, variant, 1, Cycles(3));
  EXPECT_EQ(Pheromone(restarted, kLowLeft, kLowRight), 1);
  EXPECT_EQ(Pheromone(restarted, kStart, kHighLeft), 1);
  const ScriptedRun after = RunScripted(kRing, variant, 1, Cycles(4));
  EXPECT_EQ(Pheromone(after, kLowLeft, kLowRight), 1.5f);
  EXPECT_EQ(Pheromone(after, kStart, kHighLeft), 0.5f);
}

/// The place of edge a - b in a run's pheromone: row by row in the order of the neighbour lists.
size_t EdgeSlot(const tYard& yard, uint32_t a, uint32_t b) {
  size_t slot = 0;
  for (uint32_t i = 0; i < yard.nodeCount; ++i)
    for (const uint32_t j : yard.neighbours[i]) {
      if (i == a && j == b) return slot;
      ++slot;
    }
  ADD_FAILURE() << "no edge " << a << " - " << b;
  return 0;
}

TEST(VariantColony, ThePheromoneBeforeTheLastRestartIsKeptWhenAsked) {
  // As above: cycle 3 halves 1.75 and lays 1 below, halves 0.25 above, then restarts.
  const ColonyVariant variant{.persistence = 0.5f, .restartAfter = 2};
  BeforeRestart before;
  const ScriptedRun kept = RunScripted(kRing, variant, 1, Cycles(4), {}, 0, &before);
  EXPECT_EQ(before.cycle, 3);
  ASSERT_EQ(before.pheromone.size(), kept.run.pheromone.size());
  EXPECT_EQ(before.pheromone[EdgeSlot(*kept.yard, kLowLeft, kLowRight)], 1.875f);
  EXPECT_EQ(before.pheromone[EdgeSlot(*kept.yard, kHighLeft, kStart)], 0.125f);
  const ScriptedRun plain = RunScripted(kRing, variant, 1, Cycles(4));
  EXPECT_EQ(kept.run.pheromone, plain.run.pheromone) << "the run walks as without";
  EXPECT_EQ(kept.bounds, plain.bounds);
  BeforeRestart none;
  RunScripted(kRing, variant, 1, Cycles(2), {}, 0, &none);
  EXPECT_EQ(none.cycle, 0) << "no restart in two cycles";
  EXPECT_TRUE(none.pheromone.empty());
}

TEST(VariantColony, MaxMinBoundsHoldTheWalkAtTauMaxAndTheRestAtTauMin) {
  // Strategy 2 lays 1: tauMax 1 / (1 - 0.9) = 10 whatever the walk, tauMin 0.1.
  const ColonyVariant bounded{.deposit = DepositRule::kBestSoFar,
                              .persistence = 0.9f,
                              .maxMinBounds = true,
                              .minRatio = 0.01f};
  const ScriptedRun r = RunScripted(kRing, bounded, 1, Cycles(60));
  EXPECT_FLOAT_EQ(Pheromone(r, kLowLeft, kLowRight), 10);
  EXPECT_FLOAT_EQ(Pheromone(r, kStart, kHighLeft), 0.1f) << "10 x 0.9^60 is below tauMin";
}

TEST(VariantColony, WithQ0OneTheLargestShareIsTakenWithoutARoulette) {
  // Alpha 1: from (4, 2) the side (6, 2), 2 long, holds the largest share; from the start both
  // shares are equal and the first is taken.
  const ScriptedRun greedy = RunScripted(kRing, {.q0 = 1}, 1, Cycles(1), {}, 1);
  EXPECT_EQ(Indices(greedy.run.outcome.bestPath),
            (std::vector<uint32_t>{kStart, kLowLeft, kLowRight, kGoal}));
  EXPECT_EQ(greedy.bounds, (std::vector<uint32_t>{kFractionBound, kFractionBound, 100}))
      << "one draw decides each choice; the goal takes a roulette draw as in the rule";
  // The same draws against q0 = 0.5: a draw of 2^30 fails the chance, the roulette takes 60.
  const ScriptedRun rolled =
      RunScripted(kRing, {.q0 = 0.5f}, 1, Cycles(1), {0, 1u << 30, 60, 0}, 0);
  EXPECT_EQ(Indices(rolled.run.outcome.bestPath),
            (std::vector<uint32_t>{kStart, kLowLeft, kHighLeft, kHighRight, kGoal}));
}

TEST(VariantColony, TheGoalHeuristicWeighsTheWayLeftToTheGoal) {
  std::unique_ptr<tYard> yard = YardOf(kRing);
  PrepareGraph(*yard, kRing.startX, kRing.startY, kRing.goalX, kRing.goalY, 2);
  const std::shared_ptr<const EdgeList> list = EdgeList::Of(*yard);
  const EdgeList& edges = *list;
  const TransitionWeights goal(*yard, edges, Heuristic::kGoal, 1, 2);
  const TransitionWeights edge(*yard, edges, Heuristic::kEdge, 1, 2);
  // From (4, 2): to (6, 2) and then sqrt 13 to the goal, to (4, 8) and then 5 to the goal.
  const double toLowRight = 1 / (2 + std::sqrt(13.0)), toHighLeft = 1.0 / (6 + 5);
  EXPECT_FLOAT_EQ(goal.Desirability(edges.Find(kLowLeft, kLowRight)), toLowRight * toLowRight);
  EXPECT_FLOAT_EQ(goal.Of(edges.Find(kLowLeft, kLowRight), 3), 3 * toLowRight * toLowRight)
      << "alpha 1: the weight is pheromone times desirability";
  EXPECT_FLOAT_EQ(goal.Desirability(edges.Find(kLowLeft, kHighLeft)), toHighLeft * toHighLeft);
  EXPECT_FLOAT_EQ(edge.Desirability(edges.Find(kLowLeft, kHighLeft)), 1.0f / 36)
      << "the graph's own 1 / 6, squared";
}

// ---------------------------------------------------------------------------------------------
// Every preset and a few mixtures on random scenes: a found walk is a real one.

bool IsWalkOfTheGraph(const tYard& yard, const std::vector<uint32_t>& walk) {
  if (walk.empty() || walk.front() != yard.nodeCount - 2 || walk.back() != yard.nodeCount - 1)
    return false;
  std::vector<uint8_t> seen(yard.nodeCount, 0);
  for (size_t i = 0; i < walk.size(); ++i) {
    if (seen[walk[i]]++ != 0) return false;
    const std::vector<uint32_t>& before = yard.neighbours[walk[i == 0 ? 0 : i - 1]];
    if (i > 0 && !std::binary_search(before.begin(), before.end(), walk[i])) return false;
  }
  return true;
}

TEST(VariantColony, BestWalksAreWalksOfTheGraphNoShorterThanTheShortest) {
  std::vector<ColonyVariant> variants;
  for (const ColonyPreset& preset : ColonyPresets()) variants.push_back(preset.variant);
  variants.push_back({.deposit = DepositRule::kIterationBest,
                      .persistence = 0.8f,
                      .heuristic = Heuristic::kGoal,
                      .q0 = 0.5f,
                      .replaceNodes = true,
                      .restartAfter = 3});
  variants.push_back(
      {.persistence = 0.7f, .maxMinBounds = true, .walk = WalkRule::kAll, .shortcut = true});
  variants.push_back({.deadEnd = DeadEnd::kBack, .q0 = 0.5f, .replaceNodes = true});
  SceneMaker scenes(77);
  int found = 0;
  for (int trial = 0; trial < 90; ++trial) {
    const RandomScene scene = scenes.Make(10);
    // The Start action refuses a goal on the start.
    if (scene.startX == scene.goalX && scene.startY == scene.goalY) continue;
    const ColonyVariant& variant = variants[trial % variants.size()];
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    std::unique_ptr<tYard> yard =
        PreparedYard(scene, trial % 3 == 0 ? Visibility::kExact : Visibility::kRectangle, 2);
    const ColonySettings settings{.antCount = 6,
                                  .strategy = static_cast<uint8_t>(1 + trial % 5),
                                  .alpha = 2,
                                  .beta = 2,
                                  .useMaxCycles = true,
                                  .maxCycles = 30};
    CountingClock clock;
    const ColonyRun run =
        RunVariantColony(*yard, settings, variant, SeededSource(trial), clock.Source());
    const std::optional<double> shortest = ShortestStartGoalDistance(*yard);
    EXPECT_EQ(run.outcome.found, shortest.has_value());
    for (uint32_t i = 0; i < yard->nodeCount; ++i)
      for (const uint32_t j : yard->neighbours[i]) EXPECT_GT(yard->pheromone[i][j], 0);
    if (!run.outcome.found) continue;
    ++found;
    const std::vector<uint32_t> best = Indices(run.outcome.bestPath);
    EXPECT_TRUE(IsWalkOfTheGraph(*yard, best));
    EXPECT_EQ(run.outcome.bestLength, WalkLength(*EdgeList::Of(*yard), best));
    EXPECT_GE(run.outcome.bestLength, *shortest * (1 - 1e-6));
  }
  EXPECT_GT(found, 30);
}

}  // namespace

}  // namespace antpath
