#include "search/variant_colony.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "colony_scenes.h"
#include "platform/random.h"
#include "search/colony.h"
#include "search/local_search.h"
#include "search/shortest_path.h"
#include "search/yard.h"

namespace antpath {

namespace {

/// A random scene of up to 12 obstacles, some touching or overlapping, with its robot margin.
struct RandomScene {
  Scene scene;
  float margin;
};

RandomScene MakeRandomScene(std::mt19937& generator) {
  std::uniform_int_distribution<int> size(8, 40), count(0, 12);
  const auto sizeX = static_cast<uint16_t>(size(generator));
  const auto sizeY = static_cast<uint16_t>(size(generator));
  std::uniform_real_distribution<float> x(0, sizeX - 1.0f), y(0, sizeY - 1.0f), side(0.5f, 6);
  Scene scene{sizeX, sizeY, {}, 0, 0, 0, 0};
  for (int b = count(generator); b > 0; --b) {
    const float left = x(generator), bottom = y(generator);
    scene.boxes.push_back({left, bottom, left + side(generator), bottom + side(generator)});
  }
  std::uniform_int_distribution<int> pointX(0, sizeX), pointY(0, sizeY);
  do {
    scene.startX = static_cast<uint16_t>(pointX(generator));
    scene.startY = static_cast<uint16_t>(pointY(generator));
    scene.goalX = static_cast<uint16_t>(pointX(generator));
    scene.goalY = static_cast<uint16_t>(pointY(generator));
  } while (scene.startX == scene.goalX && scene.startY == scene.goalY);
  std::uniform_real_distribution<float> margin(0.2f, 1.5f);
  return {scene, margin(generator)};
}

std::unique_ptr<tYard> PreparedYard(const Scene& scene, float margin, float beta) {
  std::unique_ptr<tYard> yard = YardOf(scene);
  yard->robotMargin = margin;
  PrepareGraph(*yard, scene.startX, scene.startY, scene.goalX, scene.goalY, beta);
  return yard;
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

std::vector<uint16_t> Indices(const std::vector<tNode*>& path) {
  std::vector<uint16_t> indices;
  for (const tNode* node : path) indices.push_back(node->index);
  return indices;
}

TEST(VariantColony, RuleSettingsWalkExactlyAsTheColonyLoop) {
  std::mt19937 generator(16);
  const float alphas[] = {0.5f, 1, 2, 3}, betas[] = {0, 1, 2};
  int arrived = 0;
  for (int trial = 0; trial < 100; ++trial) {
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    const RandomScene random = MakeRandomScene(generator);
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
    std::unique_ptr<tYard> ruleYard = PreparedYard(random.scene, random.margin, settings.beta);
    std::unique_ptr<tYard> variantYard = PreparedYard(random.scene, random.margin, settings.beta);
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
  EXPECT_GT(arrived, 50) << "most scenes reach the goal, so the walks are compared";
}

}  // namespace

}  // namespace antpath
