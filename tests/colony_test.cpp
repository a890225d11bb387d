#include "search/colony.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "case_name.h"
#include "colony_scenes.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "search/yard.h"

namespace antpath {

namespace {

/// One run of the loop on a scene with strategy 2, alpha 0 (shares follow the desirabilities
/// alone, whatever was deposited) and beta 1, with its own seams: a clock that advances one
/// millisecond per reading, plus 5000 ms once the roulette has drawn `jumpAfterDraw` times, and
/// scripted draws, 1 once the script ends. A draw of 1 takes the lowest unvisited neighbour; the
/// goal is taken whenever it is a neighbour.
struct Case {
  const char* name;
  const Scene* scene;
  uint16_t antCount = 1;
  Criteria stop;
  std::vector<uint32_t> draws = {};
  uint32_t clockStartMs = 1'000;
  size_t jumpAfterDraw = 0;  ///< 0: the clock never jumps
  uint16_t cycle;
  bool found;
  std::vector<WalkPoint> bestPath = {};
  float bestLength;
  uint32_t minElapsedMs = 0, maxElapsedMs;
};

const Case kCases[] = {
    {.name = "cycle limit 5",
     .scene = &kRing,
     .stop = Cycles(5),
     .cycle = 5,
     .found = true,
     .bestPath = kBelow,
     .bestLength = kBelowLength,
     .maxElapsedMs = 200},
    {.name = "goal-arrival limit 3, three ants",
     .scene = &kRing,
     .antCount = 3,
     .stop = GoalHits(3),
     .cycle = 3,
     .found = true,
     .bestPath = kBelow,
     .bestLength = kBelowLength,
     .maxElapsedMs = 200},
    {.name = "time limit 0 besides a cycle limit",
     .scene = &kRing,
     .stop = CyclesAndTime(5, 0),
     .cycle = 1,
     .found = false,
     .bestLength = 200,
     .maxElapsedMs = 10},
    {.name = "goal-arrival limit 0 on a 20 x 10 model",
     .scene = &kOpen20x10,
     .stop = GoalHits(0),
     .cycle = 1,
     .found = false,
     .bestLength = 500,
     .maxElapsedMs = 10},
    // Three readings: the start, the time cap's before the one test that stops, the end.
    {.name = "start without neighbours",
     .scene = &kRingStartInWall,
     .stop = Cycles(5),
     .cycle = 1,
     .found = false,
     .bestLength = 200,
     .minElapsedMs = 2,
     .maxElapsedMs = 2},
    // Cycle 1 climbs the wall (draws 1, 60, 1, 1); the time limit expires after the first step
    // of cycle 2, which would have found the shorter walk below.
    {.name = "time limit expiring mid-phase after an arrival",
     .scene = &kRing,
     .stop = CyclesAndTime(10, 2'000),
     .draws = {1, 60, 1, 1},
     .jumpAfterDraw = 5,
     .cycle = 2,
     .found = true,
     .bestPath = kUpTheWall,
     .bestLength = kUpTheWallLength,
     .minElapsedMs = 5'000,
     .maxElapsedMs = 5'100},
    // Cycle 2 goes above the wall (draws 99, 50, 1), exactly as long as the walk below.
    {.name = "equal-length arrivals keep the first",
     .scene = &kRing,
     .stop = Cycles(2),
     .draws = {1, 1, 1, 99, 50, 1},
     .cycle = 2,
     .found = true,
     .bestPath = kBelow,
     .bestLength = kBelowLength,
     .maxElapsedMs = 100},
    {.name = "unreachable goal ended by the 15000 ms cap",
     .scene = &kRingGoalInWall,
     .stop = Cycles(5),
     .cycle = 1,
     .found = false,
     .bestLength = 200,
     .minElapsedMs = 15'001,
     .maxElapsedMs = 15'010},
    {.name = "start and goal joined, two ants",
     .scene = &kOpen,
     .antCount = 2,
     .stop = Cycles(3),
     .cycle = 3,
     .found = true,
     .bestPath = {{1, 1}, {4, 5}},
     .bestLength = 5,
     .maxElapsedMs = 100},
    {.name = "an arrival longer than the squared diagonal",
     .scene = &kTinyDetour,
     .stop = Cycles(2),
     .cycle = 2,
     .found = true,
     .bestPath = {{0, 0}, {0.2f, 0.9f}, {0.8f, 0.9f}, {1, 0}},
     .bestLength = 2 * std::sqrt(0.85f) + 0.6f,
     .maxElapsedMs = 100},
    {.name = "a run across midnight",
     .scene = &kRing,
     .stop = CyclesAndTime(5, 1'000),
     .clockStartMs = 86'399'990,
     .cycle = 5,
     .found = true,
     .bestPath = kBelow,
     .bestLength = kBelowLength,
     .maxElapsedMs = 200},
    {.name = "no ants",
     .scene = &kRing,
     .antCount = 0,
     .stop = Cycles(5),
     .cycle = 1,
     .found = false,
     .bestLength = 200,
     .maxElapsedMs = 10},
};

ColonySettings SettingsOf(const Case& c) {
  return {.antCount = c.antCount,
          .strategy = 2,
          .alpha = 0,
          .beta = 1,
          .useMaxCycles = c.stop.cycles,
          .useMaxGoalHits = c.stop.goalHits,
          .useTimeLimit = c.stop.timeLimitMs.has_value(),
          .maxCycles = c.stop.maxCycles,
          .maxGoalHits = c.stop.maxGoalHits,
          .timeLimitMs = c.stop.timeLimitMs.value_or(0)};
}

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class ColonyScenario : public testing::TestWithParam<Case> {};

TEST_P(ColonyScenario, EndsAsItsCriteriaSay) {
  const Case& c = GetParam();
  const Scene& scene = *c.scene;
  std::unique_ptr<tYard> yard = YardOf(scene);
  PrepareGraph(*yard, scene.startX, scene.startY, scene.goalX, scene.goalY, 1);
  size_t draws = 0;
  uint32_t clockReads = 0;
  const RandomSource random = [&](uint32_t bound) {
    const uint32_t draw = draws < c.draws.size() ? c.draws[draws] : 1;
    ++draws;
    return draw % bound;
  };
  const Clock clock = [&] {
    const uint32_t jump = c.jumpAfterDraw > 0 && draws >= c.jumpAfterDraw ? 5'000 : 0;
    return (c.clockStartMs + clockReads++ + jump) % kMillisecondsPerDay;
  };
  std::vector<uint16_t> observed;

  const ColonyRun run =
      RunColony(*yard, SettingsOf(c), random, clock,
                [&](const ColonyOutcome& soFar) { observed.push_back(soFar.cycle); });

  const ColonyOutcome& outcome = run.outcome;
  EXPECT_EQ(run.ants.size(), c.antCount);
  EXPECT_EQ(outcome.cycle, c.cycle);
  EXPECT_EQ(outcome.found, c.found);
  EXPECT_NEAR(outcome.bestLength, c.bestLength, 1e-4);
  EXPECT_TRUE(SamePath(outcome.bestPath, c.bestPath)) << Describe(outcome.bestPath);
  EXPECT_GE(outcome.TimeMs(), c.minElapsedMs);
  EXPECT_LE(outcome.TimeMs(), c.maxElapsedMs);
  std::vector<uint16_t> everyCycle;
  for (uint16_t cycle = 1; cycle <= c.cycle; ++cycle) everyCycle.push_back(cycle);
  EXPECT_EQ(observed, everyCycle) << "the observer sees every cycle once, in order";
}

INSTANTIATE_TEST_SUITE_P(Colony, ColonyScenario, testing::ValuesIn(kCases), ByCaseName());

// ---------------------------------------------------------------------------------------------
// Whole runs on a scene of 36 obstacles, with a clock that stands still and seeded draws.

/// 60 x 60 with 36 obstacles of 2 x 2 on a 6 x 6 grid, each row shifted, robot margin 0.5.
std::unique_ptr<tYard> GridModel() {
  auto yard = std::make_unique<tYard>(60, 60);
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 6; ++column) {
      const float x = 4 + column * 9.5f + row % 2 * 3, y = 4 + row * 9.5f;
      yard->AddBlock(x, y, x + 2, y + 2);
    }
  yard->robotMargin = 0.5f;
  return yard;
}

ColonySettings GridSettings(uint8_t strategy) {
  return {.antCount = 15,
          .strategy = strategy,
          .alpha = 3,
          .beta = 2,
          .useMaxCycles = true,
          .maxCycles = 30};
}

const Clock kStandingClock = [] { return 1'000u; };

std::vector<uint32_t> IndicesOf(const std::vector<tNode*>& path) {
  std::vector<uint32_t> indices;
  for (const tNode* node : path) indices.push_back(node->index);
  return indices;
}

/// The cycles of a run with only the cycle limit read directly, each ant keeping weights of its
/// own (the ant's own constructor): the ants step in turn until one arrives, it lays pheromone,
/// a first or strictly shorter arrival becomes the best walk, all start again.
ColonyOutcome RunWithWeightsOfTheirOwn(tYard& yard, const ColonySettings& settings,
                                       const RandomSource& random) {
  std::vector<std::unique_ptr<tAnt>> ants;
  for (int i = 0; i < settings.antCount; ++i)
    ants.push_back(std::make_unique<tAnt>(&yard, yard.nodes[yard.nodeCount - 2].get(),
                                          yard.nodes.back().get(), settings.strategy,
                                          settings.alpha, settings.beta, random));
  ColonyOutcome outcome;
  outcome.bestLength = yard.sizeX * yard.sizeX + yard.sizeY * yard.sizeY;
  while (outcome.cycle < settings.maxCycles) {
    for (size_t k = 0;; k = (k + 1) % ants.size()) {
      if (ants[k]->current->degree == 0) break;
      ants[k]->Step();
      if (ants[k]->atGoal == 1) break;
    }
    for (const auto& ant : ants) {
      ant->Deposit();
      if (ant->atGoal != 1) continue;
      outcome.found = true;
      if (!outcome.bestPath.empty() && !(ant->pathLength < outcome.bestLength)) continue;
      outcome.bestLength = ant->pathLength;
      outcome.bestPath.clear();
      for (const uint32_t index : ant->path) outcome.bestPath.push_back(yard.nodes[index].get());
    }
    for (const auto& ant : ants) ant->Reset();
    ++outcome.cycle;
  }
  return outcome;
}

TEST(ColonyRun, AntsSharingOneWeightTableRunAsAntsWithTablesOfTheirOwn) {
  for (uint8_t strategy = 1; strategy <= 5; ++strategy) {
    SCOPED_TRACE(testing::Message() << "strategy " << int{strategy});
    std::unique_ptr<tYard> shared = GridModel(), own = GridModel();
    PrepareGraph(*shared, 0, 0, 60, 60, 2);
    PrepareGraph(*own, 0, 0, 60, 60, 2);
    const ColonyRun run =
        RunColony(*shared, GridSettings(strategy), SeededSource(strategy), kStandingClock);
    const ColonyOutcome direct =
        RunWithWeightsOfTheirOwn(*own, GridSettings(strategy), SeededSource(strategy));
    ASSERT_TRUE(direct.found);
    EXPECT_EQ(run.outcome.cycle, direct.cycle);
    EXPECT_EQ(run.outcome.bestLength, direct.bestLength);
    EXPECT_EQ(IndicesOf(run.outcome.bestPath), IndicesOf(direct.bestPath));
    EXPECT_EQ(shared->pheromone, own->pheromone);
  }
}

// A study prepares the graph once; every run walks a fresh copy in the storage of the last one.
TEST(ColonyRun, RunsOnCopiesOfAPreparedGraphAreRunsOnGraphsBuiltAfresh) {
  const PreparedGraph graph(GridModel(), 0, 0, 60, 60, 2);
  tYard copy(1, 1);
  const tNode* firstNode = nullptr;
  for (uint8_t run = 1; run <= 4; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << int{run});
    std::unique_ptr<tYard> afresh = GridModel();
    PrepareGraph(*afresh, 0, 0, 60, 60, 2);
    const std::vector<float> built = graph.Edges()->PheromoneOf(*afresh);
    const ColonyRun expected =
        RunColony(*afresh, GridSettings(run), SeededSource(run), kStandingClock);
    EXPECT_EQ(graph.Pheromone(), built) << "the pheromone as built";
    graph.CopyForRun(copy);
    if (firstNode == nullptr) firstNode = copy.nodes[0].get();
    EXPECT_EQ(copy.nodes[0].get(), firstNode) << "the nodes are not allocated again";
    EXPECT_TRUE(copy.pheromone.empty()) << "no matrix to fill";
    const ColonyRun got =
        RunColony(copy, graph, GridSettings(run), SeededSource(run), kStandingClock);
    EXPECT_EQ(got.outcome.cycle, expected.outcome.cycle);
    EXPECT_EQ(got.outcome.bestLength, expected.outcome.bestLength);
    EXPECT_EQ(IndicesOf(got.outcome.bestPath), IndicesOf(expected.outcome.bestPath));
    EXPECT_EQ(got.pheromone, graph.Edges()->PheromoneOf(*afresh)) << "the pheromone left";
    EXPECT_EQ(got.pheromone, expected.pheromone);
    EXPECT_EQ(copy.nodeCount, afresh->nodeCount);
    EXPECT_EQ(copy.blockCount, afresh->blockCount);
  }
}

// Closing the window ends its run: from the moment the request is seen, the run goes on as one
// whose time limit is reached at that moment. The clock tells the draws taken, so that both runs
// see the moment at the same step however often they read the clock.
TEST(ColonyRun, AnEndRequestEndsTheRunAsATimeLimitReachedThenWould) {
  for (const uint32_t moment : {0u, 1u, 333u, 2'000u}) {
    SCOPED_TRACE(testing::Message() << "after " << moment << " draws");
    const auto runUntil = [moment](bool byRequest) {
      std::unique_ptr<tYard> yard = GridModel();
      PrepareGraph(*yard, 0, 0, 60, 60, 2);
      uint32_t draws = 0;
      const RandomSource seeded = SeededSource(3);
      const RandomSource random = [&](uint32_t bound) {
        ++draws;
        return seeded(bound);
      };
      std::atomic<bool> end = false;
      const Clock clock = [&] {
        if (byRequest && draws >= moment) end = true;
        return 1'000 + draws;
      };
      ColonySettings settings = GridSettings(3);
      settings.useTimeLimit = !byRequest;
      settings.timeLimitMs = moment;
      ColonyRun run = RunColony(*yard, settings, random, clock, {}, byRequest ? &end : nullptr);
      return std::pair(std::move(run), IndicesOf(run.outcome.bestPath));
    };
    const auto [limited, limitedPath] = runUntil(false);
    const auto [requested, requestedPath] = runUntil(true);
    EXPECT_LT(requested.outcome.cycle, GridSettings(3).maxCycles) << "ended early";
    EXPECT_EQ(requested.outcome.cycle, limited.outcome.cycle);
    EXPECT_EQ(requested.outcome.found, limited.outcome.found);
    EXPECT_EQ(requested.outcome.bestLength, limited.outcome.bestLength);
    EXPECT_EQ(requestedPath, limitedPath);
    EXPECT_EQ(requested.outcome.endTimeMs, limited.outcome.endTimeMs);
    EXPECT_EQ(requested.pheromone, limited.pheromone);
  }
}

}  // namespace

}  // namespace antpath
